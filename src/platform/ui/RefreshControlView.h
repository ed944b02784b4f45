#pragma once

#include <QHash>
#include <QPointer>
#include <functional>

#include "platform/ui/View.h"

class Label;
class ScrollView;

// The pull-to-refresh control over a table's top edge and the load-more
// control under its last row share their states: 0 stopped, 1 triggered,
// 2 loading. A custom view per state replaces the default text. While loading,
// the scroll view's inset grows by the control's height (animated over
// kInsetDuration on the animation clock) so the control stays in sight.
class RefreshControlView : public View {
  Q_OBJECT
 public:
  enum State { Stopped = 0, Triggered = 1, Loading = 2 };
  static constexpr double kHeight = 60;
  static constexpr double kInsetDuration = 0.2;

  RefreshControlView(ScrollView* scrollView, bool atBottom, std::function<void()> action);
  int state() const { return m_state; }
  void setCustomView(View* view, int state);
  View* customView(int state) const { return m_custom.value(state); }
  void startAnimating();
  void stopAnimating();
  // Refreshes as if the user had pulled (pull-to-refresh only).
  void trigger();
  bool isShown() const { return m_shown; }
  void setShown(bool shown);
  // Puts the control at the top edge or under the content (tables call it after layout).
  void place();

 private:
  void setState(int state);
  void offsetChanged();
  QPointer<ScrollView> m_scroll;
  bool m_atBottom;
  std::function<void()> m_action;
  int m_state = Stopped;
  bool m_shown = true;
  QHash<int, QPointer<View>> m_custom;
  Label* m_label;
};
