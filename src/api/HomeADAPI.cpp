/*
 * Wraps each home-ads request in a single ApiRequest call against its HomeADEndpoints constant,
 * splits the arguments over two parameter maps, and passes the caller's block on untouched. The
 * three list-shaped requests (ad list, collected ads, ad types) go through sendJson so their
 * replies arrive as JSON objects; the others go through send. Several methods accept a sign but
 * pass kEmptySign instead, so their token is built over the empty sign whatever the caller holds.
 * The singleton keeps no state of its own.
 */
#include "api/HomeADAPI.h"

#include "api/HomeADEndpoints.h"

using namespace HomeADEndpoints;

namespace {
// The one sign value shared by every request that ignores its caller's sign.
const QString kEmptySign = QStringLiteral("");
}  // namespace

// Function-local static, created on first use and shared by all callers.
HomeADAPI& HomeADAPI::sharedAPI() {
  static HomeADAPI api;
  return api;
}

void HomeADAPI::queryAdvListWithPagecount(const QString& pagecount, const QString& imgtype,
                                          const QString& appid, const QString& areaid,
                                          const QString& typeId, const QString& userid,
                                          const QString& sign, JsonResultBlock result) {
  Q_UNUSED(sign);  // the list also serves signed-out users: empty sign
  // Appid and area go in the first map and the paging fields in the second. Because "pages" is
  // fixed at "0", only the first page of pagecount items is fetched. Userid travels as
  // "wlpUserId".
  ApiRequest::sendJson(kQueryAdvList, QVariantMap{{"appid", appid}, {"areaid", areaid}},
                       QVariantMap{{"pages", "0"},
                                   {"pagecount", pagecount},
                                   {"imgtype", imgtype},
                                   {"typeid", typeId},
                                   {"wlpUserId", userid}},
                       kEmptySign, std::move(result));
}

void HomeADAPI::queryCollectADAPIListWithappid(const QString& appid, const QString& pages,
                                               const QString& imgtype, const QString& areaid,
                                               const QString& pagecount, const QString& userid,
                                               const QString& typeId, const QString& sign,
                                               JsonResultBlock result) {
  Q_UNUSED(pages);  // always the first page
  // Unlike the public ad list, this request uses the caller's sign, and userid is placed in the
  // first map as "accountId".
  ApiRequest::sendJson(
      kQueryCollectAdvList,
      QVariantMap{{"appid", appid}, {"accountId", userid}, {"areaid", areaid}},
      QVariantMap{
          {"pages", "0"}, {"pagecount", pagecount}, {"imgtype", imgtype}, {"typeid", typeId}},
      sign, std::move(result));
}

void HomeADAPI::queryCollectDetailWithaccountId(const QString& accountId, const QString& advId,
                                                const QString& type, const QString& sign,
                                                APIResultBlock result) {
  // The appid is the kAppId constant here rather than a parameter; type "2" collects and "1"
  // un-collects.
  ApiRequest::send(kCollectAdv, QVariantMap{{"accountId", accountId}, {"advId", advId}},
                   QVariantMap{{"type", type}, {"appid", kAppId}}, sign, std::move(result));
}

void HomeADAPI::queryIWantWithaccountId(const QString& accountId, const QString& advId,
                                        const QString& sign, APIResultBlock result) {
  // Signed with the caller's sign; the appid again comes from kAppId.
  ApiRequest::send(kIWant, QVariantMap{{"accountId", accountId}, {"advId", advId}},
                   QVariantMap{{"appid", kAppId}}, sign, std::move(result));
}

void HomeADAPI::queryAdvDetailWithAdvid(const QString& advid, const QString& accountId,
                                        const QString& appid, const QString& sign,
                                        APIResultBlock result) {
  Q_UNUSED(sign);
  // The account goes out as "wlpUserId" in the second map, and the sign argument is dropped in
  // favour of the empty sign.
  ApiRequest::send(kQueryAdvDetail, QVariantMap{{"appid", appid}, {"advid", advid}},
                   QVariantMap{{"wlpUserId", accountId}}, kEmptySign, std::move(result));
}

void HomeADAPI::queryAdvPrizeDetail2WithPrizeid(const QString& prizeid, bool isGamble,
                                                const QString& appid, const QString& sign,
                                                APIResultBlock result) {
  Q_UNUSED(sign);
  QVariantMap plain;
  // "flag" is added only for a gamble prize; otherwise the second map goes out empty.
  if (isGamble) plain.insert("flag", "1");
  ApiRequest::send(kQueryAdvPrizeDetail2, QVariantMap{{"appid", appid}, {"prizeid", prizeid}},
                   plain, kEmptySign, std::move(result));
}

void HomeADAPI::queryShopDetailWithShopid(const QString& shopid, const QString& appid,
                                          const QString& sign, APIResultBlock result) {
  Q_UNUSED(sign);
  // Nothing goes in the second map, and the caller's sign is not used.
  ApiRequest::send(kQueryShopDetail, QVariantMap{{"appid", appid}, {"shopid", shopid}},
                   QVariantMap(), kEmptySign, std::move(result));
}

void HomeADAPI::getShakeDataWithAdvid(const QString& advid, const QString& appid,
                                      const QString& accountId, const QString& kpass,
                                      const QString& sign, APIResultBlock result) {
  // The shake needs the caller's sign, and kpass rides alone in the second map.
  ApiRequest::send(kGetShakeData,
                   QVariantMap{{"appid", appid}, {"advid", advid}, {"accountId", accountId}},
                   QVariantMap{{"kpass", kpass}}, sign, std::move(result));
}

void HomeADAPI::queryAdvbyIdWithAdvid(const QString& advid, const QString& appid,
                                      const QString& accountId, const QString& imgtype,
                                      const QString& sign, APIResultBlock result) {
  // Imgtype is the only field in the second map; the account and ad identify the request in the
  // first.
  ApiRequest::send(kQueryAdvbyId,
                   QVariantMap{{"appid", appid}, {"advid", advid}, {"accountId", accountId}},
                   QVariantMap{{"imgtype", imgtype}}, sign, std::move(result));
}

void HomeADAPI::getAccountPointsWithAccountId(const QString& accountId, const QString& appid,
                                              const QString& sign, APIResultBlock result) {
  // Only appid and account identify the points query; it carries no extra fields.
  ApiRequest::send(kGetAccountPoints, QVariantMap{{"appid", appid}, {"accountId", accountId}},
                   QVariantMap(), sign, std::move(result));
}

void HomeADAPI::addAccountShakeCountWithAccountId(const QString& accountId, const QString& appid,
                                                  const QString& advid, const QString& sign,
                                                  APIResultBlock result) {
  // The ad whose shake count is raised is named in the first map alongside the account.
  ApiRequest::send(kAddAccountShakeCount,
                   QVariantMap{{"appid", appid}, {"advid", advid}, {"accountId", accountId}},
                   QVariantMap(), sign, std::move(result));
}

void HomeADAPI::queryshakecodeWithAccountId(const QString& accountId, const QString& appid,
                                            const QString& shakecode, const QString& sign,
                                            APIResultBlock result) {
  // The shake code sits with appid and account in the first map; the request is signed with the
  // caller's sign.
  ApiRequest::send(
      kQueryshakecode,
      QVariantMap{{"appid", appid}, {"shakecode", shakecode}, {"accountId", accountId}},
      QVariantMap(), sign, std::move(result));
}

void HomeADAPI::queryAdvTypeWithAppid(const QString& appid, const QString& areaid,
                                      JsonResultBlock result) {
  // Takes no sign argument at all and always sends the empty sign; areaid goes in the second map.
  ApiRequest::sendJson(kQueryAdvType, QVariantMap{{"appid", appid}},
                       QVariantMap{{"areaid", areaid}}, kEmptySign, std::move(result));
}
