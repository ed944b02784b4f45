/*
 * Checks the theme colour and the navigation helpers on the fixture's window: the stored colour
 * and the notification posted when it changes, screens that recolour their bar or view with it,
 * back and menu bar items, storyboard pushes, and the pull-to-refresh and load-more wrappers on a
 * table. Each test builds its own screens under the window and moves time forward with advance, so
 * animations and queued work finish before they are checked. The notification center and the
 * current side menu are shared, so a test that sets one clears it again.
 */
#include "core/model/FLNotificationNames.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/FLSideMenu.h"
#include "core/ui/RefreshViews.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/UiTestSupport.h"

using ThemeTest = UiTest;

// A blank value stored under "DefineGlobalColor" reads back as the same default, df4038, as no
// value at all.
TEST_F(ThemeTest, ThemeColourDefaultsToLightRedAndChangesArePosted) {
  EXPECT_EQ(UIColorHexBinary::defineGlobalColor(), QColor(0xdf, 0x40, 0x38));
  UserDefaults::standard().set("DefineGlobalColor", "");
  EXPECT_EQ(UIColorHexBinary::defineGlobalColor(), QColor(0xdf, 0x40, 0x38));
  int posts = 0;
  QObject owner;
  // The lambda counts posts by reference, so the check after one update shows that exactly one
  // notification went out.
  NotificationCenter::defaultCenter().addObserver(
      &owner, kFLNotificationForDefineGlobalColorChanged, [&](const Notification&) { ++posts; });
  // The colour is given with a "#" here and without one at the later update, and both forms parse
  // to the same channels.
  EXPECT_EQ(UIColorHexBinary::updateDefineGlobalColor("#29b06e"), QColor(0x29, 0xb0, 0x6e));
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(UIColorHexBinary::defineGlobalColor(), QColor(0x29, 0xb0, 0x6e));
}

// With both flags set there is one observer for the colour change, not one per flag, and it stays
// until both flags are cleared.
TEST_F(ThemeTest, ScreensFollowTheThemeForWhatTheyAskAndStopWhenBothFlagsClear) {
  auto* screen = new BaseViewController;
  auto* nav = new BaseNavigationViewController(screen);
  window->setRootViewController(nav);
  screen->setNavigationBarShouldUpdateWithGlobalColor(true);
  screen->setViewShouldUpdateWithGlobalColor(true);
  // With the bar flag on, the bar is tinted with the theme colour and made opaque.
  EXPECT_EQ(nav->navigationBar()->barTintColor(), QColor(0xdf, 0x40, 0x38));
  EXPECT_FALSE(nav->navigationBar()->isTranslucent());
  EXPECT_EQ(
      NotificationCenter::defaultCenter().observerCount(kFLNotificationForDefineGlobalColorChanged),
      1);
  // Only the view flag is left, so the update to 6cb792 recolours the view while the bar keeps the
  // colour it had.
  screen->setNavigationBarShouldUpdateWithGlobalColor(false);
  UIColorHexBinary::updateDefineGlobalColor("6cb792");
  EXPECT_EQ(screen->view()->backgroundColor(), QColor(0x6c, 0xb7, 0x92));
  EXPECT_EQ(nav->navigationBar()->barTintColor(), QColor(0xdf, 0x40, 0x38));
  screen->setViewShouldUpdateWithGlobalColor(false);
  EXPECT_EQ(
      NotificationCenter::defaultCenter().observerCount(kFLNotificationForDefineGlobalColorChanged),
      0);
}

// navPushCtrWithStoryboardName returns false when either the storyboard or the screen name is not
// registered, and true once it pushes; advance(0.4) lets the push finish before topViewController
// is read.
TEST_F(ThemeTest, BackItemsAndStoryboardPushes) {
  auto* root = new BaseViewController;
  auto* nav = new BaseNavigationViewController(root);
  window->setRootViewController(nav);
  Storyboard::registerScreen("Test", "Detail", [] { return new BaseViewController; });
  EXPECT_FALSE(UIViewControllerFLNavBar::navPushCtrWithStoryboardName(root, "Test", "Missing"));
  EXPECT_FALSE(UIViewControllerFLNavBar::navPushCtrWithStoryboardName(root, "Missing", "Detail"));
  EXPECT_TRUE(UIViewControllerFLNavBar::navPushCtrWithStoryboardName(root, "Test", "Detail"));
  advance(0.4);
  ViewController* detail = nav->topViewController();
  ASSERT_NE(detail, root);
  // Style None gives a 40×40 button with no background image; the Red and White styles each give
  // one with an image.
  UIViewControllerFLNavBar::setLeftBarBackItem(detail,
                                               UIViewControllerFLNavBar::BackItemStyle::None);
  auto* back = qobject_cast<Button*>(detail->navigationItem()->leftBarButtonItem());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->bounds().size(), QSizeF(40, 40));
  EXPECT_TRUE(back->backgroundImage().isNull());
  for (auto style : {UIViewControllerFLNavBar::BackItemStyle::Red,
                     UIViewControllerFLNavBar::BackItemStyle::White}) {
    UIViewControllerFLNavBar::setLeftBarBackItem(detail, style);
    auto* styled = qobject_cast<Button*>(detail->navigationItem()->leftBarButtonItem());
    ASSERT_NE(styled, nullptr);
    EXPECT_FALSE(styled->backgroundImage().isNull()) << int(style);
  }
  back = qobject_cast<Button*>(detail->navigationItem()->leftBarButtonItem());
  // The QPointer shows the popped screen's button deleted; that takes one more turn of the loop
  // after the 0.4 s pop.
  QPointer<Button> weakBack(back);
  Touch::tap(back);
  advance(0.4);
  EXPECT_EQ(nav->topViewController(), root);
  advance(0);
  EXPECT_TRUE(weakBack.isNull());  // the popped screen's bar button goes with it

  // A screen shown modally without a navigation controller is dismissed.
  auto* modal = new BaseViewController;
  root->presentViewController(modal, false);
  QPointer<ViewController> weak(modal);
  // With no navigation controller to pop from, backAction dismisses the screen from the one that
  // presented it.
  UIViewControllerFLNavBar::backAction(modal);
  advance(0.4);
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

// addPullAction installs a pull view with a ZZSXSVRefurbishStateView for each of states 0, 1 and
// 2; startPull runs the block once and puts the view in Loading.
TEST_F(ThemeTest, PullWrapperInstallsStateViewsAndLoadMoreKeepsItsFirstBlock) {
  auto* table = new TableView(QRectF(0, 0, 375, 500));
  window->addSubview(table);
  int pulls = 0;
  UITableViewPull::addPullAction(table, [&] { ++pulls; });
  RefreshControlView* pull = table->pullToRefreshView();
  ASSERT_NE(pull, nullptr);
  for (int state : {0, 1, 2})
    EXPECT_NE(qobject_cast<ZZSXSVRefurbishStateView*>(pull->customView(state)), nullptr) << state;
  UITableViewPull::startPull(table);
  EXPECT_EQ(pulls, 1);
  EXPECT_EQ(pull->state(), RefreshControlView::Loading);
  // The reset waits for the next turn of the main queue.
  UITableViewPull::resetPull(table);
  EXPECT_EQ(pull->state(), RefreshControlView::Loading);
  advance(0.5);
  // Once the queued reset has run, the view is Stopped and the table is scrolled back to the top.
  EXPECT_EQ(pull->state(), RefreshControlView::Stopped);
  EXPECT_EQ(table->contentOffset(), QPointF(0, 0));

  int first = 0, second = 0;
  // The second addInfinite with a block does not replace the first one.
  UITableViewPull::addInfinite(table, true, [&] { ++first; });
  UITableViewPull::addInfinite(table, true, [&] { ++second; });
  RefreshControlView* more = table->infiniteScrollingView();
  ASSERT_NE(more, nullptr);
  EXPECT_NE(qobject_cast<ZZSXSVRefurbishStateView*>(more->customView(2)), nullptr);
  EXPECT_EQ(more->state(), RefreshControlView::Stopped);
  EXPECT_TRUE(more->isShown());
  // Hiding with false, and showing again with resetInfinite, each take effect only after a turn of
  // the loop, here 0.1 s.
  UITableViewPull::addInfinite(table, false);
  EXPECT_TRUE(more->isShown());
  advance(0.1);
  EXPECT_FALSE(more->isShown());
  UITableViewPull::resetInfinite(table);
  advance(0.1);
  EXPECT_TRUE(more->isShown());
  // Dragging past the end loads more with the block given first.
  table->setContentSize(QSizeF(375, 600));
  // The content is 600 high in a 500-high table; the 300-point upward pan over 0.5 s drags past
  // the end.
  Touch::pan(table, QPointF(100, 450), QPointF(100, 150), 0.5, 10);
  advance(0.1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

namespace {
// Records the animated flag of each request to show the left menu, reports no side mode, and
// ignores hide.
struct FakeSideMenu : FLSideMenu {
  void showLeftViewController(bool animated) override { shown << animated; }
  void hideSideViewController(bool) override {}
  SideMode sideMode() const override { return SideMode::None; }
  QList<bool> shown;
};
}  // namespace

// setHomeLeftBarItem puts a 40×40 image button on the left; one tap shows the menu animated and
// posts kFLNotificationForLeftMenuShow once. The current menu is set back to null because menu is
// a local.
TEST_F(ThemeTest, MenuButtonOpensTheSideMenuAndPosts) {
  FakeSideMenu menu;
  FLSideMenu::setCurrent(&menu);
  auto* screen = new BaseViewController;
  window->setRootViewController(new BaseNavigationViewController(screen));
  UIViewControllerFLNavBar::setHomeLeftBarItem(screen);
  auto* button = qobject_cast<Button*>(screen->navigationItem()->leftBarButtonItem());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->bounds().size(), QSizeF(40, 40));
  EXPECT_FALSE(button->backgroundImage().isNull());
  int posts = 0;
  QObject owner;
  NotificationCenter::defaultCenter().addObserver(&owner, kFLNotificationForLeftMenuShow,
                                                  [&](const Notification&) { ++posts; });
  Touch::tap(button);
  EXPECT_EQ(menu.shown, QList<bool>{true});
  EXPECT_EQ(posts, 1);
  FLSideMenu::setCurrent(nullptr);
}
