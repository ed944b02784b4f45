/*
 * Holds the two endpoints of this API and sends their requests through ApiRequest. shopIn goes out
 * via send, with appid in one map and the seller fields in another, and filters the reply on a
 * zero status. givingPrizes goes out via sendPlain with every value in one map and hands the
 * result straight to the caller's block. The singleton keeps no state, so the calls may come in
 * any order.
 */
#include "api/OthersAPI.h"

namespace {
// The accessors below return references to these file-scope constants, which stay valid for the
// whole run.
const ApiEndpoint kShopIn{"orders", "wlp/moprize_618", "shopIn.do"};
const ApiEndpoint kGive{"orders", "wlp/alipay", "give.do"};
}  // namespace

// Function-local static: built once on first use and shared by every caller.
OthersAPI& OthersAPI::shareAPI() {
  static OthersAPI api;
  return api;
}

const ApiEndpoint& OthersAPI::shopInEndpoint() {
  return kShopIn;
}

const ApiEndpoint& OthersAPI::giveEndpoint() {
  return kGive;
}

void OthersAPI::shopIn(const QString& appid, const QString& sellerName, const QString& sellerType,
                       const QString& sellerContactPerson, const QString& sellerContactWay,
                       APIResultBlock result) {
  // The first map holds appid, which the header says goes encrypted; the second holds the four
  // seller fields, sent plain; the empty text is the sign the token is made over.
  ApiRequest::send(kShopIn, QVariantMap{{"appid", appid}},
                   QVariantMap{{"shopname", sellerName},
                               {"shopType", sellerType},
                               {"contact", sellerContactPerson},
                               {"msisdn", sellerContactWay}},
                   QString(""),
                   [result = std::move(result)](const std::optional<QVariantMap>& json,
                                                const QString& msg, bool ok) {
                     // An empty block is skipped. A transport failure, a missing reply or a status
                     // other than "0" all reach the caller as (nothing, msg, false), so the caller
                     // never gets a reply it must reject itself.
                     if (!result) return;
                     if (ok && json && ApiReply::passes(ReplyCheck::StatusZero, *json))
                       result(json, msg, true);
                     else
                       result(std::nullopt, msg, false);
                   });
}

void OthersAPI::givingPrizes(const QString& accountId, const QString& appid, const QString& sign,
                             const QString& exchangeId, const QString& phone,
                             const QString& appversion, const QString& systemversion,
                             const QString& type, const QString& screenwidth,
                             const QString& screenhight, APIResultBlock result) {
  Q_UNUSED(sign);  // the Alipay module takes no token; the header carries the sign
  // The keys are the names the server reads, so renaming one changes what is sent; the result
  // block is moved through untouched.
  ApiRequest::sendPlain(kGive,
                        QVariantMap{{"accountId", accountId},
                                    {"appid", appid},
                                    {"exchangeId", exchangeId},
                                    {"phone", phone},
                                    {"appversion", appversion},
                                    {"systemversion", systemversion},
                                    {"type", type},
                                    {"screenwidth", screenwidth},
                                    {"screenhight", screenhight}},
                        std::move(result));
}
