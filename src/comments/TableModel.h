#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// One comment on an ad, as one item of the comment list's page delivers it:
// its author ("sendUserMap"), its text and the raw dictionaries of its
// replies. A JSON null stays distinguishable (an empty optional) where the
// screens test for it.
class TableModel {
 public:
  TableModel() = default;
  explicit TableModel(const QVariantMap& dict);
  static TableModel dataWithDict(const QVariantMap& dict) { return TableModel(dict); }

  QString icon;                  // "sendUserMap" / "headImg"
  std::optional<QString> name;   // "sendUserMap" / "nickname"; empty when null
  QString phone;                 // "sendUserMap" / "phone"
  QString text;                  // "commentsContent"
  QVariantList commentList;      // "commentsList": the replies as sent
  QString userId;                // the author's user id
  QString commentsId;            // the comment's own id
  QString commentSuperParentId;  // "commentsParentId"; a null id reads as ""

  // The name a cell shows and the layout measures: the nickname, or the
  // phone when the nickname is null.
  QString shownName() const { return name ? *name : phone; }
};

// Reads a JSON value as text: strings as they are, numbers in decimal, null
// or a missing value as an empty optional.
std::optional<QString> commentTextOrNull(const QVariant& value);
