// The prize actions and the comments of UserPrizeModel.
#include "api/UserPrizeAPI.h"
#include "api/UserPrizeModel.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/UserInfoItem.h"
#include "core/net/NetSession.h"
#include "platform/NotificationCenter.h"

const QString UserPrizeModel::kClaimAppliedText =
    QStringLiteral("领奖已成功申请,请在\"已兑换\"查看奖品状态以及兑奖码");

namespace {

// What an action hands over on success: the data and the message, from the reply.
using SuccessShape = std::function<std::pair<QVariantMap, QString>(const QVariantMap& reply)>;

// Status "0": the success shape, then true; otherwise (reply or nothing, msg,
// false). `before` runs on success before the block (notifications).
APIResultBlock actionBlock(ReplyResultBlock block, SuccessShape shape,
                           std::function<void()> before = {}) {
  return [block = std::move(block), shape = std::move(shape), before = std::move(before)](
             const std::optional<QVariantMap>& json, const QString& msg, bool ok) {
    if (!ok || !json || !ApiReply::passes(ReplyCheck::StatusZero, *json)) {
      if (block) block(json.value_or(QVariantMap()), msg, false);
      return;
    }
    if (before) before();
    if (!block) return;
    const auto [data, text] = shape(*json);
    block(data, text, true);
  };
}

SuccessShape replyWith(const QString& text) {
  return [text](const QVariantMap& reply) { return std::make_pair(reply, text); };
}

void postUserInfoChanged() {
  NotificationCenter::defaultCenter().post(QString::fromUtf8(kFLNotificationForUserInfoChanged));
}

}  // namespace

void UserPrizeModel::exchangeForExpressWithExchangeid(const QString& exchangeid,
                                                      const QString& msisdn, const QString& linkman,
                                                      const QString& address,
                                                      ReplyResultBlock result) {
  UserPrizeAPI::shareAPI().exchangeForExpressWithAccountId(
      NetSession::currentAccountId(), exchangeid, msisdn, linkman, address, kAppId,
      NetSession::currentSign(), actionBlock(std::move(result), replyWith(kClaimAppliedText)));
}

void UserPrizeModel::exchangeForSiteWithExchangeid(const QString& exchangeid,
                                                   const QString& shopcode,
                                                   ReplyResultBlock result) {
  UserPrizeAPI::shareAPI().exchangeForSiteWithAccountId(
      NetSession::currentAccountId(), exchangeid, shopcode, kAppId, NetSession::currentSign(),
      actionBlock(std::move(result), replyWith(kClaimAppliedText)));
}

void UserPrizeModel::exchangeForTopUpWithExchangeid(const QString& exchangeid,
                                                    const QString& remark,
                                                    ReplyResultBlock result) {
  UserPrizeAPI::shareAPI().exchangeForTopUpWithAccountId(
      NetSession::currentAccountId(), exchangeid, remark, kAppId, NetSession::currentSign(),
      actionBlock(std::move(result), replyWith(kClaimAppliedText)));
}

void UserPrizeModel::exchangeForOnlineWithExchangeid(const QString& exchangeid,
                                                     ReplyResultBlock result) {
  UserPrizeAPI::shareAPI().exchangeForOnlineWithAccountId(
      NetSession::currentAccountId(), exchangeid, kAppId, NetSession::currentSign(),
      actionBlock(std::move(result), [](const QVariantMap& reply) {
        const QString code = reply.value(QStringLiteral("data"))
                                 .toMap()
                                 .value(QStringLiteral("exchangecode"))
                                 .toString();
        return std::make_pair(
            reply, QStringLiteral(
                       "领奖已成功申请,请在\"已兑换\"查看奖品状态以及兑奖码。您的兑换码为：\n%1")
                       .arg(code));
      }));
}

void UserPrizeModel::exchangeForLotteryWithExchangeid(const QString& exchangeid,
                                                      const QString& ball,
                                                      ReplyResultBlock result) {
  const QString text =
      QStringLiteral("兑奖成功，您的彩票号码为:\n%1\n代购成功后请注意短信提醒，请登录") +
      ServerSettings::shared().lotterySite() +
      QStringLiteral("查询彩票中奖信息，帐号为您的手机号码，密码为手机后6位(可在网站修改)。");
  UserPrizeAPI::shareAPI().exchangeForLotteryWithAccountId(
      NetSession::currentAccountId(), exchangeid, ball, kAppId, NetSession::currentSign(),
      actionBlock(std::move(result), replyWith(text.arg(ball))));
}

void UserPrizeModel::exchangeForTransferWithExchangeid(
    const QString& exchangeid, const QString& linkman, const QString& bankno,
    const QString& bankname, const QString& bankbranch, ReplyResultBlock result) {
  UserPrizeAPI::shareAPI().exchangeForTransferWithAccountId(
      NetSession::currentAccountId(), exchangeid, linkman, bankno, bankname, bankbranch, kAppId,
      NetSession::currentSign(),
      actionBlock(
          std::move(result),
          replyWith(QStringLiteral("您的兑奖申请已成功提交,2-7个工作日内到账,届时请注意查收!"))));
}

namespace {
SuccessShape orderData() {
  return [](const QVariantMap& reply) {
    return std::make_pair(reply.value(QStringLiteral("data")).toMap(),
                          reply.value(QStringLiteral("msg")).toString());
  };
}
}  // namespace

void UserPrizeModel::createPrizeOrderWithPayid(const QString& payid, const QString& isreduce,
                                               TypedResultBlock<TradeOrderItem> result) {
  if (!result) result = [](const TradeOrderItem&, const QString&, ResultStatus) {};
  UserPrizeAPI::shareAPI().createPrizeOrderWithAccountId(
      NetSession::currentAccountId(), payid, isreduce, kAppId, NetSession::currentSign(),
      actionBlock(
          [result = std::move(result)](const QVariantMap& data, const QString& msg,
                                       ResultStatus status) {
            result(status ? TradeOrderItem::initWithDataDic(data) : TradeOrderItem(), msg, status);
          },
          orderData()));
}

void UserPrizeModel::moneyBuyPrizeWithExchangeid(const QString& exchangeid, const QString& isreduce,
                                                 const QString& msisdn, const QString& linkman,
                                                 const QString& address, ReplyResultBlock result) {
  UserPrizeAPI::shareAPI().moneyBuyPrizeWithAccountId(
      NetSession::currentAccountId(), exchangeid, isreduce, msisdn, linkman, address, kAppId,
      NetSession::currentSign(), actionBlock(std::move(result), orderData()));
}

void UserPrizeModel::sellPrizeWithExchangeid(const QString& exchangeid, const QString& points,
                                             ReplyResultBlock result) {
  UserPrizeAPI::shareAPI().sellPrizeWithAccountId(
      NetSession::currentAccountId(), exchangeid, points, kAppId, NetSession::currentSign(),
      actionBlock(std::move(result),
                  replyWith(QStringLiteral("奖品已经上架出售，等待其他玩家购买吧"))));
}

void UserPrizeModel::cancelSellPrizeWithExchangeid(const QString& exchangeid,
                                                   ReplyResultBlock result) {
  UserPrizeAPI::shareAPI().cancelSellPrizeWithAccountId(
      NetSession::currentAccountId(), exchangeid, kAppId, NetSession::currentSign(),
      actionBlock(std::move(result), replyWith(QStringLiteral("取消出售成功")),
                  postUserInfoChanged));
}

void UserPrizeModel::deletePrizeWithExchangeid(const QString& exchangeid, ReplyResultBlock result) {
  UserPrizeAPI::shareAPI().deletePrizeWithAccountId(
      NetSession::currentAccountId(), exchangeid, kAppId, NetSession::currentSign(),
      actionBlock(std::move(result), replyWith(QStringLiteral("您已成功删除该奖")),
                  postUserInfoChanged));
}

namespace {
// Any dictionary reply: (reply, "数据获取成功", true).
APIResultBlock transportBlock(ReplyResultBlock block) {
  return [block = std::move(block)](const std::optional<QVariantMap>& json, const QString& msg,
                                    bool ok) {
    if (!block) return;
    if (ok && json)
      block(*json, UserPrizeModel::kDataSuccessText, true);
    else
      block(json.value_or(QVariantMap()), msg, false);
  };
}
QString orEmpty(const QString& text) {
  return text.isNull() ? QString("") : text;
}
}  // namespace

void UserPrizeModel::queryCommentListWithAdvid(const QString& advid, const QString& pageindex,
                                               const QString& pageSize, ReplyResultBlock result) {
  UserPrizeAPI::shareAPI().queryCommentListWithAdvid(
      advid, pageindex.isEmpty() ? QStringLiteral("0") : pageindex,
      pageSize.isEmpty() ? QStringLiteral("100") : pageSize, kAppId, NetSession::currentSign(),
      transportBlock(std::move(result)));
}

void UserPrizeModel::addCommentWithAdvid(const QString& advid, const QString& atUserId,
                                         const QString& commentsParentId,
                                         const QString& commentSuperParentId,
                                         const QString& commentsContent, ReplyResultBlock result) {
  UserPrizeAPI::shareAPI().addCommentWithAccountId(
      NetSession::currentAccountId(), advid, kAppId, atUserId, orEmpty(commentsParentId),
      orEmpty(commentSuperParentId), commentsContent, NetSession::currentSign(),
      transportBlock(std::move(result)));
}
