#pragma once

#include <QPointer>
#include <functional>

#include "platform/ui/View.h"

class ActivityIndicatorView;
class Button;
class ImageView;
class LayoutConstraint;
class ScrollView;
class RightRefreshView;

// Spelled as the lists that use it spell it.
class RigetRefreshDelegate {
 public:
  virtual ~RigetRefreshDelegate() = default;
  virtual void rightRefreshDidTriggerRefresh(RightRefreshView*) {}
  virtual bool rightRefreshDataSourceIsLoading(RightRefreshView*) { return false; }
};

// Refresh for horizontally scrolling lists: pull the content right past 65
// points and let go.
class RightRefreshView : public View {
  Q_OBJECT
 public:
  enum class State { Pulling = 0, Normal = 1, Loading = 2 };
  static constexpr double kTrigger = 65;
  static constexpr double kLoadingInset = 60;
  static constexpr const char* kSpinKey = "sv.loading.anim";

  explicit RightRefreshView(const QRectF& frame, const QString& arrowImageName = "loading_icon");

  State state() const { return m_state; }
  void setState(State state);
  RigetRefreshDelegate* delegate = nullptr;
  bool pagingEnabled = true;
  ImageView* arrowImage() const { return m_arrow; }

  void rightRefreshScrollViewDidScroll(ScrollView* scrollView);
  void rightRefreshScrollViewDidEndDragging(ScrollView* scrollView);
  void rightRefreshScrollViewDataSourceDidFinishedLoading(ScrollView* scrollView);
  void startAnim();
  void stopAnim();

 private:
  bool isLoading();
  ImageView* m_arrow;
  State m_state = State::Normal;
};

// A reload button with a spinner, for lists that came back empty.
//
// The button is a grey outline over whatever lies behind it (the screens put
// it on their theme colour). Where its grey title would not read there (below
// 4.5:1 against the colour its superviews show), it stands on a light plate of
// its own with a dark title instead. It looks again each time it is painted,
// so it follows a backdrop that changes (the theme colour follows the ads).
class RefreshBtnView : public View {
  Q_OBJECT
 public:
  RefreshBtnView();
  Button* refreshBtn() const { return m_button; }
  ActivityIndicatorView* loadingView() const { return m_loading; }
  std::function<void()> refreshAction;
  void refresh();
  void reset();

 protected:
  void draw(QPainter& painter, const QRectF& rect) override;

 private:
  // The colour the superviews show behind the view: their backgrounds laid
  // over one another, nearest last, down to the first opaque one (white when
  // none is).
  QColor backdropColor() const;
  // Outline or plate, whichever the backdrop lets the title read on.
  void matchBackdrop();
  Button* m_button;
  ActivityIndicatorView* m_loading;
  bool m_onPlate = false;
};

// Where a table's pull control sits: pull-to-refresh at the top, load-more at
// the bottom.
enum class RefreshPlace { Top = 0, Bottom = 1 };

// The state view a table's pull control shows: the "loading_icon", spinning
// while loading. `state` is the control's state (RefreshControlView::State).
class ZZSXSVRefurbishStateView : public View {
  Q_OBJECT
 public:
  static constexpr const char* kSpinKey = "sv.loading.anim";
  ZZSXSVRefurbishStateView(int refurbishState, RefreshPlace place);
  ImageView* hintImageView() const { return m_hint; }
  void setContentByState(int state, RefreshPlace place);
  void startAnim();
  void stopAnim();

 private:
  ImageView* m_hint;
};

// The base of the collapsing list headers: moves a layout constant with the
// list's scroll offset, between -parallaxOffset and the constant it started
// from, and reports how far it has collapsed.
class FLTHeaderView : public View {
  Q_OBJECT
 public:
  explicit FLTHeaderView(const QRectF& frame = QRectF());
  ~FLTHeaderView() override;

  double parallaxOffset() const { return m_parallaxOffset; }
  void setParallaxOffset(double offset) { m_parallaxOffset = offset; }
  ScrollView* scrollView() const;
  LayoutConstraint* constraint() const;
  double constraintValue() const { return m_constraintValue; }
  double moveIncrement() const { return m_moveIncrement; }
  void setScrollView(ScrollView* scrollView);
  void setScrollView(ScrollView* scrollView, LayoutConstraint* constraint);

 protected:
  // 0 open .. 1 collapsed; 0 while parallaxOffset is still 0.
  virtual void updateWithPercentage(double percentage);

 private:
  void offsetChanged(const QPointF& old, const QPointF& now);
  double m_parallaxOffset = 0;
  QPointer<ScrollView> m_scroll;
  QPointer<LayoutConstraint> m_constraint;
  double m_constraintValue = 0;
  double m_moveIncrement = 0;
};
