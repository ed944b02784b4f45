#pragma once

#include <QString>

#include "comments/TableModel.h"

// What a comment cell tells its screen: the user tapped a name (the author's,
// a reply's sender, or the reply button) of that comment.
class cellDelegate {
 public:
  virtual ~cellDelegate() = default;
  virtual void relpyName(const QString& name, const TableModel& model) = 0;
};
