/*
 * Holds the process-wide social kit and, in function-local statics, the desktop kit's notice
 * handler, share sheet and web share pages, which every DesktopSocialKit reads. Set-up calls only
 * record values in the kit's setup. Each "not available" answer goes through answerNotAvailable,
 * which queues the completion on the main queue with kNotAvailableCode and kNotAvailableText.
 * Desktop login and follow log, show the notice and then answer; post hands the request to the
 * share sheet when one is installed.
 */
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

DesktopSocialKit::ShareSheet& shareSheet() {
  static DesktopSocialKit::ShareSheet sheet;
  return sheet;
}

QHash<QString, QString>& webPages() {
  static QHash<QString, QString> pages;
  return pages;
}

void tellNotAvailable() {
  if (noticeHandler()) noticeHandler()(DesktopSocialKit::kNotAvailableText);
}

// Only QQ and Sina exist, so any value but QQ reads as Sina Weibo.
const char* platformName(SocialPlatform platform) {
  return platform == SocialPlatform::QQ ? "QQ" : "Sina Weibo";
}

}  // namespace

const QString DesktopSocialKit::kNotAvailableText = QStringLiteral("该平台在本机不可用");

SocialKit& SocialKit::shared() {
  // Created on demand, also after setShared(nullptr); the new kit starts with an empty setup.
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
  // The notice is shown at once; the completion runs only later, from the main queue.
  tellNotAvailable();
  answerNotAvailable(std::move(completion));
}

// Set-up calls only store values in m_setup; none of them contacts a platform.
void SocialKit::openSinaSSO(const QString& redirectURL) {
  m_setup.sinaSSO = true;
  m_setup.sinaRedirectURL = redirectURL;
}

void SocialKit::setWechat(const QString& appId, const QString& appSecret, const QString& url) {
  m_setup.wechatAppId = appId;
  m_setup.wechatAppSecret = appSecret;
  m_setup.wechatURL = url;
}

void SocialKit::setQQ(const QString& appId, const QString& appKey, const QString& url) {
  m_setup.qqAppId = appId;
  m_setup.qqAppKey = appKey;
  m_setup.qqURL = url;
}

void SocialKit::setYixin(const QString& appKey, const QString& url) {
  m_setup.yixinAppKey = appKey;
  m_setup.yixinURL = url;
}

// The base kit answers 510 with no log line or notice; DesktopSocialKit's follow adds both.
void SocialKit::post(const SocialPost&, QObject*, Completion completion) {
  answerNotAvailable(std::move(completion));
}

void SocialKit::follow(SocialPlatform, const QStringList&, Completion completion) {
  answerNotAvailable(std::move(completion));
}

void SocialKit::answerNotAvailable(Completion completion) {
  // Queued rather than called, so the completion never runs inside the caller's request; an empty
  // completion is skipped when the task runs.
  MainQueue::main().post([completion = std::move(completion)] {
    if (completion)
      completion(SocialResponse{kNotAvailableCode, DesktopSocialKit::kNotAvailableText});
  });
}

void DesktopSocialKit::setShareSheet(ShareSheet sheet) {
  shareSheet() = std::move(sheet);
}

void DesktopSocialKit::setWebSharePages(const QHash<QString, QString>& pages) {
  webPages() = pages;
}

// Example: platforms ["sms", "sina"] with a page only for "sina" skip "sms", and a title "a&b=c"
// fills {title} as "a%26b%3Dc". Every occurrence of a placeholder is filled; one missing from the
// pattern is simply left out.
QUrl DesktopSocialKit::webSharePage(const SocialPost& post) {
  for (const QString& platform : post.platforms) {
    const QString pattern = webPages().value(platform);
    if (pattern.isEmpty()) continue;
    // Each value is encoded whole, so a title or link cannot add parameters.
    auto encoded = [](const QString& value) {
      return QString::fromLatin1(QUrl::toPercentEncoding(value));
    };
    // Braces in the values are percent-encoded, so a value containing "{title}" cannot be
    // substituted again by a later replace.
    QString address = pattern;
    address.replace(QLatin1String("{url}"), encoded(post.url));
    address.replace(QLatin1String("{title}"), encoded(post.title));
    address.replace(QLatin1String("{text}"), encoded(post.text));
    // StrictMode rejects bad characters instead of repairing them, so such a page is invalid and
    // the next listed platform is tried.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
      return url;
    qCWarning(lcPlatform) << "web share page of" << platform << "is not a web address; skipped";
  }
  return {};
}

void DesktopSocialKit::post(const SocialPost& post, QObject* presenter, Completion completion) {
  // Without a sheet the user sees the notice and the completion gets 510.
  if (!shareSheet()) {
    qCInfo(lcPlatform) << "no share sheet installed; sharing is not available";
    tellNotAvailable();
    return answerNotAvailable(std::move(completion));
  }
  // The completion passes to the sheet, which must call it; webPage may be empty.
  shareSheet()(post, presenter, webSharePage(post), std::move(completion));
}

void DesktopSocialKit::follow(SocialPlatform platform, const QStringList&, Completion completion) {
  qCInfo(lcPlatform) << "following is not available on this computer:" << platformName(platform);
  tellNotAvailable();
  answerNotAvailable(std::move(completion));
}
