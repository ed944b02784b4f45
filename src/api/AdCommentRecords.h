#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// The comments on an ad as the comment module's list delivers them. These are
// plain values rather than BaseModel records: a JSON null must stay
// distinguishable from a missing or empty text (a null nickname shows the
// phone instead).

// One reply to a comment (an element of the comment's "commentsList").
struct AdCommentReply {
  // What the reply is: "commentsType" null is a user's reply, "GF" an
  // official one, anything else (a missing type included) neither.
  enum class Kind { User, Official, Other };

  // Unset when "sendUserMap" is null; the nickname also when it is null.
  std::optional<QString> nickName;
  std::optional<QString> phone;
  // Unset when "atUserMap" is missing or null.
  std::optional<QString> atNickName;
  std::optional<QString> atPhone;
  Kind kind = Kind::Other;
  QString commentsType;  // "GF" for an official reply, else empty
  QString commentsContent;

  static AdCommentReply fromItem(const QVariantMap& item);

  // The sender as shown: the nickname, or the phone when it is null.
  QString shownSender() const { return nickName ? *nickName : phone.value_or(QString()); }
  // The target as shown: the nickname, or the phone when it is null.
  QString shownTarget() const { return atNickName ? *atNickName : atPhone.value_or(QString()); }
};

// One comment on an ad: its author ("sendUserMap"), its text and its replies.
struct AdComment {
  QString icon;                   // "sendUserMap" / "headImg"
  std::optional<QString> name;    // "sendUserMap" / "nickname"; empty when null
  QString phone;                  // "sendUserMap" / "phone"
  QString text;                   // "commentsContent"
  QList<AdCommentReply> replies;  // "commentsList", in order, every kind kept
  QString userId;                 // the author's user id
  QString commentsId;             // the comment's own id
  QString commentSuperParentId;   // "commentsParentId"; a null id reads as ""

  static AdComment fromItem(const QVariantMap& item);

  // The name a cell shows and the layout measures: the nickname, or the
  // phone when the nickname is null.
  QString shownName() const { return name ? *name : phone; }
};

// One page of the comment list: "result" / "pageCount" and the comments of
// "result" / "pageContent" (none when it is null or not a list).
struct AdCommentPage {
  int pageCount = 0;
  QList<AdComment> comments;

  static AdCommentPage fromReply(const QVariantMap& reply);
};
