/*
 * Sends the exchange centre's requests. All endpoints live in one table whose members are filled
 * in declaration order. Each method starts its encrypted map from userParams, adds its own
 * encrypted fields, builds the plain map and calls ApiRequest::send. The banner and prize lists
 * use sendJson instead, so their blocks take the parsed object. The table is exposed through
 * endpoints() so that the model decrypts each reply with the same endpoint's keys.
 */
#include "api/ExchangeCenterAPI.h"

namespace {
// Aggregate initialisation is positional: each line fills the next member of Endpoints. Adding or
// moving an entry here must follow the member order in the header, or requests go to the wrong
// action.
const ExchangeCenterAPI::Endpoints kEndpoints{
    {"exchange", "wlp/molive_618", "queryCaiOpen.do"},
    {"exchange", "wlp/molive_618", "queryPhoneOpen.do"},
    {"exchange", "wlp/molive_618", "getCaiRate.do"},
    {"exchange", "wlp/molive_618", "getPhoneRate.do"},
    {"exchange", "wlp/molive_618", "saveCaipiao.do"},
    {"exchange", "wlp/mophoneapplaybill_618", "applyBillPayment.do"},
    {"exchange", "wlp/moother_618", "queryIosPointsWall.do"},
    {"exchange", "wlp/modeal_618", "queryRandomBanner.do"},
    {"exchange", "wlp/modeal_618", "queryExPrize_new.do"},
    {"exchange", "wlp/modeal_618", "queryPrizeList.do"},
};

// This is the base of every encrypted map except the offer-wall switch's, which sends appid alone.
QVariantMap userParams(const QString& accountId, const QString& appid) {
  return QVariantMap{{"appid", appid}, {"accountId", accountId}};
}
}  // namespace

// Same lazy singleton as the other APIs, with a private constructor.
ExchangeCenterAPI& ExchangeCenterAPI::sharedAPI() {
  static ExchangeCenterAPI api;
  return api;
}

// Returns the static table itself, so references into it stay valid for the whole run; the model's
// reply adapters keep such references.
const ExchangeCenterAPI::Endpoints& ExchangeCenterAPI::endpoints() {
  return kEndpoints;
}

void ExchangeCenterAPI::queryCaiOpen(const QString& accountId, const QString& appid,
                                     const QString& sign, APIResultBlock result) {
  // The plain map is empty: the switch query carries nothing but the user's ids.
  ApiRequest::send(kEndpoints.caiOpen, userParams(accountId, appid), {}, sign, std::move(result));
}

void ExchangeCenterAPI::queryPhoneOpen(const QString& accountId, const QString& appid,
                                       const QString& sign, APIResultBlock result) {
  ApiRequest::send(kEndpoints.phoneOpen, userParams(accountId, appid), {}, sign, std::move(result));
}

void ExchangeCenterAPI::getCaiRate(const QString& accountId, const QString& appid,
                                   const QString& sign, APIResultBlock result) {
  ApiRequest::send(kEndpoints.caiRate, userParams(accountId, appid), {}, sign, std::move(result));
}

void ExchangeCenterAPI::getPhoneRate(const QString& accountId, const QString& appid,
                                     const QString& sign, APIResultBlock result) {
  ApiRequest::send(kEndpoints.phoneRate, userParams(accountId, appid), {}, sign, std::move(result));
}

void ExchangeCenterAPI::saveCaipiao(const QString& accountId, const QString& gameid,
                                    const QString& ball, const QString& appid, const QString& sign,
                                    APIResultBlock result) {
  QVariantMap encrypted = userParams(accountId, appid);
  // gameid travels encrypted with the ids, while ball, already formatted by the caller, goes in
  // the plain map.
  encrypted.insert("gameid", gameid);
  ApiRequest::send(kEndpoints.saveCaipiao, encrypted, QVariantMap{{"ball", ball}}, sign,
                   std::move(result));
}

void ExchangeCenterAPI::applyBillPayment(const QString& accountId, const QString& dealpoints,
                                         const QString& userphone, const QString& appid,
                                         const QString& sign, APIResultBlock result) {
  QVariantMap encrypted = userParams(accountId, appid);
  // Every field of the bill payment is encrypted, including the coin amount and the phone number.
  encrypted.insert("dealpoints", dealpoints);
  encrypted.insert("userphone", userphone);
  ApiRequest::send(kEndpoints.billPayment, encrypted, {}, sign, std::move(result));
}

void ExchangeCenterAPI::queryIosPointsWall(const QString& appid, const QString& sign,
                                           APIResultBlock result) {
  Q_UNUSED(sign);  // the switch is the same for everyone: the token covers the empty sign
  // Only appid is sent, with no accountId, so the answer cannot depend on the user.
  ApiRequest::send(kEndpoints.pointsWall, QVariantMap{{"appid", appid}}, {}, QString(""),
                   std::move(result));
}

void ExchangeCenterAPI::queryRandomBanner(const QString& accountId, const QString& appid,
                                          const QString& sign, JsonResultBlock result) {
  // sendJson is used instead of send, so the block receives the parsed object rather than a
  // dictionary.
  ApiRequest::sendJson(kEndpoints.randomBanner, userParams(accountId, appid), {}, sign,
                       std::move(result));
}

void ExchangeCenterAPI::queryExPrizeNew(const QString& accountId, const QString& appid,
                                        const QString& pages, const QString& prizename,
                                        const QString& extype, const QString& sign,
                                        JsonResultBlock result) {
  QVariantMap encrypted = userParams(accountId, appid);
  // An empty string and a null string both count as absent here, unlike in queryPrizeList, which
  // tests only for null.
  if (!extype.isEmpty()) encrypted.insert("extype", extype);
  QVariantMap plain{{"pages", pages}};
  if (!prizename.isEmpty()) plain.insert("prizename", prizename);
  ApiRequest::sendJson(kEndpoints.exPrizeNew, encrypted, plain, sign, std::move(result));
}

void ExchangeCenterAPI::queryPrizeList(const QString& accountId, const QString& appid,
                                       const QString& type, const QString& prizename,
                                       const QString& chooseType, const QString& pages,
                                       const QString& sign, JsonResultBlock result) {
  QVariantMap encrypted = userParams(accountId, appid);
  encrypted.insert("type", type);
  // A null pages becomes "0", but an empty non-null string is sent empty: QString() sends "0",
  // QString("") sends "".
  QVariantMap plain{{"pages", pages.isNull() ? QStringLiteral("0") : pages}};
  // Null drops the field, while QString("") still sends prizename as an empty value.
  if (!prizename.isNull()) plain.insert("prizename", prizename);
  if (!chooseType.isNull()) plain.insert("chooseType", chooseType);
  ApiRequest::sendJson(kEndpoints.prizeList, encrypted, plain, sign, std::move(result));
}
