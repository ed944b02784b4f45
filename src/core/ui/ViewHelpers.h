#pragma once

#include <QColor>
#include <QPainter>
#include <QVariant>

#include "platform/ui/Image.h"

class View;
class ImageView;
class Button;

namespace UIImageTint {

Image imageWithTintColor(const Image& image, const QColor& color);
Image imageWithTintColor(const Image& image, const QColor& color,
                         QPainter::CompositionMode blendMode);

}  // namespace UIImageTint

namespace UIImageScreenshot {

// The first window on the main screen, rendered.
Image screenshot();
// The view rendered at its bounds size with its transform; null for nullptr.
Image screenshot(View* view);

}  // namespace UIImageScreenshot

namespace UIImageViewCircle {

void showAsCircle(ImageView* view);
// A width of 0 leaves the border width as it was; an invalid colour leaves
// the border colour.
void showAsCircleWithBorder(ImageView* view, double borderWidth, const QColor& borderColor);

}  // namespace UIImageViewCircle

namespace UIViewFromNib {

// A new view of the registered nib of that name, or nullptr.
View* mainBundViewFromNibName(const QString& nibName);

}  // namespace UIViewFromNib

// Frame shortcuts: each getter reads the frame (or centre), each setter
// changes that one value and keeps the others.
namespace UIViewExtension {

double x(const View* v);
void setX(View* v, double x);
double y(const View* v);
void setY(View* v, double y);
double centerX(const View* v);
void setCenterX(View* v, double x);
double centerY(const View* v);
void setCenterY(View* v, double y);
double width(const View* v);
void setWidth(View* v, double width);
double height(const View* v);
void setHeight(View* v, double height);
QSizeF size(const View* v);
void setSize(View* v, const QSizeF& size);
QPointF origin(const View* v);
void setOrigin(View* v, const QPointF& origin);

}  // namespace UIViewExtension

// The same frame shortcuts under the names the keyboard-moving screens use.
namespace UIViewKeyBoard {

inline double keyBoardX(const View* v) {
  return UIViewExtension::x(v);
}
inline void setKeyBoardX(View* v, double x) {
  UIViewExtension::setX(v, x);
}
inline double keyBoardY(const View* v) {
  return UIViewExtension::y(v);
}
inline void setKeyBoardY(View* v, double y) {
  UIViewExtension::setY(v, y);
}
inline double keyBoardCenterX(const View* v) {
  return UIViewExtension::centerX(v);
}
inline void setKeyBoardCenterX(View* v, double x) {
  UIViewExtension::setCenterX(v, x);
}
inline double keyBoardCenterY(const View* v) {
  return UIViewExtension::centerY(v);
}
inline void setKeyBoardCenterY(View* v, double y) {
  UIViewExtension::setCenterY(v, y);
}
inline double keyBoardWidth(const View* v) {
  return UIViewExtension::width(v);
}
inline void setKeyBoardWidth(View* v, double w) {
  UIViewExtension::setWidth(v, w);
}
inline double keyBoardHeight(const View* v) {
  return UIViewExtension::height(v);
}
inline void setKeyBoardHeight(View* v, double h) {
  UIViewExtension::setHeight(v, h);
}
inline QPointF keyBoardOrigin(const View* v) {
  return UIViewExtension::origin(v);
}
inline void setKeyBoardOrigin(View* v, const QPointF& o) {
  UIViewExtension::setOrigin(v, o);
}
inline QSizeF keyBoardSize(const View* v) {
  return UIViewExtension::size(v);
}
inline void setKeyBoardSize(View* v, const QSizeF& s) {
  UIViewExtension::setSize(v, s);
}

}  // namespace UIViewKeyBoard

// A string identifier on a button (the tab and switch bars tell buttons apart by it).
namespace UIButtonIdentify {

void setIdentify(Button* button, const QVariant& identify);
QVariant identify(const Button* button);

}  // namespace UIButtonIdentify
