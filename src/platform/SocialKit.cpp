#include "platform/SocialKit.h"

#include "platform/MainQueue.h"
#include "platform/PlatformLog.h"

namespace {

std::shared_ptr<SocialKit>& sharedKit() {
  static std::shared_ptr<SocialKit> kit;
  return kit;
}

std::function<void(const QString&)>& noticeHandler() {
  static std::function<void(const QString&)> handler;
  return handler;
}

const char* platformName(SocialPlatform platform) {
  return platform == SocialPlatform::QQ ? "QQ" : "Sina Weibo";
}

}  // namespace

const QString DesktopSocialKit::kNotAvailableText = QStringLiteral("该平台在本机不可用");

SocialKit& SocialKit::shared() {
  if (!sharedKit()) sharedKit() = std::make_shared<DesktopSocialKit>();
  return *sharedKit();
}

void SocialKit::setShared(std::shared_ptr<SocialKit> kit) {
  sharedKit() = std::move(kit);
}

void DesktopSocialKit::setNoticeHandler(std::function<void(const QString&)> handler) {
  noticeHandler() = std::move(handler);
}

void DesktopSocialKit::login(SocialPlatform platform, QObject*,
                             std::function<void(const SocialResponse&)> completion) {
  qCInfo(lcPlatform) << "social sign-in not available on this computer:" << platformName(platform);
  if (noticeHandler()) noticeHandler()(kNotAvailableText);
  MainQueue::main().post([completion = std::move(completion)] {
    if (completion) completion(SocialResponse{kNotAvailableCode, kNotAvailableText});
  });
}
