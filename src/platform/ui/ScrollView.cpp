#include "platform/ui/ScrollView.h"

#include <QVariantAnimation>
#include <cmath>

#include "platform/ui/Gesture.h"

ScrollView::ScrollView(const QRectF& frame) : View(frame) {
  setMasksToBounds(true);
  m_pan = new PanGestureRecognizer([this](GestureRecognizer*) { panned(); });
  m_pan->cancelsTouchesInView = true;
  addGestureRecognizer(m_pan);
}

bool ScrollView::isScrollEnabled() const {
  return m_pan->isEnabled();
}

void ScrollView::setScrollEnabled(bool enabled) {
  m_pan->setEnabled(enabled);
}

void ScrollView::setContentInset(const EdgeInsets& inset) {
  m_inset = inset;
}

QPointF ScrollView::minimumOffset() const {
  return QPointF(-m_inset.left, -m_inset.top);
}

QPointF ScrollView::maximumOffset() const {
  const QPointF min = minimumOffset();
  return QPointF(std::max(min.x(), m_contentSize.width() + m_inset.right - bounds().width()),
                 std::max(min.y(), m_contentSize.height() + m_inset.bottom - bounds().height()));
}

QPointF ScrollView::clamp(const QPointF& offset) const {
  const QPointF lo = minimumOffset(), hi = maximumOffset();
  return QPointF(std::clamp(offset.x(), lo.x(), hi.x()), std::clamp(offset.y(), lo.y(), hi.y()));
}

void ScrollView::moveTo(const QPointF& offset) {
  const QPointF old = contentOffset();
  if (offset == old) return;
  setBoundsOrigin(offset);
  for (size_t i = 0; i < m_observers.size(); ++i) {
    auto o = m_observers[i];
    if (o.owner && o.fn) o.fn(old, offset);
  }
  if (didScroll) didScroll(this);
}

void ScrollView::setContentOffset(const QPointF& offset, bool animated) {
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
  anim->start();
}

void ScrollView::observeContentOffset(QObject* owner,
                                      std::function<void(QPointF, QPointF)> observer) {
  m_observers.push_back({owner, std::move(observer)});
}

void ScrollView::removeContentOffsetObserver(QObject* owner) {
  std::erase_if(m_observers, [owner](const Observer& o) { return !o.owner || o.owner == owner; });
}

void ScrollView::panned() {
  const QPointF t = m_pan->translationInView(this);
  switch (m_pan->state()) {
    case GestureRecognizer::Began:
      if (m_scrollAnim) m_scrollAnim->stop();
      m_dragging = true;
      m_dragStart = contentOffset();
      if (willBeginDragging) willBeginDragging(this);
      [[fallthrough]];
    case GestureRecognizer::Changed: {
      const bool horizontal = m_contentSize.width() > bounds().width() || m_paging ||
                              m_contentSize.height() <= bounds().height();
      const bool vertical =
          m_contentSize.height() > bounds().height() || (!horizontal && m_bounces);
      QPointF wanted = m_dragStart - QPointF(horizontal ? t.x() : 0, vertical ? t.y() : 0);
      const QPointF inside = clamp(wanted);
      if (m_bounces) {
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
  auto target = [this, velocity] {
    QPointF t = clamp(contentOffset());
    if (m_paging && bounds().width() > 0) {
      const double w = bounds().width();
      double page = std::round(contentOffset().x() / w);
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
  QPointer<QVariantAnimation> anim = m_scrollAnim;
  if (anim) {
    connect(anim, &QAbstractAnimation::finished, this, [this] {
      if (didEndDecelerating) didEndDecelerating(this);
    });
  }
}
