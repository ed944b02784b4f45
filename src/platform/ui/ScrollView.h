#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <functional>
#include <vector>

#include "platform/ui/View.h"

class PanGestureRecognizer;

// A view whose bounds origin is the content offset. Dragging moves the
// content (past its edges at half speed when it bounces); releasing settles
// it on a page (paging) or back inside its edges, animated on the clock.
// Drags move it along an axis when its content is longer than the view
// along it, when it pages (sideways), or when it always bounces along it
// (and bounces): a table, which always bounces down, follows a drag down or
// up and springs back even when its rows fit, and never moves sideways.
// Moving one way only, it leaves a touch moving mainly the other way to its
// content; with nothing to move, it leaves every touch to its content and to
// the views around it.
//
// On the desktop it also scrolls with the mouse wheel and touchpad, and, once
// a click has focused it, with the arrow keys, Page Up/Down, Home and End.
// Those moves stay inside the content's edges (no bounce); with paging on they
// go a page at a time.
class ScrollView : public View {
  Q_OBJECT
 public:
  explicit ScrollView(const QRectF& frame = QRectF());

  QSizeF contentSize() const { return m_contentSize; }
  void setContentSize(const QSizeF& size) { m_contentSize = size; }
  QPointF contentOffset() const { return bounds().topLeft(); }
  void setContentOffset(const QPointF& offset, bool animated = false);
  // The inset shown now; an inset animation moves it towards targetContentInset().
  EdgeInsets contentInset() const { return m_inset; }
  EdgeInsets targetContentInset() const { return m_insetTarget; }
  void setContentInset(const EdgeInsets& inset);
  // Moves the inset to `inset` over `duration` seconds on the animation clock.
  void setContentInset(const EdgeInsets& inset, double duration);
  bool isPagingEnabled() const { return m_paging; }
  void setPagingEnabled(bool paging) { m_paging = paging; }
  bool bounces() const { return m_bounces; }
  void setBounces(bool bounces) { m_bounces = bounces; }
  // Bounces along the axis even when the content fits (off by default).
  bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
  void setAlwaysBounceVertical(bool always) { m_alwaysBounceVertical = always; }
  bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
  void setAlwaysBounceHorizontal(bool always) { m_alwaysBounceHorizontal = always; }
  bool isScrollEnabled() const;
  void setScrollEnabled(bool enabled);
  bool isDragging() const { return m_dragging; }
  PanGestureRecognizer* panGestureRecognizer() const { return m_pan; }
  // The offsets the content rests between.
  QPointF minimumOffset() const;
  QPointF maximumOffset() const;

  // Points one arrow key or one wheel line moves the content.
  static constexpr double kLineStep = 40;

  // The delegate's calls.
  std::function<void(ScrollView*)> didScroll;
  std::function<void(ScrollView*)> willBeginDragging;
  std::function<void(ScrollView*, bool willDecelerate)> didEndDragging;
  std::function<void(ScrollView*)> didEndDecelerating;
  std::function<void(ScrollView*)> didEndScrollingAnimation;
  // Observes the content offset (old, new) for `owner`'s life.
  void observeContentOffset(QObject* owner, std::function<void(QPointF, QPointF)> observer);
  void removeContentOffsetObserver(QObject* owner);

 protected:
  // Called after every change of the content offset, before the observers.
  virtual void contentOffsetDidChange() {}
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void panned();
  void settle(const QPointF& velocity);
  QPointF clamp(const QPointF& offset) const;
  void moveTo(const QPointF& offset);
  // The axes a drag moves the content along.
  bool dragsHorizontally() const;
  bool dragsVertically() const;
  // Whether the pan may take a touch that moved by `t` so far.
  bool takesDrag(const QPointF& t) const;
  bool canScrollVertically() const;
  bool canScrollHorizontally() const;
  // Moves by `delta` points (wheel, keys); false when the content cannot move.
  bool scrollBy(const QPointF& delta);
  // Moves `step` pages sideways, animated; step 0 goes to the first or last page.
  bool scrollToPage(int step, bool toEnd);

  QSizeF m_contentSize;
  EdgeInsets m_inset;
  EdgeInsets m_insetTarget;
  bool m_paging = false;
  bool m_bounces = true;
  bool m_alwaysBounceVertical = false;
  bool m_alwaysBounceHorizontal = false;
  bool m_dragging = false;
  QPointF m_dragStart;
  QPointF m_wheelPending;
  PanGestureRecognizer* m_pan = nullptr;
  QPointer<QVariantAnimation> m_scrollAnim;
  QPointer<QVariantAnimation> m_insetAnim;
  struct Observer {
    QPointer<QObject> owner;
    std::function<void(QPointF, QPointF)> fn;
  };
  std::vector<Observer> m_observers;
};
