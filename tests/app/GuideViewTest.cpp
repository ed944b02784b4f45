/*
 * Tests the first-launch guide view. It checks which pictures it picks for the screen height, the
 * page dots, the fade-in when shown, and closing from the last page. Closing posts root-shown only
 * when the client still has a pending guide step. Tests set the screen size or the client's guide
 * step first, then build and show a guide and move time forward with `advance`.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "ShellTestSupport.h"
#include "app/GuideView.h"
#include "core/model/FLNotificationNames.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"

namespace {

class GuideTest : public ShellTest {};

}  // namespace

TEST_F(GuideTest, PicturesFollowTheScreenHeight) {
  struct Case {
    QSizeF screen;
    const char* prefix;
  };
  // Heights below 568 points use the "guide_4_" pictures, and 568 or more use "guide_5_"; each
  // case has four pages and a frame equal to the screen bounds.
  for (const Case& c : {Case{{320, 480}, "guide_4_"}, Case{{320, 567}, "guide_4_"},
                        Case{{320, 568}, "guide_5_"}, Case{{375, 667}, "guide_5_"}}) {
    Screen::setMainScreenSize(c.screen);
    GuideView guide;
    ASSERT_EQ(guide.numberOfItems(), 4);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(guide.showData()[i], QString(c.prefix) + QString::number(i));
    EXPECT_EQ(guide.frame(), Screen::bounds());
  }
  // Both sets of pictures must exist, whichever set this run's screen picks.
  for (const char* prefix : {"guide_4_", "guide_5_"})
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(Image::exists(prefix + QString::number(i))) << prefix << i;
}

TEST_F(GuideTest, OnlyTheLastPageClosesAndHandsOverOnTheFirstLaunch) {
  NotificationLog log({kFLNotificationForRootViewShow});
  FLClient::currentClient().setUserGuidStepName(kFLUserGuideStep_LeftMenu);
  QPointer<GuideView> guide = new GuideView;
  guide->show();
  advance(0.3);
  EXPECT_EQ(guide->superview(), window.get());
  EXPECT_DOUBLE_EQ(guide->alpha(), 1);
  // Taps on the first three pages neither close the guide nor post anything.
  for (int page = 0; page < 3; ++page)
    guide->didSelectItemAtIndex(page);
  advance(1);
  EXPECT_EQ(guide->superview(), window.get());
  EXPECT_TRUE(log.posted.isEmpty());
  guide->didSelectItemAtIndex(3);
  EXPECT_EQ(log.count(kFLNotificationForRootViewShow), 1);
  advance(0.31);
  // The view is deleted through deferred deletion, which runs only when those events are
  // processed, so they are flushed here before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guide.isNull());
}

TEST_F(GuideTest, ClosingWithoutAPendingStepPostsNothing) {
  NotificationLog log({kFLNotificationForRootViewShow});
  // With an empty step name the last page still closes the guide, but posts nothing.
  FLClient::currentClient().setUserGuidStepName("");
  auto* guide = new GuideView;
  guide->show();
  guide->didSelectItemAtIndex(3);
  advance(0.5);
  EXPECT_TRUE(log.posted.isEmpty());
}

TEST_F(GuideTest, ShowStartsFromARemovedTransparentView) {
  auto* guide = new GuideView;
  guide->show();
  advance(0.1);
  EXPECT_GT(guide->presentationAlpha(), 0);
  EXPECT_LT(guide->presentationAlpha(), 1);
  advance(0.3);
  // Showing the guide again removes it at once and restarts the fade from transparent, so its
  // alpha is below 0.5 at 0.05 s and 1 after about 0.3 s.
  guide->show();  // shown again: removed at once, then faded in afresh
  EXPECT_EQ(guide->superview(), window.get());
  advance(0.05);
  EXPECT_LT(guide->presentationAlpha(), 0.5);
  advance(0.3);
  EXPECT_DOUBLE_EQ(guide->presentationAlpha(), 1);
  guide->dismissnow();
  EXPECT_EQ(guide->superview(), nullptr);
  EXPECT_TRUE(guide->isHidden());
  guide->deleteLater();
}

TEST_F(GuideTest, PageDotsFollowTheSwipe) {
  GuideView guide;
  EXPECT_EQ(guide.pageControl()->numberOfPages(), 4);
  EXPECT_EQ(guide.pageControl()->currentPage(), 0);
  // An offset of 750 is two page widths of 375, so the dots show page 2.
  guide.showScrollView()->setContentOffset(QPointF(375 * 2, 0));
  EXPECT_EQ(guide.pageControl()->currentPage(), 2);
  guide.currentItemIndexDidChange(7);
  // The indexes 7 and -1 are outside the four pages and leave the current dot unchanged.
  guide.currentItemIndexDidChange(-1);
  EXPECT_EQ(guide.pageControl()->currentPage(), 2);
  guide.currentItemIndexDidChange(3);
  EXPECT_EQ(guide.pageControl()->currentPage(), 3);
}
