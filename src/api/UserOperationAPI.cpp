/*
 * Builds the two wallet requests of UserOperationAPI through ApiRequest::send. The first map holds
 * the encrypted fields and the second the plain ones. Each reply goes through
 * ApiReply::passingOnly with the StatusZero check. The endpoint getters let models reuse these
 * endpoints with their own field sets.
 */
#include "api/UserOperationAPI.h"

namespace {
// Point detail and charge-order endpoints; UserOperationModel sends its own charge orders through
// chargeOrderEndpoint().
const ApiEndpoint kPointDetail{"wallet", "wlp/moabout_618", "pointDateilByMonth.do"};
const ApiEndpoint kChargeOrder{"wallet", "wlp/mousercenter_618", "createRechangePointsOrder.do"};

}  // namespace

UserOperationAPI& UserOperationAPI::shareAPI() {
  static UserOperationAPI api;
  return api;
}

const ApiEndpoint& UserOperationAPI::coinDetailEndpoint() {
  return kPointDetail;
}

const ApiEndpoint& UserOperationAPI::chargeOrderEndpoint() {
  return kChargeOrder;
}

void UserOperationAPI::getCoinDetail(const QString& page, const QString& accountID,
                                     const QString& sign, const QString& appid,
                                     APIResultBlock result) {
  // The form of the hand-built kind equals the encoder's: ciphertexts in key
  // order (accountId, appid) under the token, the page plain.
  ApiRequest::send(kPointDetail, QVariantMap{{"accountId", accountID}, {"appid", appid}},
                   QVariantMap{{"currpage", page}}, sign,
                   ApiReply::passingOnly(ReplyCheck::StatusZero, std::move(result)));
}

void UserOperationAPI::chargeCoin(const QString& appid, const QString& userID,
                                  const QString& coinCount, const QString& sign,
                                  APIResultBlock result) {
  // All three values are encrypted and no plain fields are sent. UserOperationModel's order call
  // adds a plain "isreduce" instead.
  ApiRequest::send(
      kChargeOrder, QVariantMap{{"appid", appid}, {"accountId", userID}, {"points", coinCount}},
      QVariantMap{}, sign, ApiReply::passingOnly(ReplyCheck::StatusZero, std::move(result)));
}
