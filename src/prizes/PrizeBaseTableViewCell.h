#pragma once

#include <QSizeF>

#include "platform/ui/TableView.h"

class Label;
class View;

// The base of the prize detail cells: a fill by the prize record and a row
// height worked out before any cell exists (a fixed base plus the height the
// main text needs beyond its box).
class PrizeBaseTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  explicit PrizeBaseTableViewCell(const QString& identifier);

  // The extra height the text needs in the system font of `fontSize` at
  // size.width(), beyond size.height(); 0 for an empty text or one that fits.
  static double hightChangedByText(const QString& text, const QSizeF& size, int fontSize);

 protected:
  // A rounded white card inside the cell, 10 points in from each side.
  View* addCard(double radius);
  Label* addLabel(View* parent, const QRectF& frame, double fontSize, int lines = 0);
};
