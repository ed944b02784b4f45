/*
 * Places ad-type buttons in rows of kPerRow with equal side gaps and sizes the scrolling content
 * to hold them.
 */
#include "core/ui/ADTypeGrid.h"

#include <cmath>

namespace ADTypeGrid {

QRectF buttonFrame(int k, double width) {
  const int c = k % kPerRow;
  const int r = k / kPerRow;
  // With width 330 the gap is (330 - 240) / 4 = 22.5, so button 4 (column 1, row 1) sits at x = 80
  // + 45 = 125, y = 50.
  const double gap = (width - kPerRow * kButtonWidth) / (kPerRow + 1);
  return QRectF(kButtonWidth * c + gap * (c + 1), kRowHeight * r, kButtonWidth, kButtonHeight);
}

double contentHeight(int n, double currentHeight, double viewHeight) {
  // Seven types need ceil(7 / 3) = 3 rows, so 150 points.
  const double grid = kRowHeight * std::ceil(double(n) / kPerRow);
  return grid > currentHeight ? grid : viewHeight;
}

}  // namespace ADTypeGrid
