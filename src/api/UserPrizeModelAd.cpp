// What the ad detail asks of the prize area: the user's prizes of the ad and
// the comments on it.
#include "api/UserPrizeAPI.h"
#include "api/UserPrizeModel.h"
#include "core/net/NetSession.h"

namespace {
// Turns a null QString into an empty, non-null one; an empty but non-null text is returned as it
// is. Only the two parent ids pass through this; atUserId and the content go out as given.
QString orEmpty(const QString& text) {
  return text.isNull() ? QString("") : text;
}
}  // namespace

void UserPrizeModel::queryUnExchangePrizeByUserWithAdvid(const QString& advid,
                                                         TypedResultBlock<QStringList> result) {
  UserPrizeAPI::shareAPI().queryUnExchangePrizeByUserWithAccountId(
      NetSession::currentAccountId(), advid, kAppId, NetSession::currentSign(),
      [result = std::move(result)](const std::optional<QVariantMap>& json, const QString& msg,
                                   bool ok) {
        if (!result) return;
        if (!ok || !json || !ApiReply::passes(ReplyCheck::StatusZero, *json))
          return result({}, msg, ResultStatus::Failed);
        QStringList ids;
        // A "data" that is not a list converts to an empty list, which gives no ids with Ok. Items
        // without "prizeid" are dropped, not kept as blanks.
        for (const QVariant& item : json->value(QStringLiteral("data")).toList()) {
          const QString id = item.toMap().value(QStringLiteral("prizeid")).toString();
          if (!id.isEmpty()) ids.append(id);
        }
        result(ids, kDataSuccessText, ResultStatus::Ok);
      });
}

void UserPrizeModel::queryCommentListWithAdvid(const QString& advid, const QString& pageindex,
                                               const QString& pageSize,
                                               TypedResultBlock<AdCommentPage> result) {
  // No account id is sent for the comment list, only the sign. An empty index or size falls back
  // to "0" or "100".
  UserPrizeAPI::shareAPI().queryCommentListWithAdvid(
      advid, pageindex.isEmpty() ? QStringLiteral("0") : pageindex,
      pageSize.isEmpty() ? QStringLiteral("100") : pageSize, kAppId, NetSession::currentSign(),
      [result = std::move(result)](const std::optional<QVariantMap>& json, const QString& msg,
                                   bool ok) {
        if (!result) return;
        // Only a missing reply fails; "status" is never read, and AdCommentPage::fromReply gets
        // any dictionary.
        if (!ok || !json) return result({}, msg, ResultStatus::Failed);
        result(AdCommentPage::fromReply(*json), kDataSuccessText, ResultStatus::Ok);
      });
}

void UserPrizeModel::addCommentWithAdvid(const QString& advid, const QString& atUserId,
                                         const QString& commentsParentId,
                                         const QString& commentSuperParentId,
                                         const QString& commentsContent,
                                         TypedResultBlock<bool> result) {
  UserPrizeAPI::shareAPI().addCommentWithAccountId(
      NetSession::currentAccountId(), advid, kAppId, atUserId, orEmpty(commentsParentId),
      orEmpty(commentSuperParentId), commentsContent, NetSession::currentSign(),
      [result = std::move(result)](const std::optional<QVariantMap>& json, const QString& msg,
                                   bool ok) {
        if (!result) return;
        // Without a reply the first value is false, which tells the caller the comment module
        // never answered.
        if (!ok || !json) return result(false, msg, ResultStatus::Failed);
        // A missing "message" gives empty text in both the accepted and the refused case.
        const QString message = json->value(QStringLiteral("message")).toString();
        // Only a "code" other than "SUCCESS" refuses; a reply without one is accepted.
        const bool refused =
            json->contains(QStringLiteral("code")) &&
            json->value(QStringLiteral("code")).toString() != QStringLiteral("SUCCESS");
        result(true, message, refused ? ResultStatus::Failed : ResultStatus::Ok);
      });
}
