/*
 * Turns each prize-area call into one ApiRequest::send with the endpoint constant, a QVariantMap
 * that starts from accountId and appid, a list of further name/value pairs, the sign and the
 * caller's block. The map also carries exchangeid when the call acts on one prize. Endpoints are
 * built from an area, a module and an action path; all but the trade list and the two comment
 * endpoints share the prizes module. Three list calls wrap the block in ApiReply::passingOnly with
 * ReplyCheck::StatusZero, and the rest hand it on unchanged. No method keeps state, so the calls
 * need no order.
 */
#include "api/UserPrizeAPI.h"

#include "core/model/FLClient.h"

namespace {

// Area of every prize endpoint, the trade list included; the comment endpoints name an area of
// their own.
constexpr char kArea[] = "prizes";
// Module of every prize endpoint except the trade list, which sits under a separate module.
constexpr char kModule[] = "wlp/mouserprize_618";

// Base of the map for every prize call; the comment calls build their maps without it, and the
// comment list sends no accountId at all.
QVariantMap userValues(const QString& accountId, const QString& appid) {
  return {{QStringLiteral("accountId"), accountId}, {QStringLiteral("appid"), appid}};
}

// Adds the prize's exchangeid to the base map, so ("a1", "app", "e9") gives {accountId: a1, appid:
// app, exchangeid: e9}. Every call that acts on one exchanged prize starts from this.
QVariantMap withExchangeid(const QString& accountId, const QString& appid,
                           const QString& exchangeid) {
  QVariantMap values = userValues(accountId, appid);
  values.insert(QStringLiteral("exchangeid"), exchangeid);
  return values;
}

}  // namespace

// These are namespace-scope statics defined here, so code that runs during another file's static
// initialization must not read them: C++ leaves the order between files unspecified.
const ApiEndpoint UserPrizeAPI::kQueryUnExchangePrize{kArea, kModule, "queryUnExchangePrize.do"};
const ApiEndpoint UserPrizeAPI::kQueryPrizeAccount{kArea, kModule, "queryPrizeAccount.do"};
const ApiEndpoint UserPrizeAPI::kQueryExpiredExchangePrize{kArea, kModule,
                                                           "queryExpiredExchangePrize.do"};
// Keeps the prizes area but uses its own module, so a change to kModule leaves this endpoint
// untouched.
const ApiEndpoint UserPrizeAPI::kQueryTradeList{kArea, "wlp/modeal_618", "queryPrizeList.do"};
const ApiEndpoint UserPrizeAPI::kQueryPrizehint{kArea, kModule, "queryPrizehint.do"};
const ApiEndpoint UserPrizeAPI::kQueryPrizeDetail2{kArea, kModule, "queryPrizeDetail2.do"};
const ApiEndpoint UserPrizeAPI::kPrizeNotPayDetail{kArea, kModule, "prizeNotPayDetail.do"};
const ApiEndpoint UserPrizeAPI::kQueryPrizeType{kArea, kModule, "queryPrizeType.do"};
const ApiEndpoint UserPrizeAPI::kQueryAccountUnExchangePrize{kArea, kModule,
                                                             "queryAccountUnExchangePrize.do"};
const ApiEndpoint UserPrizeAPI::kQueryUnExchangePrizeByUser{kArea, kModule,
                                                            "queryUnExchangePrizeByUser.do"};
const ApiEndpoint UserPrizeAPI::kExchangeForExpress{kArea, kModule, "exchangeForExpress.do"};
const ApiEndpoint UserPrizeAPI::kExchangeForSite{kArea, kModule, "exchangeForSite.do"};
const ApiEndpoint UserPrizeAPI::kExchangeForTopUp{kArea, kModule, "exchangeForTopUp.do"};
const ApiEndpoint UserPrizeAPI::kExchangeForOnline{kArea, kModule, "exchangeForOnline.do"};
const ApiEndpoint UserPrizeAPI::kExchangeForLottery{kArea, kModule, "exchangeForLottery.do"};
const ApiEndpoint UserPrizeAPI::kExchangeForTransfer{kArea, kModule, "exchangeForTransfer.do"};
const ApiEndpoint UserPrizeAPI::kCreatePrizeOrder{kArea, kModule, "createPrizeOrder.do"};
const ApiEndpoint UserPrizeAPI::kMoneyBuyPrize{kArea, kModule, "moneyBuyPrize.do"};
const ApiEndpoint UserPrizeAPI::kSellPrize{kArea, kModule, "sellPrize.do"};
const ApiEndpoint UserPrizeAPI::kCancelSellPrize{kArea, kModule, "cancelSellPrize.do"};
const ApiEndpoint UserPrizeAPI::kDeletePrize{kArea, kModule, "deletePrize.do"};
// The only endpoint given HttpMethod::Get explicitly; every other one, the comment add included,
// takes ApiEndpoint's default.
const ApiEndpoint UserPrizeAPI::kCommentList{"comments", "wlp/comment_618", "list.do",
                                             HttpMethod::Get};
const ApiEndpoint UserPrizeAPI::kCommentAdd{"comments", "wlp/comment_618", "add.do"};

// A function-local static is built on the first call, and C++ runs that construction once even
// when threads race; with the constructor private, this is the only instance.
UserPrizeAPI& UserPrizeAPI::shareAPI() {
  static UserPrizeAPI api;
  return api;
}

// The page goes among the extra pairs as "currpage", not into the map, and the block gets the
// reply with no status check added here.
void UserPrizeAPI::queryUnExchangePrizeWithAccountID(const QString& accountId, const QString& appid,
                                                     const QString& currpage, const QString& sign,
                                                     APIResultBlock result) {
  ApiRequest::send(kQueryUnExchangePrize, userValues(accountId, appid), {{"currpage", currpage}},
                   sign, std::move(result));
}

// The filter type joins the map while the page goes with the pairs as "currpage"; the StatusZero
// wrapping is what gives this call its own status check.
void UserPrizeAPI::getOthersPrizePoolWithType(const QString& type, const QString& accountId,
                                              const QString& appid, const QString& currentPage,
                                              const QString& sign, APIResultBlock result) {
  QVariantMap encrypted = userValues(accountId, appid);
  encrypted.insert(QStringLiteral("type"), type);
  ApiRequest::send(kQueryPrizeAccount, encrypted, {{"currpage", currentPage}}, sign,
                   ApiReply::passingOnly(ReplyCheck::StatusZero, std::move(result)));
}

// Same shape as the unexchanged list, with only the endpoint changed and no status check added.
void UserPrizeAPI::queryOutTimePrizeWithAccountID(const QString& accountId, const QString& appid,
                                                  const QString& currpage, const QString& sign,
                                                  APIResultBlock result) {
  ApiRequest::send(kQueryExpiredExchangePrize, userValues(accountId, appid),
                   {{"currpage", currpage}}, sign, std::move(result));
}

// Unlike the other lists, the page key here is "pages" and "priceOrder" is fixed at "1", both
// among the pairs, while the fixed type sits in the map.
void UserPrizeAPI::getUserTradeList(const QString& accountId, const QString& appid,
                                    const QString& currentPage, const QString& sign,
                                    APIResultBlock result) {
  QVariantMap encrypted = userValues(accountId, appid);
  encrypted.insert(QStringLiteral("type"), QStringLiteral("2"));
  ApiRequest::send(kQueryTradeList, encrypted, {{"pages", currentPage}, {"priceOrder", "1"}}, sign,
                   ApiReply::passingOnly(ReplyCheck::StatusZero, std::move(result)));
}

// Sends the base map with no extra pairs; the status check comes from the passingOnly wrapping.
void UserPrizeAPI::getQueryPrizesTips(const QString& accountId, const QString& appid,
                                      const QString& sign, APIResultBlock result) {
  ApiRequest::send(kQueryPrizehint, userValues(accountId, appid), {}, sign,
                   ApiReply::passingOnly(ReplyCheck::StatusZero, std::move(result)));
}

// The caller's version is sent as given here, whereas the prize-type query sends the running app's
// version.
void UserPrizeAPI::queryPrizeDetail2WithAccountId(const QString& accountId,
                                                  const QString& exchangeid, const QString& version,
                                                  const QString& appid, const QString& sign,
                                                  APIResultBlock result) {
  ApiRequest::send(kQueryPrizeDetail2, withExchangeid(accountId, appid, exchangeid),
                   {{"version", version}}, sign, std::move(result));
}

// Keyed by payid in the map rather than by exchangeid.
void UserPrizeAPI::prizeNotPayDetailWithAccountId(const QString& accountId, const QString& payid,
                                                  const QString& appid, const QString& sign,
                                                  APIResultBlock result) {
  QVariantMap encrypted = userValues(accountId, appid);
  encrypted.insert(QStringLiteral("payid"), payid);
  ApiRequest::send(kPrizeNotPayDetail, encrypted, {}, sign, std::move(result));
}

// FLClient::getAppVersion() is read on each call, so the version sent follows the running app.
void UserPrizeAPI::queryPrizeTypeWithAccountId(const QString& accountId, const QString& exchangeid,
                                               const QString& version, const QString& appid,
                                               const QString& sign, APIResultBlock result) {
  Q_UNUSED(version);
  ApiRequest::send(kQueryPrizeType, withExchangeid(accountId, appid, exchangeid),
                   {{"version", FLClient::getAppVersion()}}, sign, std::move(result));
}

// prizeid goes among the pairs, not into the map, and no exchangeid is sent.
void UserPrizeAPI::queryAccountUnExchangePrizeWithAccountId(const QString& accountId,
                                                            const QString& prizeid,
                                                            const QString& appid,
                                                            const QString& sign,
                                                            APIResultBlock result) {
  ApiRequest::send(kQueryAccountUnExchangePrize, userValues(accountId, appid),
                   {{"prizeid", prizeid}}, sign, std::move(result));
}

// advid travels among the pairs here, while the comment calls put it in their map under the key
// "advId".
void UserPrizeAPI::queryUnExchangePrizeByUserWithAccountId(const QString& accountId,
                                                           const QString& advid,
                                                           const QString& appid,
                                                           const QString& sign,
                                                           APIResultBlock result) {
  ApiRequest::send(kQueryUnExchangePrizeByUser, userValues(accountId, appid), {{"advid", advid}},
                   sign, std::move(result));
}

// The delivery details are extra pairs, while the transfer call puts linkman in the map; moving a
// key between the two sets changes the request.
void UserPrizeAPI::exchangeForExpressWithAccountId(const QString& accountId,
                                                   const QString& exchangeid, const QString& msisdn,
                                                   const QString& linkman, const QString& address,
                                                   const QString& appid, const QString& sign,
                                                   APIResultBlock result) {
  ApiRequest::send(kExchangeForExpress, withExchangeid(accountId, appid, exchangeid),
                   {{"msisdn", msisdn}, {"linkman", linkman}, {"address", address}}, sign,
                   std::move(result));
}

// shopcode is added to the map, not sent as a pair.
void UserPrizeAPI::exchangeForSiteWithAccountId(const QString& accountId, const QString& exchangeid,
                                                const QString& shopcode, const QString& appid,
                                                const QString& sign, APIResultBlock result) {
  QVariantMap encrypted = withExchangeid(accountId, appid, exchangeid);
  encrypted.insert(QStringLiteral("shopcode"), shopcode);
  ApiRequest::send(kExchangeForSite, encrypted, {}, sign, std::move(result));
}

// The remark is the only extra pair.
void UserPrizeAPI::exchangeForTopUpWithAccountId(const QString& accountId,
                                                 const QString& exchangeid, const QString& remark,
                                                 const QString& appid, const QString& sign,
                                                 APIResultBlock result) {
  ApiRequest::send(kExchangeForTopUp, withExchangeid(accountId, appid, exchangeid),
                   {{"remark", remark}}, sign, std::move(result));
}

// Sends nothing beyond the prize's map.
void UserPrizeAPI::exchangeForOnlineWithAccountId(const QString& accountId,
                                                  const QString& exchangeid, const QString& appid,
                                                  const QString& sign, APIResultBlock result) {
  ApiRequest::send(kExchangeForOnline, withExchangeid(accountId, appid, exchangeid), {}, sign,
                   std::move(result));
}

// ball is sent as a pair, as given.
void UserPrizeAPI::exchangeForLotteryWithAccountId(const QString& accountId,
                                                   const QString& exchangeid, const QString& ball,
                                                   const QString& appid, const QString& sign,
                                                   APIResultBlock result) {
  ApiRequest::send(kExchangeForLottery, withExchangeid(accountId, appid, exchangeid),
                   {{"ball", ball}}, sign, std::move(result));
}

// All four payee fields are added to the map on top of accountId, appid and exchangeid, and no
// extra pairs are sent.
void UserPrizeAPI::exchangeForTransferWithAccountId(const QString& accountId,
                                                    const QString& exchangeid,
                                                    const QString& linkman, const QString& bankno,
                                                    const QString& bankname,
                                                    const QString& bankbranch, const QString& appid,
                                                    const QString& sign, APIResultBlock result) {
  QVariantMap encrypted = withExchangeid(accountId, appid, exchangeid);
  encrypted.insert(QStringLiteral("linkman"), linkman);
  encrypted.insert(QStringLiteral("bankno"), bankno);
  encrypted.insert(QStringLiteral("bankname"), bankname);
  encrypted.insert(QStringLiteral("bankbranch"), bankbranch);
  ApiRequest::send(kExchangeForTransfer, encrypted, {}, sign, std::move(result));
}

// payid goes into the map, as in the detail call keyed by payid, and isreduce goes among the
// pairs.
void UserPrizeAPI::createPrizeOrderWithAccountId(const QString& accountId, const QString& payid,
                                                 const QString& isreduce, const QString& appid,
                                                 const QString& sign, APIResultBlock result) {
  QVariantMap encrypted = userValues(accountId, appid);
  encrypted.insert(QStringLiteral("payid"), payid);
  ApiRequest::send(kCreatePrizeOrder, encrypted, {{"isreduce", isreduce}}, sign, std::move(result));
}

// exchangeid sits in the map; isreduce and the delivery fields are pairs, which is the express
// exchange's placement with isreduce added.
void UserPrizeAPI::moneyBuyPrizeWithAccountId(const QString& accountId, const QString& exchangeid,
                                              const QString& isreduce, const QString& msisdn,
                                              const QString& linkman, const QString& address,
                                              const QString& appid, const QString& sign,
                                              APIResultBlock result) {
  ApiRequest::send(
      kMoneyBuyPrize, withExchangeid(accountId, appid, exchangeid),
      {{"isreduce", isreduce}, {"msisdn", msisdn}, {"linkman", linkman}, {"address", address}},
      sign, std::move(result));
}

// points is passed through as text, exactly as the caller gives it.
void UserPrizeAPI::sellPrizeWithAccountId(const QString& accountId, const QString& exchangeid,
                                          const QString& points, const QString& appid,
                                          const QString& sign, APIResultBlock result) {
  ApiRequest::send(kSellPrize, withExchangeid(accountId, appid, exchangeid), {{"points", points}},
                   sign, std::move(result));
}

// Cancel and delete differ only in endpoint: each sends the prize's map and no pairs.
void UserPrizeAPI::cancelSellPrizeWithAccountId(const QString& accountId, const QString& exchangeid,
                                                const QString& appid, const QString& sign,
                                                APIResultBlock result) {
  ApiRequest::send(kCancelSellPrize, withExchangeid(accountId, appid, exchangeid), {}, sign,
                   std::move(result));
}

void UserPrizeAPI::deletePrizeWithAccountId(const QString& accountId, const QString& exchangeid,
                                            const QString& appid, const QString& sign,
                                            APIResultBlock result) {
  ApiRequest::send(kDeletePrize, withExchangeid(accountId, appid, exchangeid), {}, sign,
                   std::move(result));
}

// Sends no accountId; advid goes into the map under "advId", and appid moves among the pairs, the
// reverse of the prize calls.
void UserPrizeAPI::queryCommentListWithAdvid(const QString& advid, const QString& pageindex,
                                             const QString& pageSize, const QString& appid,
                                             const QString& sign, APIResultBlock result) {
  Q_UNUSED(sign);  // the list is read with the empty sign in its token
  ApiRequest::send(kCommentList, QVariantMap{{"advId", advid}},
                   {{"pageindex", pageindex}, {"pageSize", pageSize}, {"appid", appid}},
                   QString(""), std::move(result));
}

// advId and accountId form the map, and appid and the comment fields are pairs. The test is isNull
// rather than isEmpty, so only a default-constructed atUserId is swapped for QString(""), and an
// empty non-null one passes unchanged. The parent ids are sent as given.
void UserPrizeAPI::addCommentWithAccountId(const QString& accountId, const QString& advid,
                                           const QString& appid, const QString& atUserId,
                                           const QString& commentsParentId,
                                           const QString& commentSuperParentId,
                                           const QString& commentsContent, const QString& sign,
                                           APIResultBlock result) {
  ApiRequest::send(kCommentAdd, QVariantMap{{"advId", advid}, {"accountId", accountId}},
                   {{"appid", appid},
                    {"atUserId", atUserId.isNull() ? QString("") : atUserId},
                    {"commentsParentId", commentsParentId},
                    {"commentSuperParentId", commentSuperParentId},
                    {"commentsContent", commentsContent}},
                   sign, std::move(result));
}
