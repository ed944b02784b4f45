#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWebEngineView>
#include <QWindow>

#include "JourneyRunner.h"
#include "JourneySteps.h"
#include "platform/MainQueue.h"
#include "platform/payapp/AlipayDesktopService.h"
#include "server/HttpServer.h"

namespace {

// The payment app's window: the top-level widget holding the page's view.
QWidget* paymentWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->findChild<QWebEngineView*>()) return w;
  return nullptr;
}

// Taps the payment page's button titled `title` at its point of the payment
// window, once the page shows its order; the point is checked to reach that
// button first.
bool tapPaymentPageButton(JourneyApp& app, const QString& title) {
  const auto centre = [&] {
    return app
        .evaluateOnPaymentPage(
            QStringLiteral("(function() {"
                           "  for (const b of document.querySelectorAll('button'))"
                           "    if (b.innerText.trim() === '%1') {"
                           "      const r = b.getBoundingClientRect();"
                           "      return [r.left + r.width / 2, r.top + r.height / 2];"
                           "    }"
                           "  return null;"
                           "})()")
                .arg(title))
        .toList();
  };
  if (!app.waitFor([&] { return centre().size() == 2; }, 20)) {
    ADD_FAILURE() << "the payment page shows no " << title.toStdString();
    return false;
  }
  const QVariantList at = centre();
  const QPoint inPage(qRound(at[0].toDouble()), qRound(at[1].toDouble()));
  const QString reached =
      app.evaluateOnPaymentPage(QStringLiteral("(function() {"
                                               "  const e = document.elementFromPoint(%1, %2);"
                                               "  return e ? e.innerText.trim() : '';"
                                               "})()")
                                    .arg(inPage.x())
                                    .arg(inPage.y()))
          .toString();
  EXPECT_EQ(reached, title) << "a tap at the page's " << inPage.x() << "," << inPage.y();
  QWidget* window = paymentWindow();
  if (reached != title || !window || !window->windowHandle()) return false;
  const QPoint inWindow = window->findChild<QWebEngineView*>()->mapTo(window, inPage);
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
  return true;
}

// The app's "正在处理中" answered, and back to the home.
void answerProcessing(JourneyApp& app) {
  ASSERT_TRUE(app.tapText("确定"));
  app.waitUntilSettled();
  for (int i = 0; i < 5 && !app.shows("home_left_menu"); ++i) {
    if (!app.tapText("back_btn_w")) break;
    app.waitUntilSettled();
  }
  EXPECT_TRUE(app.shows("home_left_menu"));
}

// The app's "正在处理中" answered, back to the home, and the prize pool opened
// afresh: it holds `units` units of the prize, each trade settled once.
void expectPrizesAfterProcessing(JourneyApp& app, int units) {
  answerProcessing(app);
  ASSERT_TRUE(app.openMenu());
  ASSERT_TRUE(JourneySteps::openPrizePool(app));
  EXPECT_EQ(JourneySteps::prizeUnitsShown(app), units);
  app.shot("pool-after-reload");
  JourneySteps::expectSettledPrizeTrades(app, units);
}

}  // namespace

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
  // Nothing released it: the pool, loaded afresh, holds both units.
  expectPrizesAfterProcessing(*app, 2);
}

// The payment page's confirmation taken by the server, its answer held on
// the way back (a proxy that stalls). First the user closes the window while
// the page still waits; then, on a second purchase, leaves it open: a few
// seconds on the window says the result is being confirmed, and at the bound
// it closes by itself. Either way the app says the payment is being
// processed, never cancelled or failed, releases nothing, and the pool holds
// the prizes the server settled once each.
JOURNEY(HeldPaymentAnswer, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  HttpServer& http = app->server().http();

  ASSERT_TRUE(JourneySteps::buyPrizeWithMoney(*app, "支付宝"));
  http.holdAnswers("/alipay/pay/confirm", -1);
  app->shot("payment-page");
  ASSERT_TRUE(tapPaymentPageButton(*app, "确认付款"));
  ASSERT_TRUE(app->waitWithClockStill([&] { return http.connectionsHeld() == 1; }))
      << "held: " << http.heldAnswers();
  // The payment window as the user sees it: the page still waits, its form
  // up (a window of its own, beside the app's in the strip). The page paints
  // on its renderer's time: the app's clock waits for it, as the window's
  // notice (a few seconds on) would otherwise take its place on a busy machine.
  QImage page;
  EXPECT_TRUE(app->waitWithClockStill([&] {
    QWidget* window = paymentWindow();
    page = window ? window->grab().toImage() : QImage();
    // Painted: its blue header over the page's grey.
    return !page.isNull() && page.pixelColor(10, 10).blue() > 200 &&
           page.pixelColor(10, 10).red() < 100;
  }));
  const QString held = app->shot("confirmation-held");
  page.save(QString(held).replace("confirmation-held", "confirmation-held-payment-window"));
  JourneySteps::expectSettledPrizeTrades(*app, 1);
  ASSERT_TRUE(app->closePaymentWindow());
  ASSERT_TRUE(app->waitForText("正在处理中", 10));
  app->shot("processing");
  for (const QString& text : app->visibleTexts())
    for (const char* word : {"取消", "失败"})
      EXPECT_FALSE(text.contains(QString::fromUtf8(word))) << text.toStdString();
  http.holdAnswers({}, 0);
  http.releaseHeldAnswers();
  answerProcessing(*app);

  // The second purchase: the window left open.
  ASSERT_TRUE(JourneySteps::buyPrizeWithMoney(*app, "支付宝"));
  http.holdAnswers("/alipay/pay/confirm", -1);
  ASSERT_TRUE(tapPaymentPageButton(*app, "确认付款"));
  const double tapped = MainQueue::main().now();
  ASSERT_TRUE(app->waitFor([&] { return http.connectionsHeld() == 1; }, 20))
      << "held: " << http.heldAnswers();
  ASSERT_TRUE(app->waitFor(
      [&] { return app->paymentWindowTexts().join("\n").contains("正在确认支付结果"); }, 20))
      << "payment window: " << app->paymentWindowTexts().join(" | ").toStdString();
  const QString pending = app->shot("result-pending");
  if (QWidget* window = paymentWindow())
    window->grab().save(
        QString(pending).replace("result-pending", "result-pending-payment-window"));
  EXPECT_FALSE(app->shows("正在处理中"));
  JourneySteps::expectSettledPrizeTrades(*app, 2);
  // The user waits; at the bound the window goes and the app tells.
  ASSERT_TRUE(app->waitForText("正在处理中", AlipayDesktopService::kDefaultResultWait + 10));
  EXPECT_GE(MainQueue::main().now() - tapped, AlipayDesktopService::kDefaultResultWait);
  EXPECT_FALSE(paymentWindow());
  app->waitUntilSettled();
  app->shot("processing-at-the-bound");
  for (const QString& text : app->visibleTexts())
    for (const char* word : {"取消", "失败"})
      EXPECT_FALSE(text.contains(QString::fromUtf8(word))) << text.toStdString();
  http.holdAnswers({}, 0);
  http.releaseHeldAnswers();
  EXPECT_EQ(JourneySteps::requestsTo(*app, "releasePrice.do"), 0);

  // Nothing released either: the pool, loaded afresh, holds both prizes.
  expectPrizesAfterProcessing(*app, 2);
}
