#include "JourneyRunner.h"
#include "JourneySteps.h"

// Buying a prize with money, once through the card plugin with the bound
// card and once through the payment app (its page in a window of its own):
// each trade settles once in the ledger and adds one unit to the pool.
JOURNEY(BuyWithMoney, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());

  // The card plugin: the bound card's cashier, the pay password and the SMS code.
  ASSERT_TRUE(JourneySteps::buyPrizeWithMoney(*app, "维克付"));
  ASSERT_TRUE(JourneySteps::payWithBoundCard(*app, "paid-by-card"));
  JourneySteps::expectSettledPrizeTrades(*app, 1);
  EXPECT_EQ(JourneySteps::prizeUnitsAfterPurchase(*app), 1);

  // The payment app: its page answers 9000 (paid).
  ASSERT_TRUE(JourneySteps::buyPrizeWithMoney(*app, "支付宝"));
  ASSERT_TRUE(app->answerPaymentPage(9000));
  app->run(3);
  app->shot("paid-by-app");
  EXPECT_EQ(JourneySteps::prizeUnitsAfterPurchase(*app), 2);
  JourneySteps::expectSettledPrizeTrades(*app, 2);
  // Nothing settles twice.
  app->run(3);
  JourneySteps::expectSettledPrizeTrades(*app, 2);
}
