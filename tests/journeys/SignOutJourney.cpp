#include "JourneyRunner.h"
#include "JourneySteps.h"

namespace {

const QString kSessionEnded = QStringLiteral("你的帐号在另一个地方登录,请重新登录!");

// Nothing on the screen says the session ended: the user signed out on purpose.
void expectNoSessionEnded(JourneyApp& app, const char* where) {
  EXPECT_FALSE(app.findContaining(kSessionEnded))
      << where << ": " << app.visibleTexts().join(" | ").toStdString();
}

// From the home: the side menu's entry `entry` made the root, showing `shown`.
bool openRoot(JourneyApp& app, const QString& entry, const QString& shown) {
  if (!app.openMenu() || !app.tapText(entry)) return false;
  return app.waitForText(shown);
}

}  // namespace

// The home list and the lobby kept at the menu's root through a sign-out:
// each shows what a guest may see (no collected mark, no rooms) and what
// needs an account (collecting, reloading the rooms) opens the login, whose
// sign-in brings the account's own again.
JOURNEY(SignOutHomeAndLobby, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  // Back on the first card, where every reload comes back to, which is
  // collected: its mark turns.
  for (int i = 0; i < 2; ++i)
    app->drag({60, 333}, {330, 333}, 0.3, 10);
  ASSERT_TRUE(app->waitUntilSettled());
  ASSERT_TRUE(app->tapText("shoucang"));
  ASSERT_TRUE(app->waitForText("Yshoucang"));
  app->shot("collected");

  ASSERT_TRUE(JourneySteps::signOutThroughMenu(*app));
  ASSERT_TRUE(app->waitForText("shoucang"));
  app->shot("home-signed-out");
  EXPECT_FALSE(app->shows("Yshoucang")) << "the home still shows the account's collection";
  expectNoSessionEnded(*app, "home after signing out");
  // Collecting asks for a sign-in, which brings the account's mark back.
  ASSERT_TRUE(app->tapText("shoucang"));
  ASSERT_TRUE(JourneySteps::signInAtGate(*app));
  EXPECT_TRUE(app->waitForText("Yshoucang")) << app->visibleTexts().join(" | ").toStdString();
  app->shot("home-signed-in");

  // The lobby: the first account has joined the first room.
  ASSERT_TRUE(openRoot(*app, "博奖", "进入房间"));
  app->shot("lobby");
  ASSERT_TRUE(JourneySteps::signOutThroughMenu(*app));
  ASSERT_TRUE(app->waitForText("点击刷新"));
  app->shot("lobby-signed-out");
  EXPECT_FALSE(app->shows("进入房间")) << "the lobby still shows the last account's rooms";
  EXPECT_FALSE(app->shows("点击博奖"));
  expectNoSessionEnded(*app, "lobby after signing out");
  // The room history needs an account.
  ASSERT_TRUE(app->tapText("我的博奖"));
  ASSERT_TRUE(app->waitForText("登    录"));
  app->shot("history-gate");
  ASSERT_TRUE(app->tapText("back_btn_r"));
  ASSERT_TRUE(app->waitForLoginGone());
  expectNoSessionEnded(*app, "lobby after the history's gate");
  // Reloading the rooms asks for a sign-in, which brings the account's rooms.
  ASSERT_TRUE(app->tapText("点击刷新"));
  ASSERT_TRUE(JourneySteps::signInAtGate(*app));
  EXPECT_TRUE(app->waitForText("进入房间")) << app->visibleTexts().join(" | ").toStdString();
  app->shot("lobby-signed-in");
  expectNoSessionEnded(*app, "lobby signed in again");
}

// The rank list, the tasks and the trade market kept at the menu's root
// through a sign-out: no account's place, tasks or trades; a board or a list
// asked for opens the login; signing in shows the account's own again.
JOURNEY(SignOutLists, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());

  // The rank list's header: the account's own place (the address book, asked
  // for once, refused).
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(app->tapText("榜单"));
  ASSERT_TRUE(app->tapText("不允许"));
  app->waitUntilSettled();
  app->shot("ranks");
  ASSERT_TRUE(app->waitForText("摇一摇达人"));
  ASSERT_TRUE(JourneySteps::signOutThroughMenu(*app));
  ASSERT_TRUE(app->waitForText("富豪榜"));
  app->shot("ranks-signed-out");
  EXPECT_FALSE(app->shows("摇一摇达人")) << "the rank list still shows the last account's place";
  expectNoSessionEnded(*app, "ranks after signing out");
  ASSERT_TRUE(app->tapText("好运榜"));
  ASSERT_TRUE(JourneySteps::signInAtGate(*app));
  EXPECT_TRUE(app->waitForText("摇一摇达人")) << app->visibleTexts().join(" | ").toStdString();
  app->shot("ranks-signed-in");

  // The tasks: the account's.
  ASSERT_TRUE(openRoot(*app, "任务", "每日签到"));
  app->shot("tasks");
  ASSERT_TRUE(JourneySteps::signOutThroughMenu(*app));
  app->shot("tasks-signed-out");
  EXPECT_FALSE(app->shows("每日签到")) << "the tasks still show the last account's";
  expectNoSessionEnded(*app, "tasks after signing out");
  ASSERT_TRUE(app->signInThroughMenu("13800138000", "sandbox123"));
  for (int i = 0; i < 2 && app->shows("设置"); ++i) {
    app->tap(QPointF(330, 400));
    app->waitFor([&] { return !app->shows("设置"); }, 2);
  }
  EXPECT_TRUE(app->waitForText("每日签到")) << app->visibleTexts().join(" | ").toStdString();
  app->shot("tasks-signed-in");

  // The trade market: the offers shown to a signed-in account.
  ASSERT_TRUE(openRoot(*app, "交易", "保温杯"));
  app->shot("trades");
  ASSERT_TRUE(JourneySteps::signOutThroughMenu(*app));
  // The empty list's picture over the table.
  ASSERT_TRUE(app->waitFor([&] { return app->findShown("no_prize_White"); }));
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("trades-signed-out");
  EXPECT_FALSE(app->shows("保温杯")) << "the market still shows the last account's list";
  expectNoSessionEnded(*app, "trades after signing out");
  ASSERT_TRUE(app->tapText("我的交易"));
  ASSERT_TRUE(JourneySteps::signInAtGate(*app));
  ASSERT_TRUE(app->tapText("用户出售"));
  EXPECT_TRUE(app->waitForText("保温杯")) << app->visibleTexts().join(" | ").toStdString();
  app->shot("trades-signed-in");
  expectNoSessionEnded(*app, "trades signed in again");
}
