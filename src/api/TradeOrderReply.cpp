/*
 * Adapts an order block to a raw reply block. A falsy send status passes through as it came, with
 * an empty order; a reply failing the StatusZero check ends Failed; otherwise "data" becomes the
 * order.
 */
#include "api/TradeOrderReply.h"

APIResultBlock tradeOrderReply(TypedResultBlock<TradeOrderItem> result) {
  return [result = std::move(result)](const std::optional<QVariantMap>& json, const QString& msg,
                                      ResultStatus sent) {
    if (!result) return;
    if (!sent) return result(TradeOrderItem(), msg, sent);
    if (!json || !ApiReply::passes(ReplyCheck::StatusZero, *json))
      return result(TradeOrderItem(), msg, ResultStatus::Failed);
    result(TradeOrderItem::initWithDataDic(json->value("data").toMap()), msg, ResultStatus::Ok);
  };
}
