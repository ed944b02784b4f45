#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// One reply to a comment (an element of the comment's "commentsList").
class ReplyModel {
 public:
  // What the reply is: "commentsType" null is a user's reply, "GF" an
  // official one, anything else (a missing type included) neither.
  enum class Kind { User, Official, Other };

  ReplyModel() = default;
  explicit ReplyModel(const QVariantMap& dict);
  static ReplyModel dataWithDict(const QVariantMap& dict) { return ReplyModel(dict); }

  // Unset when "sendUserMap" is null; the nickname also when it is null.
  std::optional<QString> nickName;
  std::optional<QString> phone;
  // Unset when "atUserMap" is missing or null.
  std::optional<QString> atNickName;
  std::optional<QString> atPhone;
  Kind kind = Kind::Other;
  QString commentsType;  // "GF" for an official reply, else empty
  QString commentsContent;

  // The sender as shown: the nickname, or the phone when it is null.
  QString shownSender() const { return nickName ? *nickName : phone.value_or(QString()); }
  // The target as shown: the nickname, or the phone when it is null.
  QString shownTarget() const { return atNickName ? *atNickName : atPhone.value_or(QString()); }
};
