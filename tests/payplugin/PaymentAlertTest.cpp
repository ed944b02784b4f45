#include "PayPluginTestSupport.h"

#include "core/ui/FLAlertView.h"
#include "payplugin/screens/VXAlertView.h"
#include "payplugin/screens/VXLoadingViewController.h"
#include "payplugin/screens/VXPaymentViewController.h"
#include "payplugin/screens/VXWebPageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"

namespace {

// A payment on the bound-card cashier (the start screen under it).
class PaymentAlertTest : public PayPluginTest {
 protected:
  VXBaseViewController* startPayment() {
    EXPECT_TRUE(VexaPayPlugin::startPay(params(), host, host));
    // The window's slide-in runs on the manual clock first; runUntil then lets the start screen's
    // gateway requests be answered until a routed screen is pushed.
    advance(VXPayEngine::kSlideSeconds);
    EXPECT_TRUE(runUntil([&] { return dynamic_cast<RoutedScreen*>(topScreen()) != nullptr; }));
    EXPECT_TRUE(Settle::settle());
    // The first controller is the start screen, which stays under the routed screen; it is reached
    // through its VXBaseViewController base.
    return qobject_cast<VXBaseViewController*>(
        VXPayEngine::sharedEngine().VXNav()->viewControllers().first());
  }
};

// Tags 0 and 3 are closed by a tap just before the 5 s timer; tags 1 and 7 wait for the timer. Tag
// 7, like tag 3, ends as a failure (400).
TEST_F(PaymentAlertTest, EachTagGivesItsResultOnce) {
  struct Case {
    int tag;
    int code;
    QString text;
    bool byButton;
    const char* png;
  } cases[] = {{0, 200, "支付成功", true, "payment_alert_tag0"},
               {1, 201, "交易中", false, "payment_alert_tag1"},
               {3, 400, "支付失败", true, "payment_alert_tag3"},
               {7, 400, "支付失败", false, nullptr}};
  for (const Case& c : cases) {
    host->results.clear();
    VXBaseViewController* screen = startPayment();
    ASSERT_TRUE(screen);
    // The title follows the tag: success for 0, processing for 1, failure otherwise. Tag 3 passes
    // an empty message, which the alert replaces with its fixed failure text.
    screen->alertPayment(c.tag == 0   ? "支付成功"
                         : c.tag == 1 ? "交易处理中"
                                      : "支付失败",
                         c.tag == 3 ? "" : "您的订单已提交", c.tag);
    VXAlertView* tip = screen->paymentTip();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->tag(), VXAlertView::kTag);
    if (c.tag == 0) {
      // For tag 0 the trade's 1.00 yuan is appended to the message passed in.
      EXPECT_EQ(tip->messageText(), "您的订单已提交1.00元");
    }
    if (c.tag == 3) {
      EXPECT_EQ(tip->messageText(), "尊敬的用户您好!抱歉,交易处理失败");
    }
    if (c.png) save(c.png);
    if (c.byButton) {
      // At 4.9 s the timer has not fired, so the tap is what closes the alert.
      advance(4.9);
      Touch::tap(tip->button());
    } else {
      advance(4.9);
      EXPECT_TRUE(screen->paymentTip());
      advance(0.2);  // the 5 s timer closes it
    }
    EXPECT_FALSE(screen->paymentTip());
    advance(VXBaseViewController::kPaymentTipSeconds + 1);  // a late timer finds no alert
    // Exactly one result, whether a tap or the timer closed the alert.
    ASSERT_EQ(host->results.size(), 1) << c.tag;
    EXPECT_EQ(host->code(), c.code);
    EXPECT_EQ(host->message(), c.text);
  }
}

// cancel asks first through an FLAlertView. Its first button keeps the payment going, with the
// window still there and no result. Its second button ends the payment with 300.
TEST_F(PaymentAlertTest, LeavingAsksFirstAndConfirmingGives300) {
  VXBaseViewController* screen = startPayment();
  ASSERT_TRUE(screen);
  screen->cancel();
  ASSERT_TRUE(Settle::until([] { return !FLAlertView::alertsOnScreen().isEmpty(); }));
  ASSERT_EQ(FLAlertView::alertsOnScreen().size(), 1);
  save("leave_question");
  FLAlertView* question = FLAlertView::alertsOnScreen().first();
  Touch::tap(question->buttons().at(0));  // "取消": the payment goes on
  advance(1.0);
  EXPECT_TRUE(host->results.isEmpty());
  EXPECT_TRUE(VXPayEngine::sharedEngine().window());
  screen->cancel();
  ASSERT_TRUE(Settle::until([] { return !FLAlertView::alertsOnScreen().isEmpty(); }));
  Touch::tap(FLAlertView::alertsOnScreen().first()->buttons().at(1));  // "确定"
  advance(1.0);
  ASSERT_EQ(host->results.size(), 1);
  EXPECT_EQ(host->code(), 300);
  EXPECT_EQ(host->message(), "用户取消支付");
}

TEST_F(PaymentAlertTest, AgreementPageLoadsFromTheBundleAfterAMoment) {
  startPayment();
  auto* page = new VXPaymentViewController;
  VXPayEngine::sharedEngine().VXNav()->pushViewController(page, false);
  advance(0.1);
  EXPECT_FALSE(page->webView());  // empty for the first 0.3 s
  advance(0.3);
  ASSERT_TRUE(page->webView());
  EXPECT_TRUE(page->pageText().contains("维克付快捷支付服务协议"));
  // In a web view, which paints the page a moment after it has loaded.
  QWidget* engine = page->webView()->engineView();
  ASSERT_NE(engine, nullptr);
  // Samples every second pixel in both directions and stops once any pixel differs from the
  // top-left one. The wait is up to 20000 of sandboxWaitUntil's units, on real time, because
  // painting happens outside the manual clock.
  const bool painted = sandboxWaitUntil(
      [&] {
        const QImage now = engine->grab().toImage();
        for (int y = 0; y < now.height(); y += 2)
          for (int x = 0; x < now.width(); x += 2)
            if (now.pixel(x, y) != now.pixel(0, 0)) return true;
        return false;
      },
      20000);
  EXPECT_TRUE(painted);
  save("agreement_page");
  // The left button pops the page off the stack.
  page->leftButtonPress();
  advance(0.5);
  EXPECT_NE(topScreen(), page);
}

// Some currencies map to a symbol and others to a Chinese name.
TEST_F(PaymentAlertTest, CurrencyNames) {
  const std::pair<const char*, const char*> cases[] = {{"USD", "$"},    {"JPY", "日元"},
                                                       {"KRW", "韩元"}, {"GBP", "英镑"},
                                                       {"EUR", "欧元"}, {"CNY", "¥"}};
  for (const auto& [code, name] : cases)
    EXPECT_EQ(VXBaseViewController::getSwapCurrency(code), QString::fromUtf8(name));
}

}  // namespace
