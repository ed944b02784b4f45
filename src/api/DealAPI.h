#pragma once

#include <QString>

#include "core/net/ApiEndpoint.h"

// The deal area's requests (module "wlp/modeal_618", keys in the settings
// group "deal"): coin purchases, money orders of shop prizes, the sellers of
// a prize, an official prize's detail and red envelopes. Each method sends one
// encoded request signed with `sign` and hands the HTTP layer's result to
// `result` unchanged. Stateless; main thread only.
class DealAPI {
 public:
  static const ApiEndpoint kQueryAccountPrizeList;
  static const ApiEndpoint kBuyExchangePrize;
  static const ApiEndpoint kQueryLocalPrizeDetail;
  static const ApiEndpoint kBuyPrize;
  static const ApiEndpoint kCreateShopPrizeOrder;
  static const ApiEndpoint kToGetRedEnvelope;

  static DealAPI& sharedAPI();

  void queryAccountPrizeListWithAccountId(const QString& accountId, const QString& exchangeid,
                                          const QString& appid, const QString& sign,
                                          APIResultBlock result);
  void buyExchangePrizeWithAccountId(const QString& accountId, const QString& advid,
                                     const QString& prizeid, const QString& buycount,
                                     const QString& appid, const QString& sign,
                                     APIResultBlock result);
  void queryLocalPrizeDetailWithAccountId(const QString& accountId, const QString& prizeid,
                                          const QString& appid, const QString& sign,
                                          APIResultBlock result);
  void buyPrizeWithAccountId(const QString& accountId, const QString& prizeid,
                             const QString& exchangeid, const QString& buytype,
                             const QString& dealpoints, const QString& appid, const QString& sign,
                             APIResultBlock result);
  void createShopPrizeOrderWithAccountId(const QString& accountId, const QString& prizeid,
                                         const QString& buycount, const QString& isreduce,
                                         const QString& buytype, const QString& appid,
                                         const QString& sign, APIResultBlock result);
  void toGetRedEnvelopeWithAccountId(const QString& accountId, const QString& advid,
                                     const QString& appid, const QString& sign,
                                     APIResultBlock result);

 private:
  DealAPI() = default;
};
