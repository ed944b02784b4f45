// The prize actions of UserPrizeModel.
#include "api/TradeOrderReply.h"
#include "api/UserPrizeAPI.h"
#include "api/UserPrizeModel.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/UserInfoItem.h"
#include "core/net/NetSession.h"
#include "platform/NotificationCenter.h"

// Success text shared by the express, site and top-up claims.
const QString UserPrizeModel::kClaimAppliedText =
    QStringLiteral("领奖已成功申请,请在\"已兑换\"查看奖品状态以及兑奖码");

namespace {

// The text shown for a successful action, from the reply.
using SuccessText = std::function<QString(const QVariantMap& reply)>;

// Status "0": the success text, Ok; otherwise the reply's msg, Failed.
// `before` runs on success before the block (notifications).
APIResultBlock actionBlock(MsgResultBlock block, SuccessText text,
                           std::function<void()> before = {}) {
  // The handler owns the block, the text maker and the hook, and runs them once per reply.
  return [block = std::move(block), text = std::move(text), before = std::move(before)](
             const std::optional<QVariantMap>& json, const QString& msg, bool ok) {
    // On any failure the block gets the msg from the API layer, and the success text is never
    // built.
    if (!ok || !json || !ApiReply::passes(ReplyCheck::StatusZero, *json)) {
      if (block) block(msg, ResultStatus::Failed);
      return;
    }
    // The hook runs even when the block is empty, so cancel and delete still post their
    // notification.
    if (before) before();
    // On success the reply's own msg is dropped in favour of the text built from the reply.
    if (block) block(text(*json), ResultStatus::Ok);
  };
}

// Wraps a string fixed when the action is called into a SuccessText that ignores the reply.
SuccessText fixedText(const QString& text) {
  return [text](const QVariantMap&) { return text; };
}

// Status "0": (the reply's "data" object, its msg, true); failures give the
// reply.
APIResultBlock orderBlock(ReplyResultBlock block) {
  return [block = std::move(block)](const std::optional<QVariantMap>& json, const QString& msg,
                                    bool ok) {
    if (!block) return;
    // A failure hands over the whole reply when there is one and an empty map when there is none,
    // so the caller can still read its fields.
    if (!ok || !json || !ApiReply::passes(ReplyCheck::StatusZero, *json))
      return block(json.value_or(QVariantMap()), msg, ResultStatus::Failed);
    // On success the message comes from the reply's "msg" field rather than the msg argument; a
    // missing "data" gives an empty map.
    block(json->value(QStringLiteral("data")).toMap(),
          json->value(QStringLiteral("msg")).toString(), ResultStatus::Ok);
  };
}

void postUserInfoChanged() {
  // Posted by name only, with no payload.
  NotificationCenter::defaultCenter().post(QString::fromUtf8(kFLNotificationForUserInfoChanged));
}

}  // namespace

void UserPrizeModel::exchangeForExpressWithExchangeid(const QString& exchangeid,
                                                      const QString& msisdn, const QString& linkman,
                                                      const QString& address,
                                                      MsgResultBlock result) {
  UserPrizeAPI::shareAPI().exchangeForExpressWithAccountId(
      NetSession::currentAccountId(), exchangeid, msisdn, linkman, address, kAppId,
      NetSession::currentSign(), actionBlock(std::move(result), fixedText(kClaimAppliedText)));
}

void UserPrizeModel::exchangeForSiteWithExchangeid(const QString& exchangeid,
                                                   const QString& shopcode, MsgResultBlock result) {
  UserPrizeAPI::shareAPI().exchangeForSiteWithAccountId(
      NetSession::currentAccountId(), exchangeid, shopcode, kAppId, NetSession::currentSign(),
      actionBlock(std::move(result), fixedText(kClaimAppliedText)));
}

void UserPrizeModel::exchangeForTopUpWithExchangeid(const QString& exchangeid,
                                                    const QString& remark, MsgResultBlock result) {
  UserPrizeAPI::shareAPI().exchangeForTopUpWithAccountId(
      NetSession::currentAccountId(), exchangeid, remark, kAppId, NetSession::currentSign(),
      actionBlock(std::move(result), fixedText(kClaimAppliedText)));
}

void UserPrizeModel::exchangeForOnlineWithExchangeid(const QString& exchangeid,
                                                     MsgResultBlock result) {
  UserPrizeAPI::shareAPI().exchangeForOnlineWithAccountId(
      NetSession::currentAccountId(), exchangeid, kAppId, NetSession::currentSign(),
      actionBlock(std::move(result), [](const QVariantMap& reply) {
        // A reply lacking "data" or "exchangecode" gives an empty code, and the text then ends
        // with the newline.
        const QString code = reply.value(QStringLiteral("data"))
                                 .toMap()
                                 .value(QStringLiteral("exchangecode"))
                                 .toString();
        return QStringLiteral(
                   "领奖已成功申请,请在\"已兑换\"查看奖品状态以及兑奖码。您的兑换码为：\n%1")
            .arg(code);
      }));
}

void UserPrizeModel::exchangeForLotteryWithExchangeid(const QString& exchangeid,
                                                      const QString& ball, MsgResultBlock result) {
  // The lottery site is read when the call is made, not when the reply arrives. %1 is filled with
  // ball before the request is sent.
  const QString text =
      QStringLiteral("兑奖成功，您的彩票号码为:\n%1\n代购成功后请注意短信提醒，请登录") +
      ServerSettings::shared().lotterySite() +
      QStringLiteral("查询彩票中奖信息，帐号为您的手机号码，密码为手机后6位(可在网站修改)。");
  UserPrizeAPI::shareAPI().exchangeForLotteryWithAccountId(
      NetSession::currentAccountId(), exchangeid, ball, kAppId, NetSession::currentSign(),
      actionBlock(std::move(result), fixedText(text.arg(ball))));
}

void UserPrizeModel::exchangeForTransferWithExchangeid(
    const QString& exchangeid, const QString& linkman, const QString& bankno,
    const QString& bankname, const QString& bankbranch, MsgResultBlock result) {
  UserPrizeAPI::shareAPI().exchangeForTransferWithAccountId(
      NetSession::currentAccountId(), exchangeid, linkman, bankno, bankname, bankbranch, kAppId,
      NetSession::currentSign(),
      actionBlock(
          std::move(result),
          fixedText(QStringLiteral("您的兑奖申请已成功提交,2-7个工作日内到账,届时请注意查收!"))));
}

void UserPrizeModel::createPrizeOrderWithPayid(const QString& payid, const QString& isreduce,
                                               TypedResultBlock<TradeOrderItem> result) {
  // Reply handling belongs to tradeOrderReply; nothing in this method inspects the order.
  UserPrizeAPI::shareAPI().createPrizeOrderWithAccountId(
      NetSession::currentAccountId(), payid, isreduce, kAppId, NetSession::currentSign(),
      tradeOrderReply(std::move(result)));
}

void UserPrizeModel::moneyBuyPrizeWithExchangeid(const QString& exchangeid, const QString& isreduce,
                                                 const QString& msisdn, const QString& linkman,
                                                 const QString& address, ReplyResultBlock result) {
  // Uses orderBlock, so the caller gets the raw "data" map rather than a parsed record.
  UserPrizeAPI::shareAPI().moneyBuyPrizeWithAccountId(
      NetSession::currentAccountId(), exchangeid, isreduce, msisdn, linkman, address, kAppId,
      NetSession::currentSign(), orderBlock(std::move(result)));
}

void UserPrizeModel::sellPrizeWithExchangeid(const QString& exchangeid, const QString& points,
                                             MsgResultBlock result) {
  UserPrizeAPI::shareAPI().sellPrizeWithAccountId(
      NetSession::currentAccountId(), exchangeid, points, kAppId, NetSession::currentSign(),
      actionBlock(std::move(result),
                  fixedText(QStringLiteral("奖品已经上架出售，等待其他玩家购买吧"))));
}

void UserPrizeModel::cancelSellPrizeWithExchangeid(const QString& exchangeid,
                                                   MsgResultBlock result) {
  // postUserInfoChanged runs before the block, so listeners hear of the change before the caller
  // does.
  UserPrizeAPI::shareAPI().cancelSellPrizeWithAccountId(
      NetSession::currentAccountId(), exchangeid, kAppId, NetSession::currentSign(),
      actionBlock(std::move(result), fixedText(QStringLiteral("取消出售成功")),
                  postUserInfoChanged));
}

void UserPrizeModel::deletePrizeWithExchangeid(const QString& exchangeid, MsgResultBlock result) {
  UserPrizeAPI::shareAPI().deletePrizeWithAccountId(
      NetSession::currentAccountId(), exchangeid, kAppId, NetSession::currentSign(),
      actionBlock(std::move(result), fixedText(QStringLiteral("您已成功删除该奖")),
                  postUserInfoChanged));
}
