/*
 * Turns the comment module's reply into plain values: a page holds comments and each comment holds
 * its replies, each level built by its own fromItem. JSON nulls are kept apart from missing or
 * empty text through textOrNull, so the screens can fall back from a null nickname to the phone.
 */
#include "api/AdCommentRecords.h"

#include <QVariantList>

namespace {

// A JSON value as text: strings as they are, numbers in decimal, null or a
// missing value as an empty optional.
std::optional<QString> textOrNull(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  return value.toString();
}

}  // namespace

AdCommentReply AdCommentReply::fromItem(const QVariantMap& item) {
  AdCommentReply reply;
  const QVariant sender = item.value(QStringLiteral("sendUserMap"));
  // A missing or null sender leaves both nickName and phone unset.
  if (sender.isValid() && !sender.isNull()) {
    const QVariantMap m = sender.toMap();
    reply.nickName = textOrNull(m.value(QStringLiteral("nickname")));
    reply.phone = textOrNull(m.value(QStringLiteral("phone")));
  }
  const QVariant at = item.value(QStringLiteral("atUserMap"));
  if (at.isValid() && !at.isNull()) {
    const QVariantMap m = at.toMap();
    reply.atNickName = textOrNull(m.value(QStringLiteral("nickname")));
    reply.atPhone = textOrNull(m.value(QStringLiteral("phone")));
  }
  const QVariant type = item.value(QStringLiteral("commentsType"));
  // The kind hinges on presence: a missing key is Other, a present null is User, and only the text
  // "GF" is Official; any other text, such as "A", is kept in commentsType yet counts as Other.
  if (!item.contains(QStringLiteral("commentsType"))) {
    reply.kind = Kind::Other;
  } else if (type.isNull()) {
    reply.kind = Kind::User;
  } else {
    reply.commentsType = type.toString();
    reply.kind = reply.commentsType == QStringLiteral("GF") ? Kind::Official : Kind::Other;
  }
  reply.commentsContent = item.value(QStringLiteral("commentsContent")).toString();
  return reply;
}

AdComment AdComment::fromItem(const QVariantMap& item) {
  AdComment comment;
  // A missing or non-dictionary sender reads as an empty map, so icon and phone become empty text
  // and the name stays unset.
  const QVariantMap user = item.value(QStringLiteral("sendUserMap")).toMap();
  comment.icon = user.value(QStringLiteral("headImg")).toString();
  comment.name = textOrNull(user.value(QStringLiteral("nickname")));
  comment.phone = user.value(QStringLiteral("phone")).toString();
  comment.text = item.value(QStringLiteral("commentsContent")).toString();
  const QVariant replies = item.value(QStringLiteral("commentsList"));
  // Replies are read only when commentsList is a list; every element is kept, and an element that
  // is not a dictionary gives an empty reply of kind Other.
  if (replies.typeId() == QMetaType::QVariantList)
    for (const QVariant& reply : replies.toList())
      comment.replies.append(AdCommentReply::fromItem(reply.toMap()));
  comment.userId = item.value(QStringLiteral("userId")).toString();
  comment.commentsId = item.value(QStringLiteral("commentsId")).toString();
  // A null parent goes out as the empty text, never as a word for null.
  comment.commentSuperParentId =
      textOrNull(item.value(QStringLiteral("commentsParentId"))).value_or(QString());
  return comment;
}

AdCommentPage AdCommentPage::fromReply(const QVariantMap& reply) {
  AdCommentPage page;
  const QVariantMap result = reply.value(QStringLiteral("result")).toMap();
  // pageCount is read even when the content is unusable, so the page count is still known.
  page.pageCount = result.value(QStringLiteral("pageCount")).toInt();
  const QVariant content = result.value(QStringLiteral("pageContent"));
  // Only a list holds comments: a text would otherwise read as one comment
  // per character.
  if (content.typeId() != QMetaType::QVariantList) return page;
  for (const QVariant& item : content.toList())
    page.comments.append(AdComment::fromItem(item.toMap()));
  return page;
}
