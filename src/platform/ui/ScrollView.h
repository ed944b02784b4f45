#pragma once

#include <QPointer>
#include <functional>
#include <vector>

#include "platform/ui/View.h"

class PanGestureRecognizer;
#include <QVariantAnimation>

// A view whose bounds origin is the content offset. Dragging moves the
// content (past its edges at half speed when it bounces); releasing settles
// it on a page (paging) or back inside its edges, animated on the clock.
class ScrollView : public View {
  Q_OBJECT
 public:
  explicit ScrollView(const QRectF& frame = QRectF());

  QSizeF contentSize() const { return m_contentSize; }
  void setContentSize(const QSizeF& size) { m_contentSize = size; }
  QPointF contentOffset() const { return bounds().topLeft(); }
  void setContentOffset(const QPointF& offset, bool animated = false);
  EdgeInsets contentInset() const { return m_inset; }
  void setContentInset(const EdgeInsets& inset);
  bool isPagingEnabled() const { return m_paging; }
  void setPagingEnabled(bool paging) { m_paging = paging; }
  bool bounces() const { return m_bounces; }
  void setBounces(bool bounces) { m_bounces = bounces; }
  bool isScrollEnabled() const;
  void setScrollEnabled(bool enabled);
  bool isDragging() const { return m_dragging; }
  PanGestureRecognizer* panGestureRecognizer() const { return m_pan; }
  // The offsets the content rests between.
  QPointF minimumOffset() const;
  QPointF maximumOffset() const;

  // The delegate's calls.
  std::function<void(ScrollView*)> didScroll;
  std::function<void(ScrollView*)> willBeginDragging;
  std::function<void(ScrollView*, bool willDecelerate)> didEndDragging;
  std::function<void(ScrollView*)> didEndDecelerating;
  std::function<void(ScrollView*)> didEndScrollingAnimation;
  // Observes the content offset (old, new) for `owner`'s life.
  void observeContentOffset(QObject* owner, std::function<void(QPointF, QPointF)> observer);
  void removeContentOffsetObserver(QObject* owner);

 private:
  void panned();
  void settle(const QPointF& velocity);
  QPointF clamp(const QPointF& offset) const;
  void moveTo(const QPointF& offset);

  QSizeF m_contentSize;
  EdgeInsets m_inset;
  bool m_paging = false;
  bool m_bounces = true;
  bool m_dragging = false;
  QPointF m_dragStart;
  PanGestureRecognizer* m_pan = nullptr;
  QPointer<QVariantAnimation> m_scrollAnim;
  struct Observer {
    QPointer<QObject> owner;
    std::function<void(QPointF, QPointF)> fn;
  };
  std::vector<Observer> m_observers;
};
