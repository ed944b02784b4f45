/*
 * Reads and sets the main screen's size through MainScreen. The scale is the application's device
 * pixel ratio, or 1 when no application object exists.
 */
#include "platform/ui/Screen.h"

#include <QGuiApplication>

#include "platform/MainScreen.h"

namespace Screen {

QRectF bounds() {
  return QRectF(QPointF(0, 0), MainScreen::bounds());
}
double width() {
  return MainScreen::bounds().width();
}
double height() {
  return MainScreen::bounds().height();
}
double scale() {
  return qApp ? qApp->devicePixelRatio() : 1.0;
}
void setMainScreenSize(const QSizeF& size) {
  MainScreen::setBounds(size);
}

}  // namespace Screen
