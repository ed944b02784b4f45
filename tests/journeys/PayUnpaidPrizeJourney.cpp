#include "JourneyRunner.h"
#include "JourneySteps.h"

namespace {

// The ledger's payments of unpaid prize orders.
QList<QVariantMap> unpaidPrizePayments(JourneyApp& app) {
  QList<QVariantMap> payments;
  for (const QVariant& e : app.ledger())
    if (e.toMap().value("kind") == "unpaidPrize") payments.append(e.toMap());
  return payments;
}

}  // namespace

// Paying an unpaid prize from its detail (the second account's 电影兑换券, an
// order of 59.00 yuan): the payment page pays it, the success stays in sight
// with its "去奖池", and back on the detail the prize is held, no longer
// offered for payment. The order settles once.
JOURNEY(PayUnpaidPrize, nullptr) {
  ASSERT_TRUE(app->startSignedIn("13900139000", "sandbox456"));
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(app->openMenu());
  // Its unpaid row lies below the prizes held (the home's shake may have
  // added one).
  ASSERT_TRUE(JourneySteps::payUnpaidOrder(*app, "电影兑换券", "支付宝"));
  ASSERT_TRUE(app->answerPaymentPage(9000));
  EXPECT_TRUE(app->waitForText("购买成功，请到我的奖池里查看", 20))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  app->shot("paid");
  // The detail beneath refreshes meanwhile, its order now paid: once its
  // answers are in, nothing has come over the success.
  EXPECT_TRUE(app->waitFor(
      [&] {
        const QList<QVariantMap> paid = unpaidPrizePayments(*app);
        return paid.size() == 1 && paid.first().value("status") == "settled";
      },
      10));
  ASSERT_TRUE(app->waitUntilSettled());
  EXPECT_FALSE(app->shows("订单不存在或已支付"))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  EXPECT_TRUE(app->shows("购买成功，请到我的奖池里查看"));
  EXPECT_TRUE(app->shows("去奖池"));
  app->shot("success-stays");
  // "返回": the detail, now of a held prize.
  ASSERT_TRUE(app->tapText("返回"));
  EXPECT_TRUE(app->waitForText("兑换"))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  EXPECT_TRUE(app->waitForTextGone("立即支付"));
  ASSERT_TRUE(app->waitUntilSettled());
  EXPECT_TRUE(app->shows("电影兑换券"));
  EXPECT_FALSE(app->shows("订单不存在或已支付"));
  app->shot("detail-paid");

  const QList<QVariantMap> paid = unpaidPrizePayments(*app);
  ASSERT_EQ(paid.size(), 1);
  EXPECT_EQ(paid.first().value("amountCents").toLongLong(), 5900);
  EXPECT_EQ(paid.first().value("settlements").toInt(), 1);
  EXPECT_EQ(paid.first().value("status").toString(), "settled");
}
