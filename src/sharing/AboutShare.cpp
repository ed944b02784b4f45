/*
 * Wraps the shared social kit. It configures that kit and the feedback kit from KitSettings and
 * forwards incoming links and activation. It maps the app's share keys to kit platform names
 * through a fixed table. It posts shares, Weibo follows and the ad share reward, and reports their
 * outcomes through callbacks and alerts.
 */
#include "sharing/AboutShare.h"

#include <QPointer>

#include "api/HomeADModel.h"
#include "core/model/FLClient.h"
#include "core/net/KitSettings.h"
#include "core/ui/FLAlertView.h"
#include "platform/FeedbackKit.h"
#include "platform/SocialKit.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ViewController.h"
#include "sharing/SharingLog.h"

namespace {

struct KeyMapping {
  const char* key;
  const char* platform;
};

// In the order the mapping tests them.
constexpr KeyMapping kMappings[] = {
    {SharePlatformKeys::kWeiChatFriend, SocialPlatformName::kWechatSession},
    {SharePlatformKeys::kWeiChatTimeLine, SocialPlatformName::kWechatTimeline},
    {SharePlatformKeys::kYixin, SocialPlatformName::kYixinSession},
    {SharePlatformKeys::kSinaWeibo, SocialPlatformName::kSina},
    {SharePlatformKeys::kQzone, SocialPlatformName::kQzone},
    {SharePlatformKeys::kQweibo, SocialPlatformName::kTencentWeibo},
    {SharePlatformKeys::kMessage, SocialPlatformName::kSms},
};

}  // namespace

void AboutShare::initAboutShare() {
  // The kit gets its app key before its platforms are set up; the feedback kit gets the same key.
  const KitSettings& settings = KitSettings::shared();
  SocialKit& kit = SocialKit::shared();
  kit.setAppKey(settings.appKey);
  FeedbackKit::setAppKey(settings.appKey);
  kit.setLogEnabled(true);
  kit.openSinaSSO(QString());
  kit.setWechat(settings.wechatAppId, QStringLiteral(""), settings.downloadURL);
  kit.setQQ(settings.qqAppId, settings.qqAppKey, settings.downloadURL);
  kit.setQQSupportWebView(true);
  kit.setYixin(settings.yixinAppKey, settings.downloadURL);
}

bool AboutShare::handleOpenURL(const QUrl& url) {
  return SocialKit::shared().handleOpenURL(url);
}

bool AboutShare::openURL(const QUrl& url, const QString&, const QVariant&) {
  return SocialKit::shared().handleOpenURL(url);
}

void AboutShare::applicationDidBecomeActive() {
  SocialKit::shared().applicationDidBecomeActive();
}

QString AboutShare::getplatformByCustomName(const SharePlatformKey& key) {
  // Keys compare by exact text, and the first table match wins, so "qzone" in lower case matches
  // nothing and gives an empty string.
  for (const KeyMapping& mapping : kMappings)
    if (key == QLatin1String(mapping.key)) return QString::fromLatin1(mapping.platform);
  return QStringLiteral("");
}

QStringList AboutShare::getPlatforms(const QStringList& keys) {
  // Every key adds one entry, so the result always has as many entries as there are keys, unknown
  // keys included.
  QStringList platforms;
  for (const QString& key : keys)
    platforms << getplatformByCustomName(key);
  return platforms;
}

bool AboutShare::shareToPlat(const QStringList& keys, const QString& info, const QImage& image,
                             const QString& title, const QString& url, ViewController* presenter,
                             ShareBlock block) {
  const QStringList platforms = getPlatforms(keys);
  // Only an empty key list gives an empty platform list, because unknown keys still add empty
  // entries.
  if (platforms.isEmpty()) {
    if (block) block(false);
    return false;
  }
  SocialPost post;
  post.platforms = platforms;
  post.title = title;
  post.text = info;
  post.image = image;
  post.url = url;
  // The block moves into the kit's callback. It runs once the kit answers, with true only for the
  // kit's success code.
  SocialKit::shared().post(post, presenter,
                           [block = std::move(block)](const SocialResponse& response) {
                             qCDebug(lcSharing) << "share answered" << response.responseCode;
                             if (block) block(response.responseCode == SocialKit::kSuccessCode);
                           });
  return true;
}

bool AboutShare::addFallowToSina(const QVariant&) {
  SocialKit::shared().follow(
      SocialPlatform::Sina, {KitSettings::shared().weiboUid}, [](const SocialResponse& response) {
        const QString msg = response.responseCode == SocialKit::kSuccessCode
                                ? kFollowText
                                : kFollowFailureText.arg(response.message);
        FLAlertView::showAlertTitle(QStringLiteral("提示"), msg, {QStringLiteral("好的")});
      });
  return true;
}

void AboutShare::shareToApp(const QString& advid, RewardBlock done) {
  ProgressHUD::show();
  // Shaking is off while the reward request is pending and is turned back on in the answer,
  // whatever its status.
  FLClient::currentClient().setShakeEnable(false);
  HomeADModel::sharedModel().addAccountShakeCountWithAdvid(
      advid, [done = std::move(done)](const QString& msg, ResultStatus status) {
        ProgressHUD::dismiss();
        FLClient::currentClient().setShakeEnable(true);
        // A granted reward shows the fixed reward text; a refusal shows the server's message.
        FLAlertView::showAlertTitle(QString(), status ? kRewardText : msg,
                                    {QStringLiteral("确定")});
        if (done) done(status);
      });
}
