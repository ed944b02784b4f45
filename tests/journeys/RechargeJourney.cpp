#include "JourneyRunner.h"
#include "JourneySteps.h"

// Recharging coins through the payment app (the payment page in its own
// window): the coins shown rise by exactly what the ledger credited, once,
// and the ledger settled the trade once.
JOURNEY(Recharge, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(app->openMenu());
  app->run(1);
  const int before = JourneySteps::coinsShown(*app);
  ASSERT_GT(before, 0);
  ASSERT_TRUE(JourneySteps::chooseCoinRecharge(*app));
  ASSERT_TRUE(app->tapText("支付宝"));
  app->run(1);
  app->shot("payment-page");
  ASSERT_TRUE(app->answerPaymentPage(9000));
  // The payment app tells the server in its own time.
  app->waitFor([&] { return app->ledger().value(0).toMap().value("settlements").toInt() > 0; }, 10);
  app->run(1);
  app->shot("paid");
  // The ledger: one trade of ¥10.00 for this account, settled once.
  const QVariantList entries = app->ledger();
  EXPECT_EQ(entries.size(), 1) << "the sandbox's ledger has " << entries.size() << " entries";
  const QVariantMap trade = entries.value(0).toMap();
  EXPECT_EQ(trade.value("amountCents").toLongLong(), 1000);
  EXPECT_EQ(trade.value("settlements").toInt(), 1);
  const int credited = trade.value("coins").toInt();
  // Back on the menu, the coins shown: up by what was credited, once.
  for (int i = 0; i < 4 && !app->shows("home_left_menu") && !app->shows("设置"); ++i) {
    app->back();
    app->shot("back");
  }
  if (!app->shows("设置")) {
    ASSERT_TRUE(app->openMenu());
  }
  app->run(2);
  app->shot("menu-after");
  const int after = JourneySteps::coinsShown(*app);
  EXPECT_GT(after, before) << "the coins shown did not rise";
  if (credited > 0) {
    EXPECT_EQ(after, before + credited);
  }
  app->run(3);
  EXPECT_EQ(JourneySteps::coinsShown(*app), after) << "credited more than once";
  EXPECT_EQ(app->ledger().value(0).toMap().value("settlements").toInt(), 1);
}
