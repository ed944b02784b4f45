#include "JourneyRunner.h"
#include "JourneySteps.h"
#include "core/net/BaseAPI.h"
#include "server/HttpServer.h"

// An unpaid order paid on the payment page, which closes as still processing
// (8000) while the prize pool's list cannot be had: the pool's refresh that
// the pending outcome starts fails behind the outcome's "正在处理中", which
// stays where the user reads it; its "确定" leaves the unpaid-order screen.
JOURNEY(PendingPayment, nullptr) {
  ASSERT_TRUE(app->startSignedIn("13900139000", "sandbox456"));
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(JourneySteps::payUnpaidOrder(*app, "电影兑换券", "支付宝"));
  // Every answer of the pool's list is lost on its way back (and its resend's).
  HttpServer& http = app->server().http();
  http.loseAnswers("queryUnExchangePrize.do", -1);
  ASSERT_TRUE(app->answerPaymentPage(8000));
  ASSERT_TRUE(app->waitForText("正在处理中", 20))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  ASSERT_TRUE(app->waitFor([&] { return http.lostAnswers() >= 1; }, 10));
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("pending-after-failed-refresh");
  View* pending = app->find("正在处理中");
  EXPECT_TRUE(pending) << "visible: " << app->visibleTexts().join(" | ").toStdString();
  if (pending) {
    EXPECT_EQ(app->textNear(JourneyApp::frameOf(pending).center()), "正在处理中");
  }
  EXPECT_FALSE(app->shows(BaseAPI::kNetworkFailureText));
  http.loseAnswers({}, 0);

  // "确定": back on the order's detail, the unpaid-order screen gone.
  ASSERT_TRUE(app->tapText("确定"));
  EXPECT_TRUE(app->waitForTextGone("确认支付"))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  ASSERT_TRUE(app->waitUntilSettled());
  EXPECT_TRUE(app->shows("电影兑换券"));
  EXPECT_FALSE(app->shows("正在处理中"));
  app->shot("back-on-detail");
}
