/*
 * Builds the deal area's six requests. Each endpoint constant pairs the settings group "deal" and
 * the module path with one action. Each method puts appid, accountId and the ids it is given into
 * the first map, puts counts or choices into the second, and passes both maps, the caller's sign
 * and the result block to ApiRequest::send. Nothing is kept between calls, so the methods may be
 * called in any order, and each block belongs only to its own request.
 */
#include "api/DealAPI.h"

// The constants are public so that DealModel can ask each one for keys().desKey when it decrypts
// that endpoint's reply.
const ApiEndpoint DealAPI::kQueryAccountPrizeList{"deal", "wlp/modeal_618",
                                                  "queryAccountPrizeList.do"};
const ApiEndpoint DealAPI::kBuyExchangePrize{"deal", "wlp/modeal_618", "buyExchangePrize.do"};
const ApiEndpoint DealAPI::kQueryLocalPrizeDetail{"deal", "wlp/modeal_618",
                                                  "queryLocalPrizeDetail.do"};
const ApiEndpoint DealAPI::kBuyPrize{"deal", "wlp/modeal_618", "buyPrize.do"};
const ApiEndpoint DealAPI::kCreateShopPrizeOrder{"deal", "wlp/modeal_618",
                                                 "createShopPrizeOrder.do"};
const ApiEndpoint DealAPI::kToGetRedEnvelope{"deal", "wlp/modeal_618", "toGetRedEnvelope.do"};

// A function-local static is built on first use and is the same instance afterwards; the
// constructor is private, so this is the only way to get one.
DealAPI& DealAPI::sharedAPI() {
  static DealAPI api;
  return api;
}

void DealAPI::queryAccountPrizeListWithAccountId(const QString& accountId,
                                                 const QString& exchangeid, const QString& appid,
                                                 const QString& sign, APIResultBlock result) {
  // The second map is empty: only the prize's exchangeid travels with the user's ids.
  ApiRequest::send(
      kQueryAccountPrizeList,
      QVariantMap{{"appid", appid}, {"accountId", accountId}, {"exchangeid", exchangeid}},
      QVariantMap(), sign, std::move(result));
}

void DealAPI::buyExchangePrizeWithAccountId(const QString& accountId, const QString& advid,
                                            const QString& prizeid, const QString& buycount,
                                            const QString& appid, const QString& sign,
                                            APIResultBlock result) {
  // buycount is the only value in the second map; advid and prizeid go with the ids.
  ApiRequest::send(
      kBuyExchangePrize,
      QVariantMap{
          {"appid", appid}, {"accountId", accountId}, {"advid", advid}, {"prizeid", prizeid}},
      QVariantMap{{"buycount", buycount}}, sign, std::move(result));
}

void DealAPI::queryLocalPrizeDetailWithAccountId(const QString& accountId, const QString& prizeid,
                                                 const QString& appid, const QString& sign,
                                                 APIResultBlock result) {
  // Only ids are sent: the prize's beside the user's.
  ApiRequest::send(kQueryLocalPrizeDetail,
                   QVariantMap{{"appid", appid}, {"accountId", accountId}, {"prizeid", prizeid}},
                   QVariantMap(), sign, std::move(result));
}

void DealAPI::buyPrizeWithAccountId(const QString& accountId, const QString& prizeid,
                                    const QString& exchangeid, const QString& buytype,
                                    const QString& dealpoints, const QString& appid,
                                    const QString& sign, APIResultBlock result) {
  // buytype and dealpoints go in the second map, and exchangeid goes with the ids.
  ApiRequest::send(kBuyPrize,
                   QVariantMap{{"appid", appid},
                               {"accountId", accountId},
                               {"prizeid", prizeid},
                               {"exchangeid", exchangeid}},
                   QVariantMap{{"buytype", buytype}, {"dealpoints", dealpoints}}, sign,
                   std::move(result));
}

void DealAPI::createShopPrizeOrderWithAccountId(const QString& accountId, const QString& prizeid,
                                                const QString& buycount, const QString& isreduce,
                                                const QString& buytype, const QString& appid,
                                                const QString& sign, APIResultBlock result) {
  // The three choices, buycount, isreduce and buytype, go in the second map.
  ApiRequest::send(
      kCreateShopPrizeOrder,
      QVariantMap{{"appid", appid}, {"accountId", accountId}, {"prizeid", prizeid}},
      QVariantMap{{"buycount", buycount}, {"isreduce", isreduce}, {"buytype", buytype}}, sign,
      std::move(result));
}

void DealAPI::toGetRedEnvelopeWithAccountId(const QString& accountId, const QString& advid,
                                            const QString& appid, const QString& sign,
                                            APIResultBlock result) {
  // Only ids are sent: the ad's advid beside the user's.
  ApiRequest::send(kToGetRedEnvelope,
                   QVariantMap{{"appid", appid}, {"accountId", accountId}, {"advid", advid}},
                   QVariantMap(), sign, std::move(result));
}
