#include <QImage>

#include "JourneyRunner.h"
#include "JourneySteps.h"
#include "platform/ui/View.h"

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
  ASSERT_TRUE(app->waitForLoginGone());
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

namespace {

// The count the badge beside the menu header's "奖品" shows; "" when none shows.
std::string newPrizeBadge(JourneyApp& app) {
  if (!app.waitForText("奖品", 3)) return "?";
  app.waitUntilSettled();
  // The badge's 20-point circle sits above and right of the caption.
  const QRectF caption = JourneyApp::frameOf(app.find("奖品"));
  return app.textsIn(QRectF(caption.left() + 71, caption.top() - 24, 20, 20))
      .join(" ")
      .toStdString();
}

// Whether the tab showing `title` carries its hint dot: anything but the
// strip's white in the dot's corner.
bool tabDotShown(JourneyApp& app, const QString& title) {
  View* tab = app.find(title);
  if (!tab) return false;
  const QRectF frame = JourneyApp::frameOf(tab);
  const QImage picture = app.picture();
  const QRect dot = QRectF(frame.right() - 10, frame.top() + 5, 5, 5).toAlignedRect();
  for (int y = dot.top(); y <= dot.bottom(); ++y)
    for (int x = dot.left(); x <= dot.right(); ++x)
      if (JourneySteps::contrast(QColor(picture.pixel(x, y)), Qt::white) > 1.5) return true;
  return false;
}

// Buys the first prize of the first ad's shop with coins and comes back to
// the home, without visiting the pool.
bool buyAPrize(JourneyApp& app) {
  app.drag({187, 420}, {187, 180}, 0.25, 8);
  if (!app.waitForText("商家商品/奖品") || !app.waitUntilSettled()) return false;
  View* name = app.find("星河手机代金券");
  if (!name) {
    ADD_FAILURE() << "no prize row: " << app.visibleTexts().join(" | ").toStdString();
    return false;
  }
  // The row's buy button, right of its prices.
  app.tap(QPointF(300, JourneyApp::frameOf(name).center().y() + 10));
  if (!app.tapText("立即购买") || !app.tapText("摇币购买") || !app.tapText("确认支付"))
    return false;
  if (!app.waitForText("购买成功，请到我的奖池里查看")) return false;
  app.shot("bought");
  if (!app.tapText("返回")) return false;
  for (int i = 0; i < 4 && !app.shows("home_left_menu"); ++i) {
    if (!app.tapText("back_btn_w")) return false;
    app.waitUntilSettled();
  }
  return app.waitForText("home_left_menu");
}

}  // namespace

// The new-prize badge is the account's: its own prize stays counted through a
// sign-out and back, and another account signing in on the same phone finds
// neither the menu's badge nor the pool's dot of it.
JOURNEY(NewPrizeBadgeFollowsTheAccount, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(buyAPrize(*app));
  ASSERT_TRUE(app->openMenu());
  app->shot("menu-new-prize");
  ASSERT_EQ(newPrizeBadge(*app), "1");
  app->tap(QPointF(330, 400));
  ASSERT_TRUE(app->waitForTextGone("设置"));

  // The same account again: its prize is still new.
  ASSERT_TRUE(JourneySteps::signOutThroughMenu(*app));
  ASSERT_TRUE(app->signInThroughMenu("13800138000", "sandbox123"));
  if (!app->shows("设置")) {
    ASSERT_TRUE(app->openMenu());
  }
  app->shot("same-account");
  EXPECT_EQ(newPrizeBadge(*app), "1");
  app->tap(QPointF(330, 400));
  ASSERT_TRUE(app->waitForTextGone("设置"));

  // Another account: nothing new of its own.
  ASSERT_TRUE(JourneySteps::switchToSecondAccount(*app));
  app->shot("second-account");
  EXPECT_EQ(newPrizeBadge(*app), "") << "the menu counts the first account's new prize";
  ASSERT_TRUE(JourneySteps::openPrizePool(*app));
  ASSERT_TRUE(app->waitForText("未兑换"));
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("second-account-pool");
  EXPECT_FALSE(tabDotShown(*app, "未兑换")) << "the pool marks the first account's new prize";
}
