#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Insets in points, in the order the screens give them: top, left, bottom, right.
struct EdgeInsets {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;
  bool isZero() const { return top == 0 && left == 0 && bottom == 0 && right == 0; }
  bool operator==(const EdgeInsets&) const = default;
};

inline QRectF insetRect(const QRectF& r, const EdgeInsets& i) {
  return r.adjusted(i.left, i.top, -i.right, -i.bottom);
}
