#include "JourneyRunner.h"
#include "JourneySteps.h"
#include "server/SandboxUsers.h"

namespace {

constexpr int kPrice = 1000;
const QString kPrize = QStringLiteral("电影票兑换券");

// How many of the prize the sandbox keeps in the account's lists.
int held(JourneyApp& app, const QString& accountId, const QString& name) {
  int n = 0;
  for (const QVariant& p : app.server().state().value("prizes").toMap().value(accountId).toList())
    n += p.toMap().value("name").toString() == name ? 1 : 0;
  return n;
}

// Waits until the control showing `text` is wholly in sight (the screen that
// shows it has slid in).
bool inSight(JourneyApp& app, const QString& text) {
  return app.waitFor([&] {
    const View* view = app.find(text);
    return view && JourneyApp::wholeInSight(view);
  });
}

}  // namespace

// Buying from the exchange centre's "奖品" list with coins: the list's first
// prize, its detail, the coins chosen and paid. The coins shown drop by its
// price once, the sandbox took that many, put one in the pool and recorded no
// money.
JOURNEY(BuyFromExchangeList, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(app->waitUntilSettled());
  const int coins = JourneySteps::coinsShown(*app);
  ASSERT_GE(coins, kPrice);
  const QVariantMap* user = SandboxUsers::of(app->server()).byAccountId("10001");
  ASSERT_TRUE(user);
  const int coinsKept = user->value("allpoints").toInt();
  const int heldBefore = held(*app, "10001", kPrize);
  const int ledgerBefore = int(app->ledger().size());

  ASSERT_TRUE(app->tapText("兑换"));
  ASSERT_TRUE(app->waitForText("摇币购买超值奖品"));
  // The menu slides away from the centre first.
  ASSERT_TRUE(app->waitForTextGone("设置"));
  app->shot("centre");
  ASSERT_TRUE(app->tapText("奖品"));
  ASSERT_TRUE(inSight(*app, kPrize)) << app->visibleTexts().join(" | ").toStdString();
  app->shot("list");
  ASSERT_TRUE(app->tapText(kPrize));
  ASSERT_TRUE(inSight(*app, "立即购买")) << app->visibleTexts().join(" | ").toStdString();
  app->shot("detail");
  EXPECT_FALSE(app->findContaining("该奖品不存在"));
  EXPECT_TRUE(app->shows(kPrize)) << app->visibleTexts().join(" | ").toStdString();
  EXPECT_TRUE(app->shows("商家名称：光影影城")) << app->visibleTexts().join(" | ").toStdString();

  ASSERT_TRUE(app->tapText("立即购买"));
  ASSERT_TRUE(app->waitForText("摇币购买", 5)) << app->visibleTexts().join(" | ").toStdString();
  app->shot("ways");
  ASSERT_TRUE(app->tapText("摇币购买"));
  ASSERT_TRUE(inSight(*app, "确认支付")) << app->visibleTexts().join(" | ").toStdString();
  app->shot("purchase");
  // The days left, counted by the server.
  const View* left = app->findContaining("还剩:");
  ASSERT_TRUE(left) << app->visibleTexts().join(" | ").toStdString();
  EXPECT_NE(JourneyApp::textOf(left), "还剩:\n天过期");
  ASSERT_TRUE(app->tapText("确认支付"));
  ASSERT_TRUE(app->waitForText("购买成功，请到我的奖池里查看"))
      << app->visibleTexts().join(" | ").toStdString();
  app->shot("bought");
  ASSERT_TRUE(app->tapText("去奖池"));
  ASSERT_TRUE(app->waitUntilSettled());
  if (app->shows("恭喜你获得新奖品")) {
    ASSERT_TRUE(app->tapText("确定"));
  }
  EXPECT_TRUE(app->waitFor([&] { return app->find(kPrize); }))
      << app->visibleTexts().join(" | ").toStdString();
  app->shot("pool");

  // The sandbox: the price taken once, one more in the pool, no money moved.
  EXPECT_EQ(user->value("allpoints").toInt(), coinsKept - kPrice);
  EXPECT_EQ(held(*app, "10001", kPrize), heldBefore + 1);
  EXPECT_EQ(int(app->ledger().size()), ledgerBefore);

  // Back to the exchange centre; the menu's header shows the coins left.
  for (int i = 0; i < 5 && !app->shows("摇币购买超值奖品"); ++i) {
    ASSERT_TRUE(app->tapText("back_btn_w")) << app->visibleTexts().join(" | ").toStdString();
    ASSERT_TRUE(app->waitUntilSettled());
  }
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("menu-after");
  EXPECT_EQ(JourneySteps::coinsShown(*app), coins - kPrice);
}
