/*
 * Scrolls by moving its bounds origin within the limits set by the content size and the insets. A
 * pan recognizer drags the content and then settle animates it back inside, or to a page. Wheel
 * and key input go through scrollBy and scrollToPage; an event that moved nothing is ignored so an
 * outer scroll view can take it. Every offset change passes through moveTo, which calls the
 * observers and didScroll. Inset and offset animations are QVariantAnimations, and starting a new
 * one stops the running one.
 */
#include "platform/ui/ScrollView.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <cmath>

#include "platform/ui/Gesture.h"
#include "platform/ui/Window.h"

namespace {

// Wheel travel (in points) that turns one page of a paging view.
constexpr double kWheelPageThreshold = ScrollView::kLineStep;

// Gives its scroll view the keyboard focus when a touch (a click) begins on it
// or on its subviews; it never recognizes a gesture of its own. The innermost
// scroll view under the touch keeps the focus.
class FocusOnTouchRecognizer : public GestureRecognizer {
 public:
  // Each scroll view under a touch gets this call for the same touch, and the statics record which
  // one claimed it. If the inner view runs first, the outer one finds the claimant among its
  // descendants and steps back. If the outer runs first, the inner view claims the touch anyway.
  // Either way, the innermost view ends up with the focus.
  void touchBegan(const QPointF& point, double time) override {
    GestureRecognizer::touchBegan(point, time);
    View* v = view();
    if (!v) return;
    static QPointer<View> claimedBy;
    static QPointF claimedAt;
    static double claimedTime = -1;
    if (claimedBy && claimedTime == time && claimedAt == point && claimedBy->isDescendantOfView(v))
      return;
    claimedBy = v;
    claimedAt = point;
    claimedTime = time;
    v->setFocus(Qt::MouseFocusReason);
  }
  // It only tracks the location and never recognizes a gesture.
  void touchMoved(const QPointF& point, double) override { m_location = point; }
  void touchEnded(const QPointF& point, double) override { m_location = point; }
};

// Interpolates each edge linearly: t = 0 gives a, t = 1 gives b. A top edge going from 0 to 60 is
// 30 at t = 0.5.
EdgeInsets mix(const EdgeInsets& a, const EdgeInsets& b, double t) {
  auto lerp = [t](double x, double y) { return x + (y - x) * t; };
  return EdgeInsets{lerp(a.top, b.top), lerp(a.left, b.left), lerp(a.bottom, b.bottom),
                    lerp(a.right, b.right)};
}

}  // namespace

ScrollView::ScrollView(const QRectF& frame) : View(frame) {
  setMasksToBounds(true);
  setFocusPolicy(Qt::ClickFocus);
  m_pan = new PanGestureRecognizer([this](GestureRecognizer*) { panned(); });
  m_pan->cancelsTouchesInView = true;
  // A drag that starts on a text field in the content scrolls too.
  m_pan->seesTouchesOnNativeInput = true;
  // Whether the pan starts depends on the direction of the first movement; see takesDrag.
  m_pan->shouldBegin = [this](GestureRecognizer*) {
    return takesDrag(m_pan->translationInView(this));
  };
  addGestureRecognizer(m_pan);
  auto* focus = new FocusOnTouchRecognizer;
  // The focus recognizer does not cancel touches, so the content still gets its taps.
  focus->cancelsTouchesInView = false;
  addGestureRecognizer(focus);
}

bool ScrollView::isScrollEnabled() const {
  return m_pan->isEnabled();
}

void ScrollView::setScrollEnabled(bool enabled) {
  m_pan->setEnabled(enabled);
}

void ScrollView::setContentInset(const EdgeInsets& inset) {
  // Stops any running animation so its later steps cannot overwrite the new inset.
  if (m_insetAnim) {
    m_insetAnim->stop();
    m_insetAnim->deleteLater();
  }
  m_inset = inset;
  m_insetTarget = inset;
}

void ScrollView::setContentInset(const EdgeInsets& inset, double duration) {
  if (duration <= 0) return setContentInset(inset);
  if (m_insetAnim) {
    m_insetAnim->stop();
    m_insetAnim->deleteLater();
  }
  // The animation starts from the current inset, which may be a value partway through an earlier
  // animation.
  const EdgeInsets from = m_inset;
  // The target holds the end value right away, while the inset itself is still moving.
  m_insetTarget = inset;
  auto* anim = new QVariantAnimation(this);
  anim->setStartValue(0.0);
  anim->setEndValue(1.0);
  // Seconds are converted to milliseconds, so 0.2 becomes 200.
  anim->setDuration(int(std::lround(duration * 1000)));
  anim->setEasingCurve(Timing::easing(Curve::EaseInOut));
  connect(anim, &QVariantAnimation::valueChanged, this,
          [this, from, inset](const QVariant& v) { m_inset = mix(from, inset, v.toDouble()); });
  connect(anim, &QAbstractAnimation::finished, this, [this, anim, inset] {
    m_inset = inset;
    anim->deleteLater();
  });
  m_insetAnim = anim;
  AnimationClock::markUnderWay(anim);
  anim->start();
}

QPointF ScrollView::minimumOffset() const {
  return QPointF(-m_inset.left, -m_inset.top);
}

QPointF ScrollView::maximumOffset() const {
  const QPointF min = minimumOffset();
  // The content extends by the right and bottom insets minus the viewport, and never goes below
  // the minimum. With content 1000 high, bounds 600 and top inset 64, the range is -64 .. 400.
  return QPointF(std::max(min.x(), m_contentSize.width() + m_inset.right - bounds().width()),
                 std::max(min.y(), m_contentSize.height() + m_inset.bottom - bounds().height()));
}

QPointF ScrollView::clamp(const QPointF& offset) const {
  const QPointF lo = minimumOffset(), hi = maximumOffset();
  return QPointF(std::clamp(offset.x(), lo.x(), hi.x()), std::clamp(offset.y(), lo.y(), hi.y()));
}

void ScrollView::moveTo(const QPointF& offset) {
  const QPointF old = contentOffset();
  // An unchanged offset calls no observers.
  if (offset == old) return;
  setBoundsOrigin(offset);
  contentOffsetDidChange();
  // Indexing and copying each entry mean an observer may add another one during its callback
  // without breaking the callback that is running. Entries whose owner tests false are skipped.
  for (size_t i = 0; i < m_observers.size(); ++i) {
    auto o = m_observers[i];
    if (o.owner && o.fn) o.fn(old, offset);
  }
  if (didScroll) didScroll(this);
}

void ScrollView::setContentOffset(const QPointF& offset, bool animated) {
  // Any earlier offset animation is dropped before the new offset is set or animated.
  if (m_scrollAnim) {
    m_scrollAnim->stop();
    m_scrollAnim->deleteLater();
  }
  if (!animated) {
    moveTo(offset);
    return;
  }
  auto* anim = new QVariantAnimation(this);
  anim->setStartValue(contentOffset());
  anim->setEndValue(offset);
  anim->setDuration(300);
  anim->setEasingCurve(Timing::easing(Curve::EaseOut));
  connect(anim, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& v) { moveTo(v.toPointF()); });
  connect(anim, &QAbstractAnimation::finished, this, [this, anim] {
    anim->deleteLater();
    if (didEndScrollingAnimation) didEndScrollingAnimation(this);
  });
  m_scrollAnim = anim;
  AnimationClock::markUnderWay(anim);
  anim->start();
}

void ScrollView::observeContentOffset(QObject* owner,
                                      std::function<void(QPointF, QPointF)> observer) {
  m_observers.push_back({owner, std::move(observer)});
}

void ScrollView::removeContentOffsetObserver(QObject* owner) {
  // Also removes entries whose owner has gone.
  std::erase_if(m_observers, [owner](const Observer& o) { return !o.owner || o.owner == owner; });
}

void ScrollView::panned() {
  const QPointF t = m_pan->translationInView(this);
  switch (m_pan->state()) {
    case GestureRecognizer::Began:
      // A new drag stops a running offset animation mid-way.
      if (m_scrollAnim) m_scrollAnim->stop();
      m_dragging = true;
      m_dragStart = contentOffset();
      if (willBeginDragging) willBeginDragging(this);
      // Began also applies the first translation.
      [[fallthrough]];
    case GestureRecognizer::Changed: {
      const bool horizontal = dragsHorizontally();
      const bool vertical = dragsVertically();
      // The offset moves against the finger, only along the axes that can be dragged.
      QPointF wanted = m_dragStart - QPointF(horizontal ? t.x() : 0, vertical ? t.y() : 0);
      const QPointF inside = clamp(wanted);
      if (m_bounces) {
        // Overshoot is halved, so dragging 80 points past the top shows 40.
        wanted = inside + (wanted - inside) * 0.5;
      } else {
        wanted = inside;
      }
      moveTo(wanted);
      break;
    }
    case GestureRecognizer::Ended:
    case GestureRecognizer::Cancelled:
      m_dragging = false;
      settle(m_pan->velocityInView(this));
      break;
    default:
      break;
  }
}

void ScrollView::settle(const QPointF& velocity) {
  // A lambda, so the target is worked out again after didEndDragging, which may change insets or
  // paging.
  auto target = [this, velocity] {
    QPointF t = clamp(contentOffset());
    if (m_paging && bounds().width() > 0) {
      const double w = bounds().width();
      double page = std::round(contentOffset().x() / w);
      // Normally the nearest page wins. A flick faster than 300 goes on in its direction. With w
      // 375 and offset 700: round gives page 2, but a velocity above 300 floors it to page 1.
      if (velocity.x() < -300) page = std::ceil(contentOffset().x() / w);
      if (velocity.x() > 300) page = std::floor(contentOffset().x() / w);
      t.setX(std::clamp(page * w, minimumOffset().x(), maximumOffset().x()));
    }
    return t;
  };
  // The delegate may change insets or paging as the drag ends (refresh views).
  if (didEndDragging) didEndDragging(this, target() != contentOffset());
  const QPointF to = target();
  if (to == contentOffset()) return;
  setContentOffset(to, true);
  // Caught after setContentOffset so that the new animation's end reports didEndDecelerating.
  QPointer<QVariantAnimation> anim = m_scrollAnim;
  if (anim) {
    connect(anim, &QAbstractAnimation::finished, this, [this] {
      if (didEndDecelerating) didEndDecelerating(this);
    });
  }
}

// How short the content is decides nothing on its own: a list whose rows fit
// is still a list, not a sideways strip.
bool ScrollView::dragsHorizontally() const {
  return m_contentSize.width() > bounds().width() || m_paging ||
         (m_alwaysBounceHorizontal && m_bounces);
}

bool ScrollView::dragsVertically() const {
  return m_contentSize.height() > bounds().height() || (m_alwaysBounceVertical && m_bounces);
}

bool ScrollView::takesDrag(const QPointF& t) const {
  const bool h = dragsHorizontally(), v = dragsVertically();
  // Scrolling one way only, it leaves a touch moving mainly the other way to
  // the recognizers of its content (a card's swipe, a row's slide); with
  // nothing to move, it leaves the touch to its content and to a scroll view
  // around it.
  if (h && !v) return std::abs(t.x()) >= std::abs(t.y());
  if (v && !h) return std::abs(t.y()) >= std::abs(t.x());
  // Free in both directions it takes any drag; with nothing to move it takes none.
  return h && v;
}

bool ScrollView::canScrollVertically() const {
  return maximumOffset().y() > minimumOffset().y();
}

bool ScrollView::canScrollHorizontally() const {
  return maximumOffset().x() > minimumOffset().x();
}

bool ScrollView::scrollBy(const QPointF& delta) {
  const QPointF from = contentOffset();
  QPointF wanted = from + QPointF(canScrollHorizontally() ? delta.x() : 0,
                                  canScrollVertically() ? delta.y() : 0);
  wanted = clamp(wanted);
  // Returning false lets callers pass the event on.
  if (wanted == from) return false;
  if (m_scrollAnim) {
    m_scrollAnim->stop();
    m_scrollAnim->deleteLater();
  }
  moveTo(wanted);
  return true;
}

// Pages run sideways (as the drag settles them).
bool ScrollView::scrollToPage(int step, bool toEnd) {
  const double w = bounds().width();
  if (w <= 0 || !canScrollHorizontally()) return false;
  const double lo = minimumOffset().x(), hi = maximumOffset().x();
  double x;
  if (step == 0) {
    x = toEnd ? hi : lo;
  } else {
    // Nearest page plus the step. With w 375 and offset 400: page 1 + 1 = 2, so 750, clamped to
    // the maximum.
    const double page = std::round(contentOffset().x() / w) + step;
    x = std::clamp(page * w, lo, hi);
  }
  if (x == contentOffset().x()) return false;
  setContentOffset(QPointF(x, contentOffset().y()), true);
  return true;
}

void ScrollView::wheelEvent(QWheelEvent* event) {
  if (!isScrollEnabled()) return event->ignore();
  // Positive moves further into the content (down / right).
  QPointF delta;
  if (!event->pixelDelta().isNull()) {
    // A pixel delta is used when the device reports one. Otherwise each 120 units of angle is one
    // notch, worth wheelScrollLines times kLineStep.
    delta = -QPointF(event->pixelDelta());
  } else {
    const int lines = QGuiApplication::styleHints()->wheelScrollLines();
    delta = -QPointF(event->angleDelta()) / 120.0 * lines * kLineStep;
  }
  // Inverted (natural) scrolling reports the opposite sign, so it is flipped back.
  if (event->inverted()) delta = -delta;
  // A plain wheel turns content that only scrolls sideways.
  if (delta.x() == 0 && !canScrollVertically() && canScrollHorizontally())
    delta = QPointF(delta.y(), 0);
  if (m_paging) {
    // One page per wheel notch or swipe; the rest of a swipe waits for the page to settle.
    if (m_scrollAnim && m_scrollAnim->state() == QAbstractAnimation::Running)
      return event->accept();
    // Sideways wheel travel builds up until it passes the threshold, then turns one page.
    m_wheelPending += delta;
    const double along = canScrollHorizontally() ? m_wheelPending.x() : 0;
    if (std::abs(along) < kWheelPageThreshold) {
      // A paging view that cannot scroll sideways scrolls freely instead.
      if (canScrollHorizontally()) return event->accept();
      m_wheelPending = QPointF();
      return scrollBy(delta) ? event->accept() : event->ignore();
    }
    m_wheelPending = QPointF();
    return scrollToPage(along > 0 ? 1 : -1, false) ? event->accept() : event->ignore();
  }
  if (scrollBy(delta)) return event->accept();
  event->ignore();  // a scroll view around this one may move instead
}

void ScrollView::keyPressEvent(QKeyEvent* event) {
  if (!isScrollEnabled()) return View::keyPressEvent(event);
  // One screen of the viewport inside the insets, less one line of overlap, and at least one line.
  const double page =
      std::max(kLineStep, bounds().height() - m_inset.top - m_inset.bottom - kLineStep);
  // The keys turn pages only when the paging view can actually move sideways.
  const bool paging = m_paging && canScrollHorizontally();
  bool moved = false;
  switch (event->key()) {
    case Qt::Key_Up:
      moved = scrollBy(QPointF(0, -kLineStep));
      break;
    case Qt::Key_Down:
      moved = scrollBy(QPointF(0, kLineStep));
      break;
    case Qt::Key_Left:
      moved = paging ? scrollToPage(-1, false) : scrollBy(QPointF(-kLineStep, 0));
      break;
    case Qt::Key_Right:
      moved = paging ? scrollToPage(1, false) : scrollBy(QPointF(kLineStep, 0));
      break;
    case Qt::Key_PageUp:
      moved = paging ? scrollToPage(-1, false) : scrollBy(QPointF(0, -page));
      break;
    case Qt::Key_PageDown:
      moved = paging ? scrollToPage(1, false) : scrollBy(QPointF(0, page));
      break;
    case Qt::Key_Home:
      // Home goes to the first page, or else to the top, or else to the left edge if the view
      // cannot scroll vertically.
      moved = paging ? scrollToPage(0, false)
              : canScrollVertically()
                  ? scrollBy(QPointF(0, minimumOffset().y() - contentOffset().y()))
                  : scrollBy(QPointF(minimumOffset().x() - contentOffset().x(), 0));
      break;
    case Qt::Key_End:
      moved = paging ? scrollToPage(0, true)
              : canScrollVertically()
                  ? scrollBy(QPointF(0, maximumOffset().y() - contentOffset().y()))
                  : scrollBy(QPointF(maximumOffset().x() - contentOffset().x(), 0));
      break;
    default:
      return View::keyPressEvent(event);
  }
  if (moved) {
    event->accept();
  } else {
    event->ignore();  // let a scroll view around this one have it
  }
}
