#include "JourneyRunner.h"
#include "JourneySteps.h"
#include "server/HttpServer.h"

// Payments whose answer is lost on its way back: the server took the request,
// then the connection closed before a byte of the answer. The app never calls
// such a payment failed or cancelled. The card plugin asks for the trade's
// status again and ends paid; the payment page's window says the result is
// being confirmed, closing it leaves the payment processing (nothing is
// released), and the pool shows what the server settled.
JOURNEY(LostPaymentAnswer, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  HttpServer& http = app->server().http();

  // The card plugin: the first status query's answer is lost.
  ASSERT_TRUE(JourneySteps::buyPrizeWithMoney(*app, "维克付"));
  http.loseAnswers("/gateway", 1, {{"service", "queryTradeInfo"}});
  ASSERT_TRUE(JourneySteps::payWithBoundCard(*app, "paid-after-a-lost-answer"));
  EXPECT_EQ(http.lostAnswers(), 1);
  JourneySteps::expectSettledPrizeTrades(*app, 1);
  EXPECT_EQ(JourneySteps::prizeUnitsAfterPurchase(*app), 1);

  // The payment page: the answer to "确认付款" is lost (a resend's too).
  ASSERT_TRUE(JourneySteps::buyPrizeWithMoney(*app, "支付宝"));
  http.loseAnswers("/alipay/pay/confirm", -1);
  ASSERT_TRUE(app->answerPaymentPage(9000));
  ASSERT_TRUE(app->waitFor(
      [&] { return app->paymentWindowTexts().join("\n").contains("正在确认支付结果"); }, 20))
      << "payment window: " << app->paymentWindowTexts().join(" | ").toStdString();
  http.loseAnswers({}, 0);
  JourneySteps::expectSettledPrizeTrades(*app, 2);
  ASSERT_TRUE(app->closePaymentWindow());
  ASSERT_TRUE(app->waitForText("正在处理中", 10))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  app->shot("processing");
  for (const char* word : {"支付失败", "订单支付失败", "用户中途取消"})
    EXPECT_FALSE(app->shows(QString::fromUtf8(word))) << word;
  ASSERT_TRUE(app->tapText("确定"));
  app->waitUntilSettled();
  for (int i = 0; i < 5 && !app->shows("home_left_menu"); ++i) {
    if (!app->tapText("back_btn_w")) break;
    app->waitUntilSettled();
  }
  // Nothing released it: the pool, loaded afresh, holds both units.
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(JourneySteps::openPrizePool(*app));
  EXPECT_EQ(JourneySteps::prizeUnitsShown(*app), 2);
  app->shot("pool-after-reload");
  JourneySteps::expectSettledPrizeTrades(*app, 2);
}
