// The ad-code entry against the sandbox: the confirm button follows the
// text, an ad code opens the shake room, a bad code shows the server's word.
#include <gtest/gtest.h>

#include "HomeTestSupport.h"
#include "core/ui/FLAlertView.h"
#include "home/ADCodeViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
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
    ASSERT_TRUE(waitFor([&] { return !screen->isVerifying(); }));
    advance(0.5);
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
  window->grab().toImage().save(TestEnv::outputDir() + "/detail/adcode.png");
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
      EXPECT_EQ(screen->adInfo().value("type"), "1");
      EXPECT_EQ(screen->adInfo().value("id"), c.advid);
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
  EXPECT_EQ(screen->adInfo().value("id"), "1004");
  EXPECT_EQ(screen->adCodeTextField()->text(), "12");
}

}  // namespace
