#include "JourneyRunner.h"
#include "JourneySteps.h"
#include "platform/ui/View.h"

namespace {

// The bonus the menu's "我的奖金" row shows ("12.5 元"), in cents; -1 when
// none is shown.
qint64 bonusShownCents(JourneyApp& app) {
  View* figure = app.findContaining(" 元");
  if (!figure) return -1;
  QString text = JourneyApp::textOf(figure);
  text.chop(2);
  bool ok = false;
  const double yuan = text.trimmed().toDouble(&ok);
  return ok ? qRound64(yuan * 100) : -1;
}

// Closes the alerts left up with their "确定".
void dismissAlerts(JourneyApp& app) {
  for (int i = 0; i < 3 && app.shows("确定"); ++i) {
    app.shot("alert");
    app.tapText("确定");
    app.waitUntilSettled();
  }
}

// Back to the side menu from a screen opened from it.
bool backToMenu(JourneyApp& app) {
  for (int i = 0; i < 4 && !app.shows("home_left_menu") && !app.shows("设置"); ++i) {
    app.back();
    app.shot("back");
  }
  if (!app.shows("设置") && !app.openMenu()) return false;
  app.run(2);
  return true;
}

// The ledger's only entry, checked: `kind`, settled once.
QVariantMap onlyTrade(JourneyApp& app, const QString& kind) {
  const QVariantList entries = app.ledger();
  EXPECT_EQ(entries.size(), 1) << "the sandbox's ledger has " << entries.size() << " entries";
  const QVariantMap trade = entries.value(0).toMap();
  EXPECT_EQ(trade.value("kind").toString(), kind);
  EXPECT_EQ(trade.value("settlements").toInt(), 1);
  return trade;
}

}  // namespace

// Recharging coins through the card plugin with the bound card: the coins
// shown rise by exactly what the ledger credited, once.
JOURNEY(RechargeByCard, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(app->openMenu());
  app->run(1);
  const int before = JourneySteps::coinsShown(*app);
  ASSERT_GT(before, 0);
  ASSERT_TRUE(JourneySteps::chooseCoinRecharge(*app));
  ASSERT_TRUE(app->tapText("维克付"));
  ASSERT_TRUE(JourneySteps::payWithBoundCard(*app, "paid"));
  app->shot("recharged");
  const QVariantMap trade = onlyTrade(*app, "coins");
  EXPECT_EQ(trade.value("amountCents").toLongLong(), 1000);
  EXPECT_EQ(trade.value("settledBy").toString(), "gateway");
  const int credited = trade.value("coins").toInt();
  EXPECT_GT(credited, 0);
  dismissAlerts(*app);
  ASSERT_TRUE(backToMenu(*app));
  app->shot("menu-after");
  EXPECT_EQ(JourneySteps::coinsShown(*app), before + credited);
  app->run(3);
  EXPECT_EQ(JourneySteps::coinsShown(*app), before + credited) << "credited more than once";
  EXPECT_EQ(onlyTrade(*app, "coins").value("settlements").toInt(), 1);
}

// Topping up the bonus through the payment app: the menu's "我的奖金" rises by
// exactly what was paid, once.
JOURNEY(BonusTopUp, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(app->openMenu());
  app->run(1);
  // The menu's own list: "我的" shows the account's rows.
  ASSERT_TRUE(app->tapText("我的"));
  app->run(1);
  app->shot("menu-before");
  const qint64 before = bonusShownCents(*app);
  ASSERT_GE(before, 0) << "visible: " << app->visibleTexts().join(" | ").toStdString();
  ASSERT_TRUE(app->tapText("我的奖金"));
  app->run(2);
  app->shot("bonus");
  ASSERT_TRUE(app->tapText("充值"));
  app->run(1.5);
  app->shot("amount");
  ASSERT_TRUE(app->fill("请输入充值金额(元)", "12.5"));
  app->shot("typed");
  ASSERT_TRUE(app->tapText("确定"));
  app->run(1.5);
  app->shot("payment-page");
  ASSERT_TRUE(app->answerPaymentPage(9000));
  EXPECT_TRUE(app->waitForText("订单支付成功", 20))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  app->shot("paid");
  const QVariantMap trade = onlyTrade(*app, "bonus");
  EXPECT_EQ(trade.value("amountCents").toLongLong(), 1250);
  EXPECT_EQ(trade.value("bonusCents").toLongLong(), 1250);
  dismissAlerts(*app);
  ASSERT_TRUE(backToMenu(*app));
  if (!app->shows("我的奖金")) {
    ASSERT_TRUE(app->tapText("我的"));
    app->run(1);
  }
  app->shot("menu-after");
  EXPECT_EQ(bonusShownCents(*app), before + 1250);
  app->run(3);
  EXPECT_EQ(bonusShownCents(*app), before + 1250) << "credited more than once";
  EXPECT_EQ(onlyTrade(*app, "bonus").value("settlements").toInt(), 1);
}
