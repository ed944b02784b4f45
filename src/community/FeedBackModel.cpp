/*
 * Sends feedback through two endpoints and adapts their data callback to FeedResult. A reply with
 * data becomes (empty message, true); one without data becomes (server message, false). The
 * signed-in call sends the account id, the app id and the user's signature. The guest call sends
 * only the app id, with an empty signature.
 */
#include "community/FeedBackModel.h"

#include "core/model/UserInfoItem.h"
#include "core/net/ApiEndpoint.h"

namespace {

const ApiEndpoint kSaveFeedback{"feedback", "wlp/moother_618", "saveFeedback.do"};
const ApiEndpoint kSaveFeedbackForUnLogin{"feedback", "wlp/moother_618",
                                          "saveFeedbackForUnLogin.do"};

// The result is moved into the lambda, so each adapter owns its callback.
APIDataBlock toResult(FeedBackModel::FeedResult result) {
  return [result = std::move(result)](const std::optional<QVariantMap>& data, const QString& msg) {
    // A null result block drops the reply.
    if (!result) return;
    if (data)
      result(QString(), true);
    else
      result(msg, false);
  };
}

}  // namespace

void FeedBackModel::feedbackWithLogin(const QString& note, FeedResult result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  ApiRequest::sendForData(kSaveFeedback,
                          QVariantMap{{"accountId", user.accountId()}, {"appid", kAppId}},
                          QVariantMap{{"note", note}}, user.sign(), toResult(std::move(result)));
}

void FeedBackModel::feedbackWithEmail(const QString& note, const QString& email,
                                      FeedResult result) {
  ApiRequest::sendForData(kSaveFeedbackForUnLogin, QVariantMap{{"appid", kAppId}},
                          QVariantMap{{"email", email}, {"note", note}}, QStringLiteral(""),
                          toResult(std::move(result)));
}
