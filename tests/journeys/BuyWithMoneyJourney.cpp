#include <algorithm>
#include "JourneyRunner.h"
#include "JourneySteps.h"

#include "platform/ui/View.h"

namespace {

// From the home: the second ad's detail, its money prize, "现金购买", the
// purchase screen's "确认支付" and the payment sheet's `way`.
bool buyWithMoney(JourneyApp& app, const QString& way) {
  app.tap(QPointF(330, 400));
  app.run(1);
  app.drag({187, 420}, {187, 180}, 0.25, 8);
  if (!app.waitForText("商家商品/奖品")) return false;
  app.run(1);
  app.shot("detail");
  if (!app.waitUntilSettled()) return false;
  View* name = app.find("星河手机代金券");
  EXPECT_TRUE(name);
  if (!name) return false;
  // The row's buy button, right of its prices.
  app.tap(QPointF(300, JourneyApp::frameOf(name).center().y() + 10));
  app.run(1.5);
  app.shot("prize");
  if (!app.tapText("立即购买")) return false;
  app.run(1.5);
  app.shot("ways");
  if (!app.tapText("现金购买")) return false;
  app.run(1.5);
  app.shot("money-chosen");
  EXPECT_TRUE(app.shows("合计"));
  if (!app.tapText("确认支付")) return false;
  app.run(1.5);
  app.shot("sheet");
  if (!app.tapText(way)) return false;
  app.run(1.5);
  return true;
}

// After a paid trade: the success alert's "去奖池", then the units of the
// prize the pool shows: the counts on the badges of its cards (each badge sits
// just before its card's name); then back to the home.
int unitsInPool(JourneyApp& app) {
  EXPECT_TRUE(app.waitForText("购买成功，请到我的奖池里查看", 20))
      << "visible: " << app.visibleTexts().join(" | ").toStdString();
  if (!app.tapText("去奖池")) return 0;
  app.run(2);
  app.shot("pool");
  // The pool greets with its newest prizes.
  for (int i = 0; i < 3 && app.shows("恭喜你获得新奖品"); ++i) {
    EXPECT_TRUE(app.tapText("确定"));
    app.waitUntilSettled();
    app.shot("pool-list");
  }
  EXPECT_TRUE(app.waitFor([&] { return app.find("星河手机代金券"); }, 5))
      << "visible: " << app.visibleTexts().join(" | ").toStdString();
  int units = 0;
  const QStringList texts = app.visibleTexts();
  for (qsizetype i = 1; i < texts.size(); ++i) {
    if (texts[i] != "星河手机代金券") continue;
    bool ok = false;
    const int badge = texts[i - 1].toInt(&ok);
    EXPECT_TRUE(ok) << "no count before the card: " << texts.join(" | ").toStdString();
    units += ok ? badge : 1;
  }
  for (int i = 0; i < 5 && !app.shows("home_left_menu"); ++i) {
    if (!app.tapText("back_btn_w")) break;
    app.waitUntilSettled();
  }
  return units;
}

// The ledger's prize trades.
QList<QVariantMap> prizeTrades(JourneyApp& app) {
  QList<QVariantMap> trades;
  for (const QVariant& e : app.ledger())
    if (e.toMap().value("kind") == "prize") trades.append(e.toMap());
  return trades;
}

// Waits until the ledger holds `count` settled prize trades, then checks
// each: ¥10.00, settled once.
void expectSettledPrizeTrades(JourneyApp& app, int count) {
  const auto settled = [&] {
    const QList<QVariantMap> trades = prizeTrades(app);
    return trades.size() == count &&
           std::all_of(trades.begin(), trades.end(),
                       [](const QVariantMap& t) { return t.value("status") == "settled"; });
  };
  EXPECT_TRUE(app.waitFor(settled, 10));
  const QList<QVariantMap> trades = prizeTrades(app);
  EXPECT_EQ(trades.size(), count);
  for (const QVariantMap& trade : trades) {
    const std::string id = trade.value("id").toString().toStdString();
    EXPECT_EQ(trade.value("amountCents").toLongLong(), 1000) << id;
    EXPECT_EQ(trade.value("settlements").toInt(), 1) << id;
    EXPECT_EQ(trade.value("status").toString(), "settled") << id;
  }
}

}  // namespace

// Buying a prize with money, once through the card plugin with the bound
// card and once through the payment app (its page in a window of its own):
// each trade settles once in the ledger and adds one unit to the pool.
JOURNEY(BuyWithMoney, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());

  // The card plugin: the bound card's cashier, the pay password and the SMS code.
  ASSERT_TRUE(buyWithMoney(*app, "维克付"));
  ASSERT_TRUE(JourneySteps::payWithBoundCard(*app, "paid-by-card"));
  expectSettledPrizeTrades(*app, 1);
  EXPECT_EQ(unitsInPool(*app), 1);

  // The payment app: its page answers 9000 (paid).
  ASSERT_TRUE(buyWithMoney(*app, "支付宝"));
  ASSERT_TRUE(app->answerPaymentPage(9000));
  app->run(3);
  app->shot("paid-by-app");
  EXPECT_EQ(unitsInPool(*app), 2);
  expectSettledPrizeTrades(*app, 2);
  // Nothing settles twice.
  app->run(3);
  expectSettledPrizeTrades(*app, 2);
}
