/*
 * Tests four views. CACustomTextLayer's count sets its text along numberPoints using tasks on the
 * main queue. RightRefreshView pulls to refresh from the left of a paging scroll view.
 * ZZSXSVRefurbishStateView shows a spinner, and FLTHeaderView collapses with a parallax.
 */
#include "core/ui/CountingViews.h"
#include "core/ui/RefreshViews.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiTestSupport.h"

using CountTest = UiTest;

TEST_F(CountTest, CountRisesFastThenSlowlyAndEndsOnTheRoundedEnd) {
  CACustomTextLayer layer;
  // The default count runs from 0 to 1000 over 100 points, the last at 5 s.
  layer.jumpNumber();
  EXPECT_EQ(layer.text(), "0");
  ASSERT_EQ(layer.numberPoints.size(), 100);
  EXPECT_NEAR(layer.numberPoints.last().time, 5.0, 1e-4);
  QList<int> shown;
  for (int i = 0; i < 10; ++i) {
    advance(0.5);
    shown << layer.text().toInt();
  }
  for (int i = 1; i < shown.size(); ++i)
    EXPECT_GE(shown[i], shown[i - 1]);
  // The rise between 1 s and 2 s must exceed the rise between 4 s and 5 s.
  EXPECT_GT(shown[3] - shown[1], shown[9] - shown[7]);  // slows down near the end
  EXPECT_EQ(layer.text(), "1000");

  // The arguments are duration, start and end: from 10 down to 2.6 over 2 s. The text starts at
  // the start value and ends on 2.6 rounded to 3.
  layer.jumpNumberWithDuration(2, 10, 2.6f);  // down, with a fraction
  EXPECT_EQ(layer.text(), "10");
  advance(2.1);
  EXPECT_EQ(layer.text(), "3");  // the end rounded; steps were truncated
}

TEST_F(CountTest, StartingAgainCancelsTheRunningCount) {
  CACustomTextLayer layer;
  // Restarting mid-count leaves a single queued task, so the first count cannot keep writing, and
  // the second one ends on 50.
  layer.jumpNumberWithDuration(2, 0, 120);
  advance(0.5);
  layer.jumpNumberWithDuration(2, 0, 50);
  EXPECT_EQ(MainQueue::main().pendingCount(), 1);
  advance(2.5);
  EXPECT_EQ(layer.text(), "50");
}

namespace {
// Counts the triggers and reports whatever loading flag the test sets.
struct Delegate : RigetRefreshDelegate {
  int triggers = 0;
  bool loading = false;
  void rightRefreshDidTriggerRefresh(RightRefreshView*) override { ++triggers; }
  bool rightRefreshDataSourceIsLoading(RightRefreshView*) override { return loading; }
};
}  // namespace

TEST_F(CountTest, RightRefreshTriggersAtSixtyFivePoints) {
  auto* sv = new ScrollView(QRectF(0, 0, 300, 200));
  sv->setContentSize(QSizeF(900, 200));
  sv->setPagingEnabled(true);
  window->addSubview(sv);
  auto* refresh = new RightRefreshView(QRectF(-300, 0, 300, 200));
  sv->addSubview(refresh);
  Delegate d;
  refresh->delegate = &d;
  sv->didScroll = [refresh](ScrollView* s) { refresh->rightRefreshScrollViewDidScroll(s); };
  sv->didEndDragging = [refresh](ScrollView* s, bool) {
    refresh->rightRefreshScrollViewDidEndDragging(s);
  };
  // With the content pulled exactly 65 points to the left, ending the drag triggers the refresh:
  // the view starts loading, paging is turned off and the arrow spins.
  sv->setContentOffset(QPointF(-65, 0));
  refresh->rightRefreshScrollViewDidEndDragging(sv);  // exactly -65 triggers
  EXPECT_EQ(d.triggers, 1);
  EXPECT_EQ(refresh->state(), RightRefreshView::State::Loading);
  EXPECT_FALSE(sv->isPagingEnabled());
  EXPECT_TRUE(refresh->arrowImage()->hasAnimation(RightRefreshView::kSpinKey));
  // After loading finishes, 0.4 s brings the offset back to 0 and restores paging and the normal
  // state.
  refresh->rightRefreshScrollViewDataSourceDidFinishedLoading(sv);
  advance(0.4);
  EXPECT_EQ(sv->contentOffset(), QPointF(0, 0));
  EXPECT_TRUE(sv->isPagingEnabled());
  EXPECT_EQ(refresh->state(), RightRefreshView::State::Normal);
  // While the delegate reports loading, a deeper pull does not trigger again.
  d.loading = true;
  sv->setContentOffset(QPointF(-80, 0));
  refresh->rightRefreshScrollViewDidEndDragging(sv);
  EXPECT_EQ(d.triggers, 1);
}

TEST_F(CountTest, StateViewSpinsOnlyWhileLoadingAndHeaderCollapsesWithinBounds) {
  // Only state 2 spins. The 25-point image is centred in a 375-point width, at x 175 and 7.5 from
  // the top.
  for (int state : {0, 1, 2}) {
    ZZSXSVRefurbishStateView v(state, RefreshPlace::Top);
    EXPECT_EQ(v.hintImageView()->hasAnimation(ZZSXSVRefurbishStateView::kSpinKey), state == 2);
    EXPECT_EQ(v.hintImageView()->frame(), QRectF((375 - 25) / 2.0, 7.5, 25, 25));
  }
  struct Header : FLTHeaderView {
    QList<double> percentages;
    void updateWithPercentage(double p) override { percentages << p; }
  } header;
  ScrollView sv(QRectF(0, 0, 300, 300));
  LayoutConstraint top(0);
  // The constraint moves by half the scroll offset, so 20 gives -10. It stops at the 40-point
  // parallax bound, so 100 gives -40.
  header.setParallaxOffset(40);
  header.setScrollView(&sv, &top);
  sv.setContentOffset(QPointF(0, 20));
  EXPECT_EQ(top.constant(), -10);
  sv.setContentOffset(QPointF(0, 100));
  EXPECT_EQ(top.constant(), -40);
  const int reported = int(header.percentages.size());
  // Beyond the bound the percentage stays at 1.0 and is not sent again.
  sv.setContentOffset(QPointF(0, 120));  // stays at the bound: nothing sent
  EXPECT_EQ(header.percentages.size(), reported);
  EXPECT_EQ(header.percentages.last(), 1.0);
}
