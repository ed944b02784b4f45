/*
 * Sends the two money-order requests as plain forms through ApiRequest::sendPlain, each to its
 * fixed endpoint, and hands every reply to the caller's block unchanged. Nothing is checked or
 * defaulted here; RMBTradeModel fills in the defaults and judges the replies.
 */
#include "api/RMBTradeAPI.h"

namespace {
const ApiEndpoint kCreateOrder{"orders", "wlp/alipay", "createOrder.do"};
const ApiEndpoint kReleasePrice{"orders", "wlp/alipay", "releasePrice.do"};
}  // namespace

RMBTradeAPI& RMBTradeAPI::shareAPI() {
  static RMBTradeAPI api;
  return api;
}

const ApiEndpoint& RMBTradeAPI::createOrderEndpoint() {
  return kCreateOrder;
}

const ApiEndpoint& RMBTradeAPI::releasePriceEndpoint() {
  return kReleasePrice;
}

void RMBTradeAPI::createOrder(const QString& userId, const QString& isreduce, const QString& price,
                              const QString& buycount, const QString& buytype,
                              const QString& subject, const QString& body, const QString& ordertype,
                              const QString& productid, const QString& awardId,
                              const QString& payid, APIResultBlock result) {
  // The parameters map onto the server's keys: ordertype goes out as "orderType" and productid as
  // "productId", and the rest keep their names. A change on either side must keep these keys in
  // step, or the server will not find the value.
  ApiRequest::sendPlain(kCreateOrder,
                        QVariantMap{{"userId", userId},
                                    {"isreduce", isreduce},
                                    {"price", price},
                                    {"buycount", buycount},
                                    {"buytype", buytype},
                                    {"subject", subject},
                                    {"body", body},
                                    {"orderType", ordertype},
                                    {"productId", productid},
                                    {"awardId", awardId},
                                    {"payid", payid}},
                        std::move(result));
}

void RMBTradeAPI::releasePrice(const QString& userId, const QString& orderId, const QString& payid,
                               APIResultBlock result) {
  // orderId and payid name the unpaid order whose held balance is to be freed, and userId names
  // its owner.
  ApiRequest::sendPlain(kReleasePrice,
                        QVariantMap{{"userId", userId}, {"orderId", orderId}, {"payid", payid}},
                        std::move(result));
}
