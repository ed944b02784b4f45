/*
 * Adds itself to the scroll view and watches its content offset. On each change it re-places
 * itself, either kHeight above the content or just under its end, and drives the state machine.
 * Dragging past the threshold triggers, dragging back stops, and letting go while triggered starts
 * loading. setState shows the state's custom view or the default label. It grows the scroll view's
 * top or bottom inset by kHeight on entering Loading, calling the action, and shrinks it again on
 * leaving Loading.
 */
#include "platform/ui/RefreshControlView.h"

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

RefreshControlView::RefreshControlView(ScrollView* scrollView, bool atBottom,
                                       std::function<void()> action)
    : View(QRectF(0, 0, scrollView->bounds().width(), kHeight)),
      m_scroll(scrollView),
      m_atBottom(atBottom),
      m_action(std::move(action)) {
  setAutoresizingMask(FlexibleWidth);
  m_label = new Label(bounds());
  m_label->setTextAlignment(Qt::AlignHCenter);
  m_label->setFont(Fonts::system(13));
  m_label->setTextColor(QColor(0x99, 0x99, 0x99));
  m_label->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
  addSubview(m_label);
  scrollView->addSubview(this);
  // Every offset change of the scroll view re-runs offsetChanged on this control.
  scrollView->observeContentOffset(this, [this](QPointF, QPointF) { offsetChanged(); });
  place();
  setState(Stopped);
}

void RefreshControlView::place() {
  if (!m_scroll) return;
  // The bottom control sits at the content's end, never above 0. The top control sits one control
  // height above the origin, in sight only once the user pulls past the inset.
  const double y = m_atBottom ? std::max(m_scroll->contentSize().height(), 0.0) : -kHeight;
  const QRectF f(0, y, m_scroll->bounds().width(), kHeight);
  // place runs on every offset change, so the frame is set only when it differs.
  if (frame() != f) setFrame(f);
}

void RefreshControlView::setCustomView(View* view, int state) {
  // Replacing a state's view disposes of the old one, unless the same view is set again.
  if (auto old = m_custom.value(state); old && old != view) old->dispose();
  m_custom.insert(state, view);
  if (view) {
    addSubview(view);
    // The view keeps its own vertical centre if it is positive; otherwise it is centred in the
    // 60-point height.
    view->setCenter(
        QPointF(bounds().width() / 2, view->center().y() > 0 ? view->center().y() : kHeight / 2));
  }
  // Re-applies the current state so the new view's visibility matches it.
  setState(m_state);
}

void RefreshControlView::setState(int state) {
  const int previous = m_state;
  m_state = state;
  bool custom = false;
  for (auto it = m_custom.begin(); it != m_custom.end(); ++it) {
    // Views that were cleared or have been deleted are skipped.
    if (!it.value()) continue;
    it.value()->setHidden(it.key() != state);
    if (it.key() == state) custom = true;
  }
  // The default label is hidden only while the current state has a custom view.
  m_label->setHidden(custom);
  static const char* pullTexts[] = {"下拉刷新", "释放更新", "加载中..."};
  static const char* moreTexts[] = {"", "", "加载中..."};
  // The state indexes the text table directly. The bottom control shows text only while loading.
  m_label->setText(QString::fromUtf8((m_atBottom ? moreTexts : pullTexts)[state]));
  if (!m_scroll) return;
  // Work from where a running inset animation ends, so a quick start-stop
  // returns to the inset the table had.
  EdgeInsets inset = m_scroll->targetContentInset();
  double& edge = m_atBottom ? inset.bottom : inset.top;
  // Only entering or leaving Loading moves the inset, so setting Loading twice does not add the
  // height twice. For example, top inset 64 becomes 124 while loading and then goes back to 64.
  if (state == Loading && previous != Loading) {
    edge += kHeight;
    m_scroll->setContentInset(inset, kInsetDuration);
    if (m_action) m_action();
  } else if (state != Loading && previous == Loading) {
    // The inset is never taken below 0.
    edge = std::max(0.0, edge - kHeight);
    m_scroll->setContentInset(inset, kInsetDuration);
  }
}

void RefreshControlView::offsetChanged() {
  // A hidden control ignores scrolling.
  if (!m_scroll || !m_shown) return;
  place();
  const double y = m_scroll->contentOffset().y();
  const bool dragging = m_scroll->isDragging();
  // While loading, offsets still re-place the control but change no state.
  if (m_state == Loading) return;
  if (!m_atBottom) {
    // Pulling must pass the control's full height beyond the top inset. With inset 64, an offset
    // under -124 triggers.
    const double threshold = -m_scroll->contentInset().top - kHeight;
    if (dragging && m_state == Stopped && y < threshold) {
      setState(Triggered);
    } else if (dragging && m_state == Triggered && y >= threshold) {
      setState(Stopped);
    } else if (!dragging && m_state == Triggered) {
      // Letting go while triggered starts loading, which runs the action.
      setState(Loading);
    }
    return;
  }
  const double threshold = m_scroll->maximumOffset().y();
  // Requiring content height above 0 keeps an empty table from loading more.
  if (dragging && m_state == Stopped && y > threshold && m_scroll->contentSize().height() > 0) {
    setState(Triggered);
  } else if (!dragging && m_state == Triggered) {
    setState(Loading);
  } else if (dragging && m_state == Triggered && y <= threshold) {
    setState(Stopped);
  }
}

void RefreshControlView::startAnimating() {
  if (m_state != Loading) {
    // The action is set aside so that entering Loading from code does not run it.
    const auto action = std::move(m_action);
    m_action = nullptr;
    setState(Loading);
    m_action = action;
  }
}

void RefreshControlView::stopAnimating() {
  setState(Stopped);
}

void RefreshControlView::trigger() {
  // Unlike startAnimating, this runs the action when it enters Loading.
  setState(Triggered);
  setState(Loading);
}

void RefreshControlView::setShown(bool shown) {
  m_shown = shown;
  setHidden(!shown);
  // Hiding a loading control stops it, which also gives the inset back.
  if (!shown && m_state == Loading) setState(Stopped);
}
