/*
 * Fixed colours as inline functions, each building a new QColor from red, green and blue bytes on
 * every call. barBlue and linkBlue hold the same values, as do formGray and background, yet they
 * are separate, so changing one leaves its twin as it was.
 */
#pragma once

#include <QColor>

// The plugin's own colours.
namespace VXColors {
inline QColor finishedGreen() {
  return QColor(0x74, 0xce, 0x75);
}  // tag 0, the button
inline QColor processingBlue() {
  return QColor(0x00, 0xb4, 0xcc);
}  // tag 1
inline QColor failedRed() {
  return QColor(0xee, 0x47, 0x50);
}  // other tags
inline QColor messageGray() {
  return QColor(0x52, 0x52, 0x52);
}
inline QColor lineGray() {
  return QColor(0xe4, 0xe4, 0xe4);
}
inline QColor dim() {
  // Black at alpha 128 of 255, about half transparent.
  return QColor(0, 0, 0, 128);
}
inline QColor barBlue() {
  return QColor(0x1f, 0x6f, 0xc5);
}
inline QColor formGray() {
  return QColor(0xf3, 0xf3, 0xf3);
}  // the card screens' background
inline QColor fieldBorder() {
  return QColor(0xd2, 0xd2, 0xd2);
}
inline QColor linkBlue() {
  return QColor(0x1f, 0x6f, 0xc5);
}
inline QColor background() {
  return QColor(0xf3, 0xf3, 0xf3);
}  // the card screens
inline QColor creditBlue() {
  return QColor(0x00, 0x8a, 0xc1);
}  // the credit legend
inline QColor legendText() {
  return QColor(0x48, 0x48, 0x48);
}
inline QColor limitGray() {
  // Also the next button's title colour on the card-number screen while the button is disabled.
  return QColor(0xa9, 0xa9, 0xa9);
}
inline QColor tipGray() {
  return QColor(0x88, 0x88, 0x88);
}
inline QColor separator() {
  return QColor(0xe0, 0xe0, 0xe0);
}
}  // namespace VXColors
