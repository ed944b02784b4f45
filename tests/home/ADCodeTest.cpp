// The ad-code entry against the sandbox: the confirm button follows the
// text, an ad code opens the shake room, a bad code shows the server's word.
#include <gtest/gtest.h>

#include "HomeTestSupport.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/UIColorHexBinary.h"
#include "home/ADCodeViewController.h"
#include "home/HomeScreens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextField.h"

namespace {

class ADCodeTest : public HomeTest {
 protected:
  void TearDown() override {
    while (!FLAlertView::alertsOnScreen().isEmpty()) {
      FLAlertView::dismissNewest();
      advance(0.5);
    }
    HomeTest::TearDown();
  }
  ADCodeViewController* open() {
    auto* screen = new ADCodeViewController;
    window->setRootViewController(new BaseNavigationViewController(screen));
    advance(0.1);
    return screen;
  }
  void check(ADCodeViewController* screen, const QString& code) {
    missing.clear();
    screen->verifyQRCode(code);
    ASSERT_TRUE(Settle::until([&] { return !screen->isVerifying(); }));
  }
};

TEST_F(ADCodeTest, ConfirmFollowsTheText) {
  ADCodeViewController* screen = open();
  EXPECT_FALSE(screen->nextBtn()->isEnabled());
  screen->adCodeTextField()->setText("8");
  EXPECT_TRUE(screen->nextBtn()->isEnabled());
  screen->adCodeTextField()->setText("");
  EXPECT_FALSE(screen->nextBtn()->isEnabled());
  QDir().mkpath(TestEnv::outputDir() + "/detail");
  const QImage shown = window->grab().toImage();
  shown.save(TestEnv::outputDir() + "/detail/adcode.png");
  // Opened on a bar of its own, the bar still has the theme colour under the
  // white back arrow.
  EXPECT_EQ(QColor(shown.pixel(QPoint(300, 40))), UIColorHexBinary::defineGlobalColor());
}

TEST_F(ADCodeTest, CodeTypes) {
  ASSERT_TRUE(signInSandbox());
  ADCodeViewController* screen = open();
  struct Case {
    const char* code;
    QString advid;  // the ad the shake room gets, or empty
    QString alert;
  };
  const QList<Case> cases = {{"888888", "1001", ""},
                             {"222222", "1002", ""},
                             {"33333333", "1003", ""},
                             {"000000", "", "摇奖码无效"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    check(screen, c.code);
    if (c.advid.isEmpty()) {
      ASSERT_FALSE(FLAlertView::alertsOnScreen().isEmpty());
      EXPECT_EQ(FLAlertView::alertsOnScreen().last()->titleLabel()->text(), "提示");
      EXPECT_EQ(FLAlertView::alertsOnScreen().last()->msgLabel()->text(), c.alert);
      FLAlertView::dismissNewest();
      advance(0.5);
    } else {
      EXPECT_EQ(screen->adInfo().type(), "1");
      EXPECT_EQ(screen->adInfo().id(), c.advid);
      // The shake room opens (or is reported missing while it is not built).
      if (screen->navigationController()->topViewController() == screen)
        EXPECT_EQ(missing, QStringList{"HomeAD/ADCodeActivity"});
      else
        screen->navigationController()->popToRootViewController(false);
      advance(0.5);
    }
  }
}

TEST_F(ADCodeTest, ScannedCodeLeavesTheField) {
  ASSERT_TRUE(signInSandbox());
  ADCodeViewController* screen = open();
  screen->adCodeTextField()->setText("12");
  screen->scanedCode("666666");
  ASSERT_TRUE(waitFor([&] { return !screen->isVerifying(); }));
  EXPECT_EQ(screen->adInfo().id(), "1004");
  EXPECT_EQ(screen->adCodeTextField()->text(), "12");
}

}  // namespace

// From the home screen's scan button: the entry's bar has the theme colour
// of the home screen's bar, with the white back arrow.
TEST_F(ADCodeTest, FirstVisitFromHomeKeepsTheThemedBar) {
  HomeScreens::registerScreens(HomeShell::shared());
  HomeShell::shared().judgeLogin = [](ViewController*) { return true; };
  auto* nav =
      qobject_cast<NavigationController*>(Storyboard::instantiate("HomeAD", "HomeADListNav"));
  ASSERT_NE(nav, nullptr);
  window->setRootViewController(nav);
  advance(0.1);
  auto* home = qobject_cast<HomeADListViewController*>(nav->topViewController());
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(waitForAds(home));
  const QColor theme = UIColorHexBinary::defineGlobalColor();
  EXPECT_EQ(nav->navigationBar()->barTintColor(), theme);

  auto* scan = dynamic_cast<Button*>(home->navigationItem()->rightBarButtonItem());
  ASSERT_NE(scan, nullptr);
  ASSERT_TRUE(Touch::tap(scan));
  ASSERT_TRUE(Settle::settle());
  auto* entry = qobject_cast<ADCodeViewController*>(nav->topViewController());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(nav->navigationBar()->barTintColor(), theme);
  // The bar's colour where the user sees it, beside the title.
  const QImage shown = window->grab().toImage();
  EXPECT_EQ(QColor(shown.pixel(QPoint(300, 40))), theme);
  QDir().mkpath(TestEnv::outputDir() + "/home");
  shown.save(TestEnv::outputDir() + "/home/adcode_from_home.png");
}
