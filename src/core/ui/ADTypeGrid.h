#pragma once

#include <QRectF>

// The grid of ad-type buttons shared by the home chooser and the profile's
// favourite types: three buttons of 80 x 30 points per row, rows 50 apart.
namespace ADTypeGrid {
constexpr int kPerRow = 3;
constexpr double kRowHeight = 50;
constexpr double kButtonWidth = 80;
constexpr double kButtonHeight = 30;

// The k-th button's frame in a grid `width` wide, with equal gaps of
// (width - 240) / 4 around the three buttons of a row.
QRectF buttonFrame(int k, double width);
// The grid's content height for n types: the rows' height when it exceeds
// the current content height, else the view's height.
double contentHeight(int n, double currentHeight, double viewHeight);
}  // namespace ADTypeGrid
