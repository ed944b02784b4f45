/*
 * Checks the collected-ads screen: it is built from its storyboard inside a navigation controller,
 * presented over the home screen's root, shows a left bar item and a 40-point right button, and a
 * tap on that button dismisses it so home is visible again.
 */
#include <gtest/gtest.h>

#include "HomeTestSupport.h"
#include "home/HomeScreens.h"
#include "home/MyCollectViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

namespace {

using MyCollectScreenTest = HomeTest;

// The collected-ads screen, presented under its navigation bar: the menu
// button on the left, the home button on the right, whose tap closes it.
TEST_F(MyCollectScreenTest, HomeButtonClosesIt) {
  HomeScreens::registerScreens(HomeShell::shared());
  HomeADListViewController* home = openHome();
  ViewController* root = window->rootViewController();
  auto* nav = qobject_cast<NavigationController*>(Storyboard::instantiate(
      MyCollectViewController::kStoryboard, MyCollectViewController::kIdentifier));
  ASSERT_NE(nav, nullptr);
  // The collected-ads screen is the navigation controller's top controller, not the controller the
  // storyboard returns.
  auto* screen = qobject_cast<MyCollectViewController*>(nav->topViewController());
  ASSERT_NE(screen, nullptr);
  root->presentViewController(nav, false);
  ASSERT_TRUE(Settle::settle());
  ASSERT_NE(screen->navigationItem()->leftBarButtonItem(), nullptr);
  // The cast yields null if the right bar item is not a Button.
  auto* homeButton = dynamic_cast<Button*>(screen->navigationItem()->rightBarButtonItem());
  ASSERT_NE(homeButton, nullptr);
  EXPECT_EQ(homeButton->bounds().size(), QSizeF(40, 40));
  save("my_collect.png");

  ASSERT_TRUE(Touch::tap(homeButton));
  // One second lets the dismissal finish before the checks.
  advance(1);
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_TRUE(home->isVisible());
}

}  // namespace
