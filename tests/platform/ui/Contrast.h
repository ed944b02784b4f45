#pragma once

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cmath>

// Whether what a user reads stands out from what it is drawn on, measured as
// the web's accessibility guidelines do: the contrast ratio of two colours'
// relative luminances, 1 (none) to 21 (black on white). Body text wants 4.5,
// large text and pictograms 3.
namespace Contrast {

inline double luminance(const QColor& colour) {
  auto channel = [](double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}

inline double ratio(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast a thing drawn on a place shows: `with` and `without`
// are pictures of the same place with the thing shown and hidden; each pixel
// the thing changed is compared with what lies under it. The cores of a text's
// strokes give its colour against its background.
inline double strongest(const QImage& with, const QImage& without) {
  double best = 1;
  const QImage a = with.convertToFormat(QImage::Format_RGB32);
  const QImage b = without.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x)
      if (a.pixel(x, y) != b.pixel(x, y))
        best = std::max(best, ratio(QColor(a.pixel(x, y)), QColor(b.pixel(x, y))));
  return best;
}

}  // namespace Contrast
