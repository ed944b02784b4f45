/*
 * Builds money orders and balance releases for the signed-in user on top of RMBTradeAPI. Null
 * arguments are replaced with defaults, the account id comes from UserInfoItem, and replies are
 * judged on an integer status before the caller sees them. When the order type is empty,
 * createOrder refuses without sending a request and reports that failure later on the main queue,
 * just as a server reply would arrive.
 */
#include "api/RMBTradeModel.h"

#include "api/ApiLog.h"
#include "api/RMBTradeAPI.h"
#include "core/model/UserInfoItem.h"
#include "platform/MainQueue.h"

const QString RMBTradeModel::kMissingOrderTypeText = QStringLiteral("订单信息不完整");

namespace {
// Only a null QString falls back; an empty but non-null one is sent as it is. So
// orDefault(QString(""), "0") gives "" and orDefault(QString(), "0") gives "0".
QString orDefault(const QString& value, const QString& fallback) {
  return value.isNull() ? fallback : value;
}
}  // namespace

RMBTradeModel& RMBTradeModel::sharedModel() {
  static RMBTradeModel model;
  return model;
}

void RMBTradeModel::createOrder(const QString& isreduce, const QString& price,
                                const QString& buycount, const QString& buytype,
                                const QString& subject, const QString& body,
                                const QString& ordertype, const QString& productid,
                                const QString& awardId, const QString& payid,
                                OrderResultBlock result) {
  if (ordertype.isEmpty()) {
    // The server cannot tell what the order is for: send nothing.
    qCWarning(lcApi) << "createOrder.do without an order type; not sent";
    // Posted, not called directly, so the block runs later on the main queue as it would after a
    // real request, never inside the caller's own call.
    MainQueue::main().post([result = std::move(result)] {
      if (result) result({}, kMissingOrderTypeText, ResultStatus::Failed);
    });
    return;
  }
  const QString empty = QStringLiteral("");
  RMBTradeAPI::shareAPI().createOrder(
      UserInfoItem::sharedUser().accountId(), orDefault(isreduce, QStringLiteral("0")),
      orDefault(price, QStringLiteral("0")), orDefault(buycount, QStringLiteral("1")),
      orDefault(buytype, empty), orDefault(subject, empty), orDefault(body, empty), ordertype,
      orDefault(productid, empty), orDefault(awardId, empty), orDefault(payid, empty),
      [result = std::move(result)](const std::optional<QVariantMap>& json, const QString& msg,
                                   ResultStatus sent) {
        if (!result) return;
        // Without an answer the balance may have paid it: Unanswered stays.
        if (!sent) return result({}, msg, sent);
        // A missing reply, or a status that does not read as integer 0, fails with an empty order.
        // Otherwise the order is built from "data", and toMap yields an empty map when "data" is
        // not a dictionary.
        if (!json || !ApiReply::passes(ReplyCheck::IntegerStatus, *json))
          return result({}, msg, ResultStatus::Failed);
        result(MoneyOrderItem::initWithDataDic(json->value("data").toMap()), msg, ResultStatus::Ok);
      });
}

void RMBTradeModel::releasePrice(const QString& orderId, const QString& payid,
                                 MsgResultBlock result) {
  RMBTradeAPI::shareAPI().releasePrice(
      UserInfoItem::sharedUser().accountId(), orDefault(orderId, QStringLiteral("")),
      orDefault(payid, QStringLiteral("")),
      [result = std::move(result)](const std::optional<QVariantMap>& json, const QString& msg,
                                   bool ok) {
        if (!result) return;
        // The balance counts as released only when the request went through and the reply's status
        // reads as 0; every other case reports Failed with the message.
        const bool released = ok && json && ApiReply::passes(ReplyCheck::IntegerStatus, *json);
        result(msg, released ? ResultStatus::Ok : ResultStatus::Failed);
      });
}
