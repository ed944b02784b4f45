#include "platform/ui/Screen.h"

#include <QGuiApplication>
#include <QRegularExpression>

namespace {
QSizeF& mainSize() {
  static QSizeF size = [] {
    const QString setting = qEnvironmentVariable("FL_SCREEN_SIZE");
    const auto m = QRegularExpression("^(\\d+)x(\\d+)$").match(setting);
    if (m.hasMatch()) return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    return QSizeF(375, 667);
  }();
  return size;
}
}  // namespace

namespace Screen {

QRectF bounds() {
  return QRectF(QPointF(0, 0), mainSize());
}
double width() {
  return mainSize().width();
}
double height() {
  return mainSize().height();
}
double scale() {
  return qApp ? qApp->devicePixelRatio() : 1.0;
}
void setMainScreenSize(const QSizeF& size) {
  mainSize() = size;
}

}  // namespace Screen
