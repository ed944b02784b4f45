/*
 * Draws the switch by tinting its track and placing its knob in applyState(). setOn() runs it
 * directly, or inside View::animate so the changes animate. Layout reruns it without animation to
 * follow size changes. A touch tracked from touchBegan toggles the switch, animated, then calls
 * valueChanged.
 */
#include "platform/ui/Switch.h"

namespace {
constexpr double kKnobInset = 2;
const QColor kOffTrack(0xe5, 0xe5, 0xea);

QRectF withDefaultSize(const QRectF& frame) {
  if (!frame.size().isEmpty()) return frame;
  return QRectF(frame.topLeft(), QSizeF(Switch::kWidth, Switch::kHeight));
}
}  // namespace

Switch::Switch(const QRectF& frame) : View(withDefaultSize(frame)), m_knob(new View) {
  m_knob->setBackgroundColor(Qt::white);
  m_knob->setShadowOpacity(0.25);
  m_knob->setShadowOffset(QPointF(0, 2));
  m_knob->setShadowRadius(2);
  m_knob->setUserInteractionEnabled(false);
  addSubview(m_knob);
  applyState();
}

void Switch::setOn(bool on, bool animated) {
  // Setting the same value does nothing, not even a redraw.
  if (on == m_on) return;
  m_on = on;
  if (animated) {
    View::animate(kAnimationDuration, [this] { applyState(); });
  } else {
    applyState();
  }
}

void Switch::setOnTintColor(const QColor& color) {
  m_onTint = color;
  if (m_on) setBackgroundColor(color);
}

// Track colour and knob place for the current value.
void Switch::applyState() {
  const QSizeF size = bounds().size();
  // Knob diameter: the height less the inset on both sides, e.g. 31 - 4 = 27, and never negative.
  const double d = std::max(0.0, size.height() - 2 * kKnobInset);
  setCornerRadius(size.height() / 2);
  setBackgroundColor(m_on ? m_onTint : kOffTrack);
  m_knob->setCornerRadius(d / 2);
  // When on, the knob sits at the right edge, e.g. 51 - 2 - 27 = 22.
  const double x = m_on ? size.width() - kKnobInset - d : kKnobInset;
  m_knob->setFrame(QRectF(x, kKnobInset, d, d));
}

void Switch::layoutSubviews() {
  View::performWithoutAnimation([this] { applyState(); });
}

void Switch::touchBegan(const QPointF&) {
  // A disabled switch does not track, so its release changes nothing.
  m_tracking = isEnabled();
}

void Switch::touchEnded(const QPointF& point) {
  if (!m_tracking) return;
  m_tracking = false;
  // A release up to 20 points outside the bounds still counts as a tap.
  if (!bounds().adjusted(-20, -20, 20, 20).contains(point)) return;
  setOn(!m_on, true);
  if (valueChanged) valueChanged(this);
}
