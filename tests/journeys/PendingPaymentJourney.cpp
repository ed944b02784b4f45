#include "JourneyRunner.h"
#include "JourneySteps.h"
#include "app/AppraiseOptions.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/net/BaseAPI.h"
#include "platform/UserDefaults.h"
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

// The rating prompt falls due while a payment's "正在处理中" is up: the
// outcome stays where the user reads it, over the unpaid-order screen; its
// "确定" leaves that screen as it does, and the prompt comes after.
JOURNEY(RatingPromptWaitsForPaymentOutcome, nullptr) {
  const QString prompt = QStringLiteral("程序猿已累出内伤，亲，给个好评鼓励下程序猿吧");
  auto visible = [&] { return app->visibleTexts().join(" | ").toStdString(); };
  ASSERT_TRUE(app->startSignedIn("13900139000", "sandbox456"));
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(JourneySteps::payUnpaidOrder(*app, "电影兑换券", "支付宝"));
  ASSERT_TRUE(app->answerPaymentPage(8000));
  ASSERT_TRUE(app->waitForText("正在处理中", 20)) << "visible: " << visible();
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("pending");

  // As at a launch two days after the last check: due two minutes on.
  UserDefaults::standard().remove(FLLiteralDefaultsKeys::kShouldAppraiseTime);
  AppraiseOptions rating;
  rating.prepareAppraise();
  ASSERT_NE(rating.pendingCheck(), 0u);
  ASSERT_TRUE(
      app->waitFor([&] { return rating.pendingCheck() == 0; }, AppraiseOptions::kDelaySeconds + 5));
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("prompt-due");
  View* pending = app->find("正在处理中");
  ASSERT_TRUE(pending) << "visible: " << visible();
  EXPECT_EQ(app->textNear(JourneyApp::frameOf(pending).center()), "正在处理中");
  EXPECT_FALSE(app->find(prompt));
  EXPECT_TRUE(app->findShown("确认支付")) << "the unpaid-order screen is not beneath";

  // "确定": the unpaid-order screen goes, and the prompt shows.
  ASSERT_TRUE(app->tapText("确定"));
  ASSERT_TRUE(app->waitForText(prompt)) << "visible: " << visible();
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("prompt-after");
  EXPECT_FALSE(app->shows("正在处理中"));
  EXPECT_FALSE(app->findShown("确认支付")) << "the unpaid-order screen is still there";
  ASSERT_TRUE(app->tapText("残忍拒绝"));
  ASSERT_TRUE(app->waitForTextGone(prompt));
  ASSERT_TRUE(app->waitUntilSettled());
  EXPECT_TRUE(app->shows("电影兑换券")) << "visible: " << visible();
  app->shot("back-on-detail");
}
