#include "platform/MainScreen.h"

#include <QRegularExpression>

namespace {
// The phone window's size: 375 x 667 points, or FL_SCREEN_SIZE ("320x568").
QSizeF& mainBounds() {
  static QSizeF size = [] {
    const QString setting = qEnvironmentVariable("FL_SCREEN_SIZE");
    const auto m = QRegularExpression("^(\\d+)x(\\d+)$").match(setting);
    if (m.hasMatch()) return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    return QSizeF(375, 667);
  }();
  return size;
}
}  // namespace

namespace MainScreen {

QSizeF bounds() {
  return mainBounds();
}

void setBounds(const QSizeF& size) {
  mainBounds() = size;
}

}  // namespace MainScreen
