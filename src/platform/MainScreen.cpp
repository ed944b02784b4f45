#include "platform/MainScreen.h"

namespace {
// The phone window's default size (AppLauncher).
QSizeF g_bounds(375, 667);
}  // namespace

namespace MainScreen {

QSizeF bounds() {
  return g_bounds;
}

void setBounds(const QSizeF& size) {
  g_bounds = size;
}

}  // namespace MainScreen
