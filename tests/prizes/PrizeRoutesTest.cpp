// The prize screens other areas open through their routes, opened from a
// plain screen as another area would.
#include <gtest/gtest.h>

#include <memory>

#include "PrizeBuyingTestSupport.h"
#include "core/ui/Routes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Label.h"
#include "prizes/PrizePayTypePopView.h"

namespace {

using PrizeRoutesTest = PrizeBuyingTest;

// The purchase comes up on the caller's navigation with the prize and the
// pay type it was handed: coins for 0, money for 1.
TEST_F(PrizeRoutesTest, BuyPrizeOpensThePurchaseInTheHandedMode) {
  for (const auto& [paytype, unit] : {std::pair{0, "摇币"}, std::pair{1, "元"}}) {
    SCOPED_TRACE(paytype);
    ViewController* from = push(new ViewController);
    const auto item = std::make_shared<const PrizeDetailItem>(prize(officialPrize()));
    ASSERT_TRUE(Routes::buyPrize.open(*from, {item, "9002", paytype}));
    advance(0.5);
    dismissAlerts();
    auto* buy = qobject_cast<PrizePayTableViewController*>(nav->topViewController());
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->isMoneyMode(), paytype == 1);
    EXPECT_EQ(buy->prizeUnitLabel()->text(), unit);
    if (paytype == 1) save("route_buy_prize_money");
  }
}

// The pay-type pop-up answers the caller with the button the user taps.
TEST_F(PrizeRoutesTest, PayTypeChoiceAnswersCoinsOrMoney) {
  for (bool coins : {true, false}) {
    SCOPED_TRACE(coins);
    ViewController* from = push(new ViewController);
    QList<bool> chosen;
    const auto item = std::make_shared<const PrizeDetailItem>(prize(officialPrize()));
    ASSERT_TRUE(Routes::choosePrizePayType.open(*from, {item, [&](bool c) { chosen << c; }}));
    advance(0.5);
    const QList<PrizePayTypePopView*> popups = window->findChildren<PrizePayTypePopView*>();
    ASSERT_EQ(popups.size(), 1);
    if (coins) save("route_pay_type_choice");
    ASSERT_TRUE(Touch::tap(coins ? popups.first()->ybPayBtn() : popups.first()->rmbPayBtn()));
    advance(0.5);
    EXPECT_EQ(chosen, QList<bool>{coins});
    EXPECT_TRUE(window->findChildren<PrizePayTypePopView*>().isEmpty());
  }
}

}  // namespace
