#pragma once

#include <QString>

#include "core/net/ApiEndpoint.h"

// Money orders of the Alipay module: plain forms, no encryption, no token.
// The server must check every value itself (the price above all): the app
// sends what the order screen gives it.
class RMBTradeAPI {
 public:
  static RMBTradeAPI& shareAPI();

  // "createOrder.do". The block gets the HTTP layer's result unchanged.
  void createOrder(const QString& userId, const QString& isreduce, const QString& price,
                   const QString& buycount, const QString& buytype, const QString& subject,
                   const QString& body, const QString& ordertype, const QString& productid,
                   const QString& awardId, const QString& payid, APIResultBlock result);
  // "releasePrice.do". The block gets the HTTP layer's result unchanged.
  void releasePrice(const QString& userId, const QString& orderId, const QString& payid,
                    APIResultBlock result);

  static const ApiEndpoint& createOrderEndpoint();
  static const ApiEndpoint& releasePriceEndpoint();

 private:
  RMBTradeAPI() = default;
};
