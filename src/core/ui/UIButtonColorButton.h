#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class Button;

// A flat button in one call: frame, rounded corners, a background colour and
// a title in its colour and font.
namespace UIButtonColorButton {

Button* buttonWith(const QRectF& frame, double radius, const QColor& color, const QString& title,
                   const QColor& titleColor, const QFont& font);

}  // namespace UIButtonColorButton
