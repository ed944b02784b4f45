/*
 * Free helper functions for images, views and buttons, grouped by namespace. Tinting paints a
 * colour through an image's alpha. Screenshots render a window or a view region into an Image. The
 * circle helper rounds and clips an image view. The frame shortcuts read or rewrite a single value
 * of a view's frame or centre. Button identifiers are stored as a dynamic Qt property on the
 * button.
 */
#include "core/ui/ViewHelpers.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace UIImageTint {

// With DestinationIn the image's alpha acts as a mask, so the result is a flat silhouette in the
// colour.
Image imageWithTintColor(const Image& image, const QColor& color) {
  return imageWithTintColor(image, color, QPainter::CompositionMode_DestinationIn);
}

Image imageWithTintColor(const Image& image, const QColor& color,
                         QPainter::CompositionMode blendMode) {
  // A null image is returned unchanged rather than painted.
  if (image.isNull()) return image;
  const QPixmap src = image.pixmap();
  QPixmap out(src.size());
  // The output copies the source's device pixel ratio, so a high-DPI icon keeps its scale.
  out.setDevicePixelRatio(src.devicePixelRatio());
  out.fill(Qt::transparent);
  QPainter p(&out);
  const QRectF r(QPointF(0, 0), image.size());
  p.fillRect(r, color);
  p.setCompositionMode(blendMode);
  p.drawPixmap(r, src, QRectF(QPointF(0, 0), src.size()));
  // Blend modes other than DestinationIn can paint outside the image's shape, so a second
  // DestinationIn pass cuts the result back to the source's alpha.
  if (blendMode != QPainter::CompositionMode_DestinationIn) {
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawPixmap(r, src, QRectF(QPointF(0, 0), src.size()));
  }
  p.end();
  return Image(out);
}

}  // namespace UIImageTint

namespace UIImageScreenshot {

// Returns a null Image when no window is on the main screen.
Image screenshot() {
  for (Window* w : Application::windows()) {
    if (w->isOnMainScreen()) return screenshot(w);
  }
  return Image();
}

// With a superview, the view's presentation frame is cut from the superview's rendering, so
// anything the superview paints in that area appears too. Without one, the view renders itself.
Image screenshot(View* view) {
  if (!view) return Image();
  QWidget* target = view;
  if (View* sv = view->superview()) target = sv;
  const QRectF area = view->presentationFrame();
  QPixmap pm = target == view ? view->grab() : target->grab(area.toAlignedRect());
  return Image(pm);
}

}  // namespace UIImageScreenshot

namespace UIImageViewCircle {

void showAsCircle(ImageView* view) {
  showAsCircleWithBorder(view, 0, QColor());
}

void showAsCircleWithBorder(ImageView* view, double borderWidth, const QColor& borderColor) {
  if (!view) return;
  // The radius is half the width, so the result is a circle only for square views. An 80×80 view
  // gets radius 40; an 80×60 view gets rounded ends.
  view->setCornerRadius(view->bounds().width() / 2);
  view->setMasksToBounds(true);
  view->setContentMode(ImageView::ScaleAspectFill);
  view->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
  // A width of zero or less, or an invalid colour, leaves the current border value as it is.
  if (borderWidth > 0) view->setBorderWidth(borderWidth);
  if (borderColor.isValid()) view->setBorderColor(borderColor);
}

}  // namespace UIImageViewCircle

namespace UIViewFromNib {

View* mainBundViewFromNibName(const QString& nibName) {
  return Nib::instantiate(nibName);
}

}  // namespace UIViewFromNib

namespace UIViewExtension {

namespace {
// Reads the frame, lets the caller change one part of it, and writes it back, so every setter
// below keeps the other values.
void setFrame(View* v, const std::function<void(QRectF&)>& change) {
  QRectF f = v->frame();
  change(f);
  v->setFrame(f);
}
}  // namespace

double x(const View* v) {
  return v->frame().x();
}
void setX(View* v, double x) {
  // moveLeft keeps the width. setWidth, by contrast, keeps the left edge and moves the right one.
  setFrame(v, [x](QRectF& f) { f.moveLeft(x); });
}
double y(const View* v) {
  return v->frame().y();
}
void setY(View* v, double y) {
  setFrame(v, [y](QRectF& f) { f.moveTop(y); });
}
double centerX(const View* v) {
  return v->center().x();
}
// Works on the centre directly, so the size is unchanged.
void setCenterX(View* v, double x) {
  v->setCenter(QPointF(x, v->center().y()));
}
double centerY(const View* v) {
  return v->center().y();
}
void setCenterY(View* v, double y) {
  v->setCenter(QPointF(v->center().x(), y));
}
double width(const View* v) {
  return v->frame().width();
}
void setWidth(View* v, double width) {
  setFrame(v, [width](QRectF& f) { f.setWidth(width); });
}
double height(const View* v) {
  return v->frame().height();
}
void setHeight(View* v, double height) {
  setFrame(v, [height](QRectF& f) { f.setHeight(height); });
}
QSizeF size(const View* v) {
  return v->frame().size();
}
void setSize(View* v, const QSizeF& size) {
  setFrame(v, [size](QRectF& f) { f.setSize(size); });
}
QPointF origin(const View* v) {
  return v->frame().topLeft();
}
void setOrigin(View* v, const QPointF& origin) {
  setFrame(v, [origin](QRectF& f) { f.moveTopLeft(origin); });
}

}  // namespace UIViewExtension

namespace UIButtonIdentify {

void setIdentify(Button* button, const QVariant& identify) {
  // Stored as the dynamic property "identify". A null button is ignored.
  if (button) button->setProperty("identify", identify);
}

// A null button, or one that was never tagged, gives an invalid QVariant.
QVariant identify(const Button* button) {
  return button ? button->property("identify") : QVariant();
}

}  // namespace UIButtonIdentify
