#include "JourneyRunner.h"
#include "JourneySteps.h"
#include "platform/ui/View.h"

namespace {

// The prizes the menu's header shows, above their caption.
int prizesShown(JourneyApp& app) {
  return app.textNear(QPointF(177, 130)).toInt();
}

}  // namespace

// Buying with coins from an ad's detail: the coins shown drop by the price,
// once, and the pool lists the prize.
JOURNEY(BuyWithCoins, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(app->openMenu());
  app->run(1);
  const int coins = JourneySteps::coinsShown(*app);
  const int prizes = prizesShown(*app);
  ASSERT_GT(coins, 120);
  ASSERT_GE(prizes, 0);
  app->tap(QPointF(330, 400));
  app->run(1);
  app->drag({187, 420}, {187, 180}, 0.25, 8);
  ASSERT_TRUE(app->waitForText("商家商品/奖品"));
  app->run(1);
  app->shot("detail");
  ASSERT_TRUE(app->waitUntilSettled());
  View* name = app->find("星河手机代金券");
  ASSERT_TRUE(name);
  // The row's buy button, right of its prices.
  app->tap(QPointF(300, JourneyApp::frameOf(name).center().y() + 10));
  app->run(1.5);
  app->shot("prize");
  ASSERT_TRUE(app->tapText("立即购买"));
  app->run(1.5);
  app->shot("ways");
  ASSERT_TRUE(app->tapText("摇币购买"));
  app->run(1.5);
  app->shot("coins-chosen");
  EXPECT_TRUE(app->shows("合计"));
  ASSERT_TRUE(app->tapText("确认支付"));
  app->run(2);
  app->shot("paid");
  EXPECT_TRUE(app->waitForText("购买成功，请到我的奖池里查看"));
  ASSERT_TRUE(app->tapText("去奖池"));
  app->run(2);
  app->shot("pool");
  // The pool greets with its newest prizes first.
  if (app->shows("恭喜你获得新奖品")) {
    ASSERT_TRUE(app->tapText("确定"));
    app->run(1);
    app->shot("pool-list");
  }
  EXPECT_TRUE(app->waitFor([&] { return app->findContaining("星河手机代金券"); }, 5))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  // Back to the home; the menu's header: the coins down by the price, once.
  for (int i = 0; i < 4 && !app->shows("home_left_menu"); ++i) {
    ASSERT_TRUE(app->tapText("back_btn_w"));
    app->waitUntilSettled();
  }
  ASSERT_TRUE(app->openMenu());
  app->run(2);
  app->shot("menu-after");
  EXPECT_EQ(JourneySteps::coinsShown(*app), coins - 120);
  app->run(3);
  EXPECT_EQ(JourneySteps::coinsShown(*app), coins - 120);
}
