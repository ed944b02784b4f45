#pragma once

#include <QString>

#include "core/net/ApiEndpoint.h"

// The exchange centre's server area: the lottery and phone-credit switches
// and rates, lottery orders, phone bills paid in coins, the offer-wall
// switch, the banners and the prize lists. Every method is an encoded form
// POST whose block gets the HTTP layer's result unchanged.
class ExchangeCenterAPI {
 public:
  static ExchangeCenterAPI& sharedAPI();

  void queryCaiOpen(const QString& accountId, const QString& appid, const QString& sign,
                    APIResultBlock result);
  void queryPhoneOpen(const QString& accountId, const QString& appid, const QString& sign,
                      APIResultBlock result);
  void getCaiRate(const QString& accountId, const QString& appid, const QString& sign,
                  APIResultBlock result);
  void getPhoneRate(const QString& accountId, const QString& appid, const QString& sign,
                    APIResultBlock result);
  // "ball" goes plain.
  void saveCaipiao(const QString& accountId, const QString& gameid, const QString& ball,
                   const QString& appid, const QString& sign, APIResultBlock result);
  void applyBillPayment(const QString& accountId, const QString& dealpoints,
                        const QString& userphone, const QString& appid, const QString& sign,
                        APIResultBlock result);
  // The token is computed over the empty sign whatever `sign` is.
  void queryIosPointsWall(const QString& appid, const QString& sign, APIResultBlock result);
  // The lists (banners, prizes) hand over the reply as the parsed object, read
  // straight into records.
  void queryRandomBanner(const QString& accountId, const QString& appid, const QString& sign,
                         JsonResultBlock result);
  // "extype" (encrypted) and "prizename" (plain) only when non-empty.
  void queryExPrizeNew(const QString& accountId, const QString& appid, const QString& pages,
                       const QString& prizename, const QString& extype, const QString& sign,
                       JsonResultBlock result);
  // "pages" is "0" when null; "prizename" and "chooseType" only when not null.
  void queryPrizeList(const QString& accountId, const QString& appid, const QString& type,
                      const QString& prizename, const QString& chooseType, const QString& pages,
                      const QString& sign, JsonResultBlock result);

  struct Endpoints {
    ApiEndpoint caiOpen, phoneOpen, caiRate, phoneRate, saveCaipiao, billPayment, pointsWall,
        randomBanner, exPrizeNew, prizeList;
  };
  static const Endpoints& endpoints();

 private:
  ExchangeCenterAPI() = default;
};
