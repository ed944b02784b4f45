#include "JourneyRunner.h"
#include "JourneySteps.h"
#include "platform/ui/View.h"

// Recharging coins through the payment app (the payment page in its own
// window): the option's row promises 3,000 coins and 100 on top, the ledger
// settles the trade once for 3,100, the recharge heads the history of
// "我的摇币" and the coins shown rise by exactly that, once.
JOURNEY(Recharge, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(app->waitUntilSettled());
  const int before = JourneySteps::coinsShown(*app);
  ASSERT_GT(before, 0);
  ASSERT_TRUE(JourneySteps::openCoinRecharge(*app));
  // The row: what is bought, what comes on top, the price.
  View* option = app->find("充3,000个");
  ASSERT_TRUE(option);
  const QRectF row = JourneyApp::frameOf(option);
  const QStringList texts = app->textsIn(QRectF(0, row.top() - 20, 375, row.height() + 40));
  // "送" and its count in two colours.
  EXPECT_TRUE(texts.contains("送") && texts.contains("100个")) << texts.join(" | ").toStdString();
  EXPECT_TRUE(texts.contains("￥ 30.00")) << texts.join(" | ").toStdString();
  ASSERT_TRUE(app->tapText("充3,000个"));
  ASSERT_TRUE(app->tapText("马上支付"));
  ASSERT_TRUE(app->tapText("支付宝"));
  // The page shows the order and its four answers before it is answered.
  ASSERT_TRUE(app->waitFor(
      [&] {
        return app->evaluateOnPaymentPage("document.querySelectorAll('button[name=choice]').length")
                   .toInt() == 4;
      },
      20));
  app->shot("payment-page");
  ASSERT_TRUE(app->answerPaymentPage(9000));
  ASSERT_TRUE(app->waitForText("订单支付成功", 20))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  app->shot("paid");
  // The payment app tells the server in its own time.
  EXPECT_TRUE(app->waitFor(
      [&] { return app->ledger().value(0).toMap().value("settlements").toInt() > 0; }, 10));
  // The ledger: one trade of ¥30.00 for this account, settled once for 3,100 coins.
  const QVariantList entries = app->ledger();
  EXPECT_EQ(entries.size(), 1) << "the sandbox's ledger has " << entries.size() << " entries";
  const QVariantMap trade = entries.value(0).toMap();
  EXPECT_EQ(trade.value("amountCents").toLongLong(), 3000);
  EXPECT_EQ(trade.value("settlements").toInt(), 1);
  EXPECT_EQ(trade.value("coins").toInt(), 3100);

  // Back on "我的摇币": the recharge heads the history, with its total.
  ASSERT_TRUE(app->tapText("确定"));
  app->back();
  ASSERT_TRUE(app->waitForText("+3100", 10))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  app->shot("coin-detail");
  const QRectF recharged = JourneyApp::frameOf(app->find("+3100"));
  const QStringList rowTexts =
      app->textsIn(QRectF(0, recharged.top() - 20, 375, recharged.height() + 40));
  EXPECT_TRUE(rowTexts.contains("摇币充值")) << rowTexts.join(" | ").toStdString();
  EXPECT_TRUE(app->shows(QString::number(before + 3100)))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();

  // Back on the menu, the coins shown: up by what was credited, once.
  for (int i = 0; i < 4 && !app->shows("home_left_menu") && !app->shows("设置"); ++i) {
    app->back();
    app->shot("back");
  }
  if (!app->shows("设置")) {
    ASSERT_TRUE(app->openMenu());
  }
  // The menu refreshes the user's record when it opens: the figure shown
  // reaches the credited sum and stays there once nothing more arrives.
  EXPECT_TRUE(app->waitFor([&] { return JourneySteps::coinsShown(*app) == before + 3100; }));
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("menu-after");
  EXPECT_EQ(JourneySteps::coinsShown(*app), before + 3100) << "credited more than once";
  EXPECT_EQ(app->ledger().value(0).toMap().value("settlements").toInt(), 1);
}
