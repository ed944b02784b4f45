#include "platform/MainScreen.h"

namespace {
QSizeF& stored() {
  static QSizeF size(320, 568);
  return size;
}
}  // namespace

QSizeF MainScreen::bounds() {
  return stored();
}

void MainScreen::setBounds(const QSizeF& size) {
  if (size.isValid() && !size.isEmpty()) stored() = size;
}
