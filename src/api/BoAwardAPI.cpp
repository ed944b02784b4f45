/*
 * Sends the treasure-room requests through ApiRequest, each to its fixed endpoint with the account
 * id, appid, the request's own fields and the caller's sign. The room page, room join and history
 * requests wrap the block in a StatusZero check, while the prize query passes the parsed JSON
 * through unchanged. The room shake sends nothing and fails on a later turn. The class has a
 * single instance, reached through shareAPI.
 */
#include "api/BoAwardAPI.h"

const ApiEndpoint BoAwardAPI::kQueryPrizeRoom{"rooms", "wlp/mobo_618", "queryPrizeRoom2.do"};
const ApiEndpoint BoAwardAPI::kShakeAndGoRoom{"rooms", "wlp/moshake_618", "shakeAndGoRoom.do"};
const ApiEndpoint BoAwardAPI::kQueryBoPrize{"rooms", "wlp/mobo_618", "queryBoPrize.do"};
const ApiEndpoint BoAwardAPI::kQueryHistoryRoom{"rooms", "wlp/mobo_618", "queryHistoryRoom.do"};
const ApiEndpoint BoAwardAPI::kShakeBoPrize{"rooms", "wlp/moshake_618", "shakeBoPrize.do"};

const QString BoAwardAPI::kNotAvailableText = QStringLiteral("暂不支持该操作");

namespace {

// The three values that a room page and a room join share, passed as the first value map of the
// request.
QVariantMap roomValues(const QString& accountId, const QString& appid,
                       const QString& prizemessageid) {
  return {{QStringLiteral("accountId"), accountId},
          {QStringLiteral("appid"), appid},
          {QStringLiteral("prizemessageid"), prizemessageid}};
}

}  // namespace

BoAwardAPI& BoAwardAPI::shareAPI() {
  // A function-local static: it is built on first use, and under C++11 that construction is
  // thread-safe.
  static BoAwardAPI api;
  return api;
}

void BoAwardAPI::getBoAwardRoomWithAccountID(const QString& accountId, const QString& appid,
                                             const QString& prizemessageid, const QString& sign,
                                             const QString& currentPage, APIResultBlock result) {
  // currpage goes in the second map, apart from the room values.
  ApiRequest::send(kQueryPrizeRoom, roomValues(accountId, appid, prizemessageid),
                   {{"currpage", currentPage}}, sign,
                   ApiReply::passingOnly(ReplyCheck::StatusZero, std::move(result)));
}

void BoAwardAPI::getBoAwardShakeGoRoomWithAccountID(const QString& accountId, const QString& appid,
                                                    const QString& prizemessageid,
                                                    const QString& sign, APIResultBlock result) {
  // Both the plain block and its status-checking wrapper are captured; the block is copied rather
  // than moved because the wrapper also needs it.
  ApiRequest::send(
      kShakeAndGoRoom, roomValues(accountId, appid, prizemessageid), {}, sign,
      [result, passing = ApiReply::passingOnly(ReplyCheck::StatusZero, result)](
          const std::optional<QVariantMap>& json, const QString& msg, ResultStatus sent) {
        // A join that went out without an answer may have been made.
        if (sent.is(ResultStatus::Unanswered)) return result(std::nullopt, msg, sent);
        // Every other outcome, whether answered or failed, goes through the StatusZero check.
        passing(json, msg, sent);
      });
}

void BoAwardAPI::queryBoPrizeWithAccountId(const QString& accountId, const QString& currpage,
                                           const QString& imgtype, const QString& appid,
                                           const QString& sign, JsonResultBlock result) {
  // There is no status check here: the JsonResultBlock receives whatever the request layer gives.
  ApiRequest::sendJson(kQueryBoPrize, QVariantMap{{"appid", appid}, {"accountId", accountId}},
                       {{"currpage", currpage}, {"imgtype", imgtype}}, sign, std::move(result));
}

void BoAwardAPI::getBoAwardHistoryWithAccountID(const QString& accountId, const QString& appid,
                                                const QString& sign, const QString& type,
                                                const QString& currpage, APIResultBlock result) {
  // The history request takes no prize message id; type and currpage choose the list and its page.
  ApiRequest::send(kQueryHistoryRoom, QVariantMap{{"accountId", accountId}, {"appid", appid}},
                   {{"type", type}, {"currpage", currpage}}, sign,
                   ApiReply::passingOnly(ReplyCheck::StatusZero, std::move(result)));
}

void BoAwardAPI::getBoAwardShakeWithAccountID(const QString& accountId, const QString& appid,
                                              const QString& prizemessageid, const QString& sign,
                                              APIResultBlock result) {
  // All four arguments are ignored, and only the block is used.
  Q_UNUSED(accountId);
  Q_UNUSED(appid);
  Q_UNUSED(prizemessageid);
  Q_UNUSED(sign);
  // failLater defers the failure, so the block does not run before this call returns.
  BaseAPI::failLater(std::move(result), kNotAvailableText);
}
