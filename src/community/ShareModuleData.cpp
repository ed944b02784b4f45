/*
 * Asks the server for the text of a share, through one of five endpoints picked by the share
 * platform. getShareInfo() maps the platform key to its endpoint, and each endpoint method passes
 * its own endpoint to fetch(). fetch() sends the request behind a spinner and reports the server's
 * content text, or failure, through the block.
 */
#include "community/ShareModuleData.h"

#include "core/model/UserInfoItem.h"
#include "core/net/ApiEndpoint.h"
#include "core/ui/FLAlertView.h"
#include "platform/ui/ProgressHUD.h"

namespace {

const ApiEndpoint kWechatShare{"share", "wlp/moother_618", "microLetterToShare.do"};
const ApiEndpoint kYixinShare{"share", "wlp/moother_618", "yixinShare.do"};
const ApiEndpoint kSinaShare{"share", "wlp/moother_618", "weiboShare.do"};
const ApiEndpoint kQzoneShare{"share", "wlp/moother_618", "qqSpaceShare.do"};
const ApiEndpoint kTencentShare{"share", "wlp/moother_618", "tencentWeiboShare.do"};

// A null argument is turned into an empty string, so the parameter is sent with an empty value.
QString orEmpty(const QString& text) {
  return text.isNull() ? QStringLiteral("") : text;
}

// The account, ad and app ids go in one map and the prize fields in another. Both maps, with the
// user's signature, go to ApiRequest::send. The function returns true as soon as the request is
// sent, whatever the reply turns out to be.
bool fetch(const ApiEndpoint& endpoint, const QString& shareFrom, const QString& type,
           const QString& aid, const QString& prize, ShareModuleData::Block block) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  const QVariantMap encrypted{
      {"accountId", user.accountId()}, {"advid", orEmpty(aid)}, {"appid", kAppId}};
  const QVariantMap plain{{"prizeType", orEmpty(type)},
                          {"shareform", orEmpty(shareFrom)},
                          {"prizeName", orEmpty(prize)}};
  ProgressHUD::show();
  ApiRequest::send(endpoint, encrypted, plain, user.sign(),
                   [block = std::move(block)](const std::optional<QVariantMap>& json,
                                              const QString& msg, bool ok) {
                     // A transport failure or a missing body reports failure with empty text and
                     // no popup. A reply whose status check fails reports failure the same way,
                     // then shows the server's message in a popup.
                     if (!ok || !json) {
                       if (block) block(QStringLiteral(""), false);
                     } else if (ApiReply::passes(ReplyCheck::StatusZero, *json)) {
                       const QString text =
                           json->value("data").toMap().value(QStringLiteral("content")).toString();
                       if (block) block(text, true);
                     } else {
                       if (block) block(QStringLiteral(""), false);
                       FLAlertView::showAlertTitle(QString(), msg, {QStringLiteral("确定")});
                     }
                     // The spinner shown before sending is dismissed after the block runs, on
                     // every branch.
                     ProgressHUD::dismiss();
                   });
  return true;
}

}  // namespace

bool ShareModuleData::getShareInfo(const SharePlatformKey& key, const QString& shareFrom,
                                   const QString& type, const QString& aid, const QString& prize,
                                   Block block) {
  using namespace SharePlatformKeys;
  // Both WeChat keys use the same endpoint.
  if (key == QLatin1String(kWeiChatFriend) || key == QLatin1String(kWeiChatTimeLine))
    return getShareToWechatSessionInfo(shareFrom, type, aid, prize, std::move(block));
  if (key == QLatin1String(kYixin))
    return getShareToYXSessionInfo(shareFrom, type, aid, prize, std::move(block));
  if (key == QLatin1String(kSinaWeibo))
    return getShareToSinaInfo(shareFrom, type, aid, prize, std::move(block));
  if (key == QLatin1String(kQzone))
    return getShareToQzoneInfo(shareFrom, type, aid, prize, std::move(block));
  if (key == QLatin1String(kQweibo))
    return getShareToTencentInfo(shareFrom, type, aid, prize, std::move(block));
  // Any other key, including the SMS key, sends no request. The block gets the platform error text
  // with false, and the function returns false.
  if (block) block(kPlatformErrorText, false);
  return false;
}

bool ShareModuleData::getShareToWechatSessionInfo(const QString& shareFrom, const QString& type,
                                                  const QString& aid, const QString& prize,
                                                  Block block) {
  return fetch(kWechatShare, shareFrom, type, aid, prize, std::move(block));
}

bool ShareModuleData::getShareToYXSessionInfo(const QString& shareFrom, const QString& type,
                                              const QString& aid, const QString& prize,
                                              Block block) {
  return fetch(kYixinShare, shareFrom, type, aid, prize, std::move(block));
}

bool ShareModuleData::getShareToSinaInfo(const QString& shareFrom, const QString& type,
                                         const QString& aid, const QString& prize, Block block) {
  return fetch(kSinaShare, shareFrom, type, aid, prize, std::move(block));
}

bool ShareModuleData::getShareToQzoneInfo(const QString& shareFrom, const QString& type,
                                          const QString& aid, const QString& prize, Block block) {
  return fetch(kQzoneShare, shareFrom, type, aid, prize, std::move(block));
}

bool ShareModuleData::getShareToTencentInfo(const QString& shareFrom, const QString& type,
                                            const QString& aid, const QString& prize, Block block) {
  return fetch(kTencentShare, shareFrom, type, aid, prize, std::move(block));
}
