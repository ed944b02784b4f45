#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

#include "comments/CommentFrame.h"
#include "comments/TableModel.h"

// The layout of one comment's cell, computed once when the comment is set so
// that the row height is known before the table asks for rows. Widths follow
// the main screen's width at the time of the call.
class TableFrame {
 public:
  TableFrame() = default;
  explicit TableFrame(const TableModel& model) { setTableModel(model); }

  const TableModel& tableModel() const { return m_model; }
  // Keeps the comment and lays it out from scratch.
  void setTableModel(const TableModel& model);

  QRectF iconF, nameF, btnF, introF, personF, gfF;
  // One per reply that got a frame, in reply order (replies of an unknown
  // type get none).
  QList<CommentFrame> comFrames;
  // What was laid out last: 2 nothing yet, 1 a user's reply, 0 an official one.
  int commentState = 2;
  double cellHeight = 0;

  // The size of `text` in the system font of `fontSize` within `maxSize`
  // (0 for a side means unbounded), wrapping on whole lines.
  static QSizeF sizeWithString(const QString& text, double fontSize, const QSizeF& maxSize);

 private:
  TableModel m_model;
};
