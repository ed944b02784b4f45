#pragma once

#include <QColor>
#include <QString>

// Colours from hex text, the fixed palette and the theme colour (kept under
// "DefineGlobalColor" in the user defaults; "df4038" when unset or empty).
namespace UIColorHexBinary {

QColor colorWithHexBinary(const QString& hex);
QColor defineGlobalColor();
// Stores the text as the theme colour, posts
// kFLNotificationForDefineGlobalColorChanged and returns the colour.
QColor updateDefineGlobalColor(const QString& hex);

QColor backgroundLightGrayColor();
QColor defineLightGreenColor();
QColor defineGreenColor();
QColor defineLightYellowColor();
QColor defineYellowColor();
QColor defineLightOrangeColor();
QColor defineOrangeColor();
QColor defineLightBrownColor();
QColor defineBrownColor();
QColor defineLightRedColor();
QColor defineRedColor();
QColor defineLightPurpleColor();
QColor definePurpleColor();

}  // namespace UIColorHexBinary
