/*
 * Wraps OthersAPI with the values the app supplies itself: appid "1", the signed-in user's account
 * id and sign, the app and system versions and the screen size. Each reply is turned into a
 * message plus Ok or Failed.
 */
#include "api/OthersModel.h"

#include "api/OthersAPI.h"
#include "core/model/FLClient.h"
#include "core/model/UserInfoItem.h"
#include "platform/MainScreen.h"

OthersModel& OthersModel::shareModel() {
  static OthersModel model;
  return model;
}

void OthersModel::shopIn(const QString& sellerName, const QString& sellerType,
                         const QString& sellerContactPerson, const QString& sellerContactWay,
                         MsgResultBlock result) {
  OthersAPI::shareAPI().shopIn(
      QStringLiteral("1"), sellerName, sellerType, sellerContactPerson, sellerContactWay,
      [result = std::move(result)](const std::optional<QVariantMap>&, const QString& msg, bool ok) {
        // The API has already reduced the reply to true only for status "0", so ok alone decides
        // the status here.
        if (result) result(msg, ok ? ResultStatus::Ok : ResultStatus::Failed);
      });
}

void OthersModel::givingPrizes(const QString& exchangeId, const QString& phone,
                               MsgResultBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  // Width and height go out through %f with six decimals: a 375 by 667 screen sends "375.000000"
  // and "667.000000".
  const QSizeF screen = MainScreen::bounds();
  OthersAPI::shareAPI().givingPrizes(
      user.accountId(), QStringLiteral("1"), user.sign(), exchangeId, phone,
      FLClient::getAppVersion(), FLClient::getSystemVersion(), QStringLiteral("1"),
      QString::asprintf("%f", screen.width()), QString::asprintf("%f", screen.height()),
      [result = std::move(result)](const std::optional<QVariantMap>& json, const QString& msg,
                                   bool ok) {
        // Unlike shopIn, the API passes the raw reply here, so the integer-status check is made in
        // this layer.
        if (!result) return;
        // A reply that refuses the gift is a failure, not a gift given.
        const bool given = ok && json && ApiReply::passes(ReplyCheck::IntegerStatus, *json);
        result(msg, given ? ResultStatus::Ok : ResultStatus::Failed);
      });
}
