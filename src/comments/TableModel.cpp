/*
 * Turns server dictionaries into a comment and its replies. Fields that may be missing or null are
 * kept as optionals, so callers can tell absent values from empty ones.
 */
#include "comments/TableModel.h"

#include "comments/ReplyModel.h"

std::optional<QString> commentTextOrNull(const QVariant& value) {
  // A missing value and a null value both give nullopt. Any other value is converted with
  // toString.
  if (!value.isValid() || value.isNull()) return std::nullopt;
  return value.toString();
}

TableModel::TableModel(const QVariantMap& dict) {
  const QVariantMap user = dict.value(QStringLiteral("sendUserMap")).toMap();
  icon = user.value(QStringLiteral("headImg")).toString();
  name = commentTextOrNull(user.value(QStringLiteral("nickname")));
  phone = user.value(QStringLiteral("phone")).toString();
  text = dict.value(QStringLiteral("commentsContent")).toString();
  commentList = dict.value(QStringLiteral("commentsList")).toList();
  userId = dict.value(QStringLiteral("userId")).toString();
  commentsId = dict.value(QStringLiteral("commentsId")).toString();
  // A null parent goes out as the empty text, never as a word for null.
  commentSuperParentId =
      commentTextOrNull(dict.value(QStringLiteral("commentsParentId"))).value_or(QString());
}

ReplyModel::ReplyModel(const QVariantMap& dict) {
  // The sender and target maps are optional. When one is missing or null, its names and phone stay
  // unset.
  const QVariant sender = dict.value(QStringLiteral("sendUserMap"));
  if (sender.isValid() && !sender.isNull()) {
    const QVariantMap m = sender.toMap();
    nickName = commentTextOrNull(m.value(QStringLiteral("nickname")));
    phone = commentTextOrNull(m.value(QStringLiteral("phone")));
  }
  const QVariant at = dict.value(QStringLiteral("atUserMap"));
  if (at.isValid() && !at.isNull()) {
    const QVariantMap m = at.toMap();
    atNickName = commentTextOrNull(m.value(QStringLiteral("nickname")));
    atPhone = commentTextOrNull(m.value(QStringLiteral("phone")));
  }
  // The reply kind comes from commentsType. With no key the kind is Other, and a null value gives
  // User. The string "GF" gives Official, and any other string gives Other. For example,
  // {"commentsType": null} is a user reply.
  const QVariant type = dict.value(QStringLiteral("commentsType"));
  if (!dict.contains(QStringLiteral("commentsType"))) {
    kind = Kind::Other;
  } else if (type.isNull()) {
    kind = Kind::User;
  } else {
    commentsType = type.toString();
    kind = commentsType == QStringLiteral("GF") ? Kind::Official : Kind::Other;
  }
  commentsContent = dict.value(QStringLiteral("commentsContent")).toString();
}
