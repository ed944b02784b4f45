#include "core/model/FLNotificationNames.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/UiTestSupport.h"

using ThemeTest = UiTest;

TEST_F(ThemeTest, ThemeColourDefaultsToLightRedAndChangesArePosted) {
  EXPECT_EQ(UIColorHexBinary::defineGlobalColor(), QColor(0xdf, 0x40, 0x38));
  UserDefaults::standard().set("DefineGlobalColor", "");
  EXPECT_EQ(UIColorHexBinary::defineGlobalColor(), QColor(0xdf, 0x40, 0x38));
  int posts = 0;
  QObject owner;
  NotificationCenter::defaultCenter().addObserver(
      &owner, kFLNotificationForDefineGlobalColorChanged, [&](const Notification&) { ++posts; });
  EXPECT_EQ(UIColorHexBinary::updateDefineGlobalColor("#29b06e"), QColor(0x29, 0xb0, 0x6e));
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(UIColorHexBinary::defineGlobalColor(), QColor(0x29, 0xb0, 0x6e));
}

TEST_F(ThemeTest, ScreensFollowTheThemeForWhatTheyAskAndStopWhenBothFlagsClear) {
  auto* screen = new BaseViewController;
  auto* nav = new BaseNavigationViewController(screen);
  window->setRootViewController(nav);
  screen->setNavigationBarShouldUpdateWithGlobalColor(true);
  screen->setViewShouldUpdateWithGlobalColor(true);
  EXPECT_EQ(nav->navigationBar()->barTintColor(), QColor(0xdf, 0x40, 0x38));
  EXPECT_FALSE(nav->navigationBar()->isTranslucent());
  EXPECT_EQ(
      NotificationCenter::defaultCenter().observerCount(kFLNotificationForDefineGlobalColorChanged),
      1);
  screen->setNavigationBarShouldUpdateWithGlobalColor(false);
  UIColorHexBinary::updateDefineGlobalColor("6cb792");
  EXPECT_EQ(screen->view()->backgroundColor(), QColor(0x6c, 0xb7, 0x92));
  EXPECT_EQ(nav->navigationBar()->barTintColor(), QColor(0xdf, 0x40, 0x38));
  screen->setViewShouldUpdateWithGlobalColor(false);
  EXPECT_EQ(
      NotificationCenter::defaultCenter().observerCount(kFLNotificationForDefineGlobalColorChanged),
      0);
}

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
  UIViewControllerFLNavBar::setLeftBarBackItem(detail, 2);
  auto* back = qobject_cast<Button*>(detail->navigationItem()->leftBarButtonItem());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->bounds().size(), QSizeF(40, 40));
  EXPECT_TRUE(back->backgroundImage().isNull());
  Touch::tap(back);
  advance(0.4);
  EXPECT_EQ(nav->topViewController(), root);

  // A screen shown modally without a navigation controller is dismissed.
  auto* modal = new BaseViewController;
  root->presentViewController(modal, false);
  QPointer<ViewController> weak(modal);
  UIViewControllerFLNavBar::backAction(modal);
  advance(0.4);
  EXPECT_EQ(root->presentedViewController(), nullptr);
}
