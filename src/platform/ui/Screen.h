#pragma once

#include <QRectF>
#include <QSizeF>

// The phone's main screen: 375 x 667 points unless the setting FL_SCREEN_SIZE
// ("320x568") or setMainScreenSize() picks another size. One point is one
// logical pixel of the window.
namespace Screen {

QRectF bounds();
double width();
double height();
double scale();
void setMainScreenSize(const QSizeF& size);

}  // namespace Screen
