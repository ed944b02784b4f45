#pragma once

#include <QColor>

// The colours of the card check, the bank list and the card form.
namespace VXCardColors {
inline QColor background() {
  return QColor(0xf3, 0xf3, 0xf3);
}
inline QColor nextGreen() {
  return QColor(0x52, 0xb8, 0x54);
}  // the next buttons and the debit legend
inline QColor creditBlue() {
  return QColor(0x00, 0x8a, 0xc1);
}
inline QColor legendText() {
  return QColor(0x48, 0x48, 0x48);
}
inline QColor limitGray() {
  return QColor(0xa9, 0xa9, 0xa9);
}
inline QColor tipGray() {
  return QColor(0x88, 0x88, 0x88);
}
inline QColor errorRed() {
  return QColor(0xee, 0x47, 0x50);
}
inline QColor linkBlue() {
  return QColor(0x1f, 0x6f, 0xc5);
}
inline QColor separator() {
  return QColor(0xe0, 0xe0, 0xe0);
}
}  // namespace VXCardColors
