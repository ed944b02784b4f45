/*
 * Tests the --open-screen launch flag: how AppLauncher pulls its value out of an argument list,
 * and how openScreen either puts a registered screen in as the drawer's root or shows the
 * missing-screen alert. Before each test the fixture registers a test screen under
 * "KitTry"/"TriedScreen", builds a drawer with a 250-point menu, hands the drawer to
 * HomeRootVCManagers and lets 0.5 s pass so the drawer is settled.
 */
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "app/AppLauncher.h"
#include "app/DrawerViewController.h"
#include "app/HomeRootVCManagers.h"
#include "platform/ui/Storyboard.h"

namespace {

class TriedScreen : public ViewController {};

class OpenScreenFlagTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Registered before any test calls openScreen; the spec "KitTry/TriedScreen" names the
    // storyboard, then the identifier.
    Storyboard::registerScreen("KitTry", "TriedScreen", [] { return new TriedScreen; });
    drawer = new DrawerViewController;
    drawer->leftViewShowWidth = 250;
    drawer->setRootViewController(new ViewController);
    drawer->setLeftViewController(new ViewController);
    window->setRootViewController(drawer);
    // Code that reaches the drawer through the shared managers sees this drawer.
    HomeRootVCManagers::sharedManagers().setSideViewController(drawer);
    advance(0.5);
  }
  DrawerViewController* drawer = nullptr;
};

}  // namespace

// A missing flag must give a null QString and a flag with no value an empty one; EXPECT_EQ counts
// null and empty as equal, so the isNull comparison is what tells them apart.
TEST_F(OpenScreenFlagTest, ArgumentForms) {
  struct Case {
    const char* name;
    QStringList arguments;
    QString value;  // null: no flag
  };
  const Case cases[] = {
      {"none", {"fernlight", "--open-menu"}, QString()},
      {"separate value",
       {"fernlight", "--open-screen", "Setting/SettingNav"},
       "Setting/SettingNav"},
      {"with =", {"fernlight", "--open-screen=Setting/SettingNav"}, "Setting/SettingNav"},
      {"no value", {"fernlight", "--open-screen"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString value = AppLauncher::openScreenArgument(c.arguments);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(value.isNull(), c.value.isNull());
  }
}

TEST_F(OpenScreenFlagTest, RegisteredScreenBecomesTheRootEvenWithTheMenuOpen) {
  drawer->showLeftViewController(false);
  advance(0);
  // Asserted so the later check that the menu closed means something.
  ASSERT_EQ(drawer->sideMode(), SideMode::Left);
  EXPECT_TRUE(AppLauncher::openScreen("KitTry/TriedScreen"));
  advance(1);
  auto* root = dynamic_cast<TriedScreen*>(drawer->rootViewController());
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->isVisible());
  EXPECT_EQ(drawer->sideMode(), SideMode::None);  // the menu closed, as after a menu entry
  EXPECT_TRUE(alertMessage().isNull());
}

TEST_F(OpenScreenFlagTest, UnknownScreenShowsTheMissingScreenMessage) {
  // An unknown identifier, an unknown storyboard, a spec with no slash, and an empty spec each
  // return false, keep the old root and show the message. The alerts are disposed so the next
  // round reads only its own message.
  for (const char* spec : {"KitTry/NoSuchScreen", "NoStoryboard/TriedScreen", "KitTry", ""}) {
    SCOPED_TRACE(spec);
    ViewController* before = drawer->rootViewController();
    EXPECT_FALSE(AppLauncher::openScreen(spec));
    advance(1);
    EXPECT_EQ(drawer->rootViewController(), before);
    EXPECT_EQ(alertMessage(), "抱歉，页面暂不存在！");
    for (FLAlertView* alert : FLAlertView::alertsOnScreen())
      alert->dispose();
    advance(1);
  }
}
