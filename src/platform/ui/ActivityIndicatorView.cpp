/*
 * Draws twelve spokes that fade around the circle and turns them with a repeating rotation layer
 * animation stored under kSpinKey. Whether the spinner is animating is just whether that animation
 * is present. hidesWhenStopped ties visibility to start and stop.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include <QPainter>
#include <QtMath>
#include <limits>

// WhiteLarge is 37 points square and the other styles are 20. Gray draws in grey and the others in
// white. The spinner starts hidden until it is started.
ActivityIndicatorView::ActivityIndicatorView(Style style)
    : View(QRectF(0, 0, style == WhiteLarge ? 37 : 20, style == WhiteLarge ? 37 : 20)),
      m_color(style == Gray ? QColor(0x99, 0x99, 0x99) : QColor(Qt::white)) {
  setUserInteractionEnabled(false);
  setHidden(true);
}

void ActivityIndicatorView::setColor(const QColor& color) {
  m_color = color;
  update();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
  m_hidesWhenStopped = hides;
  // Changing the flag alters visibility only while stopped. A running spinner stays shown.
  if (!isAnimating()) setHidden(hides);
}

void ActivityIndicatorView::startAnimating() {
  setHidden(false);
  // The spinner is shown even if it is already running, but the running animation is not
  // restarted.
  if (isAnimating()) return;
  // Twelve steps a second, like the spokes of the phone's spinner.
  QVariantList steps;
  // Thirteen values, from 0 to 2π in π/6 steps. The last is a full turn, so each repeat starts
  // where the previous one ended.
  for (int i = 0; i <= 12; ++i)
    steps << i * M_PI / 6;
  LayerAnimation spin = LayerAnimation::keyframes(LayerProperty::Rotation, steps, 1.0);
  spin.repeatCount = std::numeric_limits<double>::infinity();
  addAnimation(spin, kSpinKey);
}

void ActivityIndicatorView::stopAnimating() {
  removeAnimation(kSpinKey);
  if (m_hidesWhenStopped) setHidden(true);
}

void ActivityIndicatorView::draw(QPainter& painter, const QRectF& rect) {
  const QPointF c = rect.center();
  const double r = std::min(rect.width(), rect.height()) / 2;
  painter.save();
  painter.translate(c);
  for (int i = 0; i < 12; ++i) {
    QColor col = m_color;
    // Spoke alpha rises linearly from 0.25 (i = 0) to 1.0 (i = 11). Twelve turns of 30° close the
    // circle.
    col.setAlphaF(0.25 + 0.75 * (i / 11.0));
    // Pen width is a fifth of the radius but at least 2. For example, the 37 box has r = 18.5 and
    // a width of 3.7.
    painter.setPen(QPen(col, std::max(2.0, r / 5), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(0, -r * 0.45), QPointF(0, -r * 0.9));
    painter.rotate(30);
  }
  painter.restore();
}
