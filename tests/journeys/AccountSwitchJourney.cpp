#include "JourneyRunner.h"
#include "JourneySteps.h"

// The lobby kept at the menu's root while the account changes: signed out
// from the profile and signed in as the second sample account, 博奖 shows
// that account's rooms (it has joined none of them) and joining works.
JOURNEY(AccountSwitchLobby, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(app->tapText("博奖"));
  // The first account has joined the first room.
  ASSERT_TRUE(app->waitForText("进入房间"));
  app->shot("lobby-first-account");

  // Signed out from the profile (its last button, scrolled to).
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(app->tapText("我的"));
  ASSERT_TRUE(app->tapText("个人资料"));
  ASSERT_TRUE(app->waitForText("摇一摇达人"));
  for (int i = 0; i < 4 && !JourneyApp::wholeInSight(app->find("注销登录")); ++i) {
    app->drag({40, 600}, {40, 250}, 0.3, 10);
    app->waitFor([&] { return JourneyApp::wholeInSight(app->find("注销登录")); }, 2);
  }
  ASSERT_TRUE(app->tapText("注销登录"));
  ASSERT_TRUE(app->waitForText("注销成功"));
  ASSERT_TRUE(app->tapText("确定"));
  ASSERT_TRUE(app->waitForTextGone("注销成功"));
  app->shot("signed-out");

  // The second account, from the menu's login.
  if (!app->waitFor([&] { return app->shows("登录"); }, 3)) {
    ASSERT_TRUE(app->openMenu());
  }
  ASSERT_TRUE(app->tapText("登录"));
  ASSERT_TRUE(app->waitForText("登    录"));
  // The login keeps the last account's number: replaced.
  ASSERT_TRUE(
      app->fill(app->shows("13800138000") ? "13800138000" : "请输入手机号码", "13900139000"));
  ASSERT_TRUE(app->fill("请输入密码", "sandbox456"));
  ASSERT_TRUE(app->tapText("登    录"));
  ASSERT_TRUE(app->waitForTextGone("登    录"));
  ASSERT_TRUE(app->waitForText("幸运星"));
  app->shot("second-account");

  // 博奖 is still the root: the menu closes on it, showing this account's rooms.
  ASSERT_TRUE(app->tapText("博奖"));
  ASSERT_TRUE(app->waitForText("点击博奖")) << "the lobby still shows the first account's rooms";
  EXPECT_FALSE(app->shows("进入房间"));
  app->shot("lobby-second-account");
  // Joining asks first.
  ASSERT_TRUE(app->tapText("点击博奖"));
  EXPECT_TRUE(app->waitForText("参与博奖"));
  app->shot("join");
}
