/*
 * Covers the start of a payment through VexaPayPlugin::startPay. It checks the plugin window
 * sliding up, the blinking start screen and the routing by whether the member has a bound card. It
 * also checks each way the start can end with a failure code, a call without a controller, and a
 * saved screenshot of the start screen. Each case clears the host's results and, where a window
 * was shown, cancels through the engine and advances a second, so the next case begins with no
 * payment on screen.
 */
#include "PayPluginTestSupport.h"

#include "payplugin/screens/VXLoadingViewController.h"
#include "platform/ui/ImageView.h"

namespace {

using StartScreenTest = PayPluginTest;

// Member 10001 has one bound card and reaches the pay screen; 10002 has none and reaches the
// card-check screen, as the bankCards count further down confirms.
TEST_F(StartScreenTest, WindowSlidesUpAndRoutesByTheBoundCard) {
  struct Case {
    const char* member;
    QString screen;
  } cases[] = {{"10001", PayPluginScreens::kPayScreen},
               {"10002", PayPluginScreens::kCheckCardScreen}};
  for (const Case& c : cases) {
    host->results.clear();
    ASSERT_TRUE(VexaPayPlugin::startPay(params(c.member), host, host));
    Window* plugin = VXPayEngine::sharedEngine().window();
    ASSERT_TRUE(plugin);
    advance(VXPayEngine::kSlideSeconds);
    // After kSlideSeconds the window fills the 375 by 667 screen set in SetUp.
    EXPECT_EQ(plugin->frame(), QRectF(0, 0, 375, 667));
    auto* start = qobject_cast<VXLoadingViewController*>(topScreen());
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->isBlinking());
    ASSERT_TRUE(runUntil([&] {
      auto* top = dynamic_cast<RoutedScreen*>(topScreen());
      return top && top->name == c.screen;
    })) << c.member;
    ASSERT_TRUE(Settle::settle());      // the push's animation over
    EXPECT_FALSE(start->isBlinking());  // the blinking stops once the screen is covered
    EXPECT_TRUE(host->results.isEmpty());
    ASSERT_TRUE(VXPayEngine::sharedEngine().orderInfo());
    // The sandbox trade added with 100 reads back as "1.00".
    EXPECT_EQ(VXPayEngine::sharedEngine().orderInfo()->tradeAmount, "1.00");
    EXPECT_EQ(VXPayEngine::sharedEngine().bankCards().size(),
              c.screen == PayPluginScreens::kPayScreen ? 1 : 0);
    EXPECT_FALSE(VXPayEngine::sharedEngine().VXNav()->isNavigationBarHidden());
    // Cancelling and advancing a second clears the window before the next member's case.
    VXPayEngine::sharedEngine().doCancel();
    advance(1.0);
  }
}

// Each case gives the parameters passed, an optional scripted /gateway reply, and the code and
// message expected. It also says whether any gateway request should have gone out. Parameter
// faults, a missing seller or a five-digit partner, end with 401 before any request; the other
// cases fail on what the gateway answers.
TEST_F(StartScreenTest, FailuresEndThePaymentWithTheirCode) {
  struct Case {
    const char* name;
    QVariantMap params;
    std::optional<HttpResponse> gateway;
    int code;
    QString message;
    bool requests;
  };
  QVariantMap noSeller = params();
  noSeller.remove(VexaPayPluginKeys::kParamSellerID);
  QVariantMap shortPartner = params();
  shortPartner.insert(VexaPayPluginKeys::kParamPartnerID, "12345");
  QVariantMap badKey = params();
  badKey.insert(VexaPayPluginKeys::KVxParamSignKey, "");
  // T200 is added and then its stored status is rewritten to TRADE_FINISHED in the sandbox state,
  // so the trade is no longer open.
  SandboxTrades::add(*server, "T200", 200, "已付", "10001");
  QVariantMap paidTrade = params("10001", "T200");
  QVariantMap all = server->state().value("gateway/trades").toMap();
  QVariantMap t200 = all.value("T200").toMap();
  t200.insert("tradeStatus", "TRADE_FINISHED");
  all.insert("T200", t200);
  server->state().insert("gateway/trades", all);
  const HttpResponse processing{200, "application/json",
                                R"({"resultCode":"EXECUTE_PROCESSING","resultMessage":"处理中"})",
                                false};
  // Builds a successful query reply for T100 with the given tradeStatus.
  const auto tradeIn = [](const char* status) {
    return HttpResponse{200, "application/json",
                        QByteArray(R"({"resultCode":"EXECUTE_SUCCESS","resultMessage":"查询成功",)"
                                   R"("tradeNo":"T100","tradeStatus":")") +
                            status + R"("})",
                        false};
  };
  const HttpResponse notJson{200, "text/html", "<html></html>", false};
  const HttpResponse jsonList{200, "application/json", "[1,2]", false};
  // 201 is expected only while the trade is still processing; every other failure gives 401.
  const Case cases[] = {
      {"no seller", noSeller, {}, 401, "缺少参数或参数错误", false},
      {"short partner", shortPartner, {}, 401, "缺少参数或参数错误", false},
      {"unknown trade", params("10001", "T999"), {}, 401, "交易不存在", true},
      {"trade not open", paidTrade, {}, 401, "交易状态不符", true},
      {"empty sign key", badKey, {}, 401, "签名校验失败", true},
      {"processing", params(), processing, 201, "交易中", true},
      // A trade that no longer waits for its buyer, as its status tells.
      {"payment under way", params(), tradeIn("DEDUCT_APPLY"), 201, "交易中", true},
      {"trade paid", params(), tradeIn("TRADE_FINISHED"), 401, "交易状态不符", true},
      {"trade closed", params(), tradeIn("TRADE_CLOSED"), 401, "交易状态不符", true},
      {"not json", params(), notJson, 401, "支付网关应答无法读取", true},
      {"json not an object", params(), jsonList, 401, "支付网关应答无法读取", true},
  };
  for (const Case& c : cases) {
    host->results.clear();
    server->clearReceived();
    server->clearScripts();
    // Scripts are cleared for each case, so without one the sandbox answers from its own trades.
    if (c.gateway) server->script("/gateway", *c.gateway);
    ASSERT_TRUE(VexaPayPlugin::startPay(c.params, host, host));
    // hasResult turns true at the decision, but the host hears only 0.5 s later: nothing at 0.45
    // s, and the result by 0.55 s.
    ASSERT_TRUE(runUntil([&] { return VXPayEngine::sharedEngine().hasResult(); })) << c.name;
    // Delivered 0.5 s after the decision, while the window slides out.
    EXPECT_TRUE(host->results.isEmpty()) << c.name;
    advance(0.45);
    EXPECT_TRUE(host->results.isEmpty()) << c.name;
    advance(0.1);
    ASSERT_EQ(host->results.size(), 1) << c.name;
    EXPECT_EQ(host->code(), c.code) << c.name;
    EXPECT_EQ(host->message(), c.message) << c.name;
    EXPECT_EQ(gatewayRequests() > 0, c.requests) << c.name;
    // Once the result is delivered, the window and the order info are both cleared.
    EXPECT_FALSE(VXPayEngine::sharedEngine().window()) << c.name;
    EXPECT_FALSE(VXPayEngine::sharedEngine().orderInfo()) << c.name;
  }
}

TEST_F(StartScreenTest, NoControllerShowsNothing) {
  // startPay still returns true without a controller, yet shows no window, and no result follows.
  EXPECT_TRUE(VexaPayPlugin::startPay(params(), nullptr, host));
  EXPECT_FALSE(VXPayEngine::sharedEngine().window());
  advance(1.0);
  EXPECT_TRUE(host->results.isEmpty());
}

TEST_F(StartScreenTest, RendersThePulsingStartScreen) {
  ASSERT_TRUE(VexaPayPlugin::startPay(params(), host, host));
  advance(VXPayEngine::kSlideSeconds);
  save("start_screen");
  auto* start = qobject_cast<VXLoadingViewController*>(topScreen());
  ASSERT_TRUE(start);
  // After two blink periods plus 0.01 s, the first picture's alpha below 1 shows that the pulsing
  // has started.
  advance(VXLoadingViewController::kBlinkSeconds * 2 + 0.01);
  EXPECT_LT(start->animationPictures().first()->alpha(), 1.0);
}

}  // namespace
