/*
 * Runs PaymentTryout's --try-payment entry point against a PaymentSandbox. SetUp starts the
 * sandbox, registers the pay plugin's screens and makes an empty host controller the window's root
 * so the tryout has somewhere to present. TearDown cancels any pay engine session and lets it
 * settle before the sandbox stops. The tests check how the arguments are parsed and that each road
 * reports its outcome through lastMessage.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "PaymentSandbox.h"
#include "api/UserInfoModel.h"
#include "core/model/UserInfoItem.h"
#include "core/net/ServerSettings.h"
#include "core/ui/FLAlertView.h"
#include "payplugin/engine/VXPayEngine.h"
#include "payplugin/screens/PayPluginScreens.h"
#include "payplugin/screens/VXPayViewController.h"
#include "platform/CredentialStore.h"
#include "platform/MainScreen.h"
#include "platform/payapp/AlipayDesktopService.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Settle.h"
#include "platform/ui/UiTestSupport.h"
#include "server/SandboxServer.h"
#include "usercentre/PaymentTryout.h"

namespace {

// "--try-payment app|card" against the sandbox, as the app runs it.
class PaymentTryoutTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(pay.start());
    server = pay.server();
    desktop = pay.desktop();
    PayPluginScreens::registerScreens();
    host = new ViewController;
    window->setRootViewController(host);
  }
  void TearDown() override {
    VXPayEngine::sharedEngine().doCancel();
    advance(1.0);
    pay.stop();
    UiTest::TearDown();
  }
  // Signs in with the sandbox's sample phone account through the model and waits until its
  // callback runs; the callback ignores the message and status, so the login check that follows
  // decides.
  void signIn() {
    bool done = false;
    UserInfoModel::sharedModel().loginWithPhone("13800138000", "sandbox123",
                                                [&](const QString&, ResultStatus) { done = true; });
    ASSERT_TRUE(sandboxWaitUntil([&] { return done; }));
    ASSERT_TRUE(UserInfoItem::sharedUser().isLogin());
  }
  // Each round moves the UI on by 0.05 s and then waits up to 30 for real events such as the web
  // page or the server. 300 rounds add up to 15 s of advanced time before a final check.
  bool runUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 300; ++i) {
      if (done()) return true;
      advance(0.05);
      sandboxWaitUntil(done, 30);
    }
    return done();
  }
  PaymentSandbox pay;
  SandboxServer* server = nullptr;
  AlipayDesktopService* desktop = nullptr;
  ViewController* host = nullptr;
};

// The road can come as a separate argument or as =value; an unknown road or a missing flag returns
// false.
TEST_F(PaymentTryoutTest, ArgumentsNameTheRoad) {
  PaymentTryout::Road road;
  EXPECT_TRUE(PaymentTryout::roadFromArguments({"x", "--try-payment", "app"}, &road));
  EXPECT_EQ(road, PaymentTryout::Road::App);
  EXPECT_TRUE(PaymentTryout::roadFromArguments({"x", "--try-payment=card"}, &road));
  EXPECT_EQ(road, PaymentTryout::Road::Card);
  EXPECT_FALSE(PaymentTryout::roadFromArguments({"x", "--try-payment", "cash"}, &road));
  EXPECT_FALSE(PaymentTryout::roadFromArguments({"x"}, &road));
}

TEST_F(PaymentTryoutTest, AppRoadWaitsForTheSignInAndPaysOneYuan) {
  PaymentTryout* tryout = PaymentTryout::startFromArguments({"x", "--try-payment", "app"}, host);
  ASSERT_TRUE(tryout);
  advance(0.5);
  // Before anyone signs in, no payment window opens: the app road waits for the sign-in.
  EXPECT_FALSE(desktop->window());
  signIn();
  ASSERT_TRUE(runUntil([&] { return desktop->window() != nullptr; }));
  ASSERT_TRUE(pay.waitForOrderPage());
  // The order page shows the one-yuan amount that the test name promises.
  EXPECT_TRUE(pay.waitForPageText("¥1.00"));
  ASSERT_TRUE(pay.choose(9000));
  ASSERT_TRUE(runUntil([&] { return !tryout->lastMessage().isEmpty(); }));
  EXPECT_EQ(tryout->lastMessage(), "订单支付成功");
}

TEST_F(PaymentTryoutTest, CardRoadOpensThePluginOnTheSandboxTrade) {
  signIn();
  PaymentTryout* tryout = PaymentTryout::startFromArguments({"x", "--try-payment", "card"}, host);
  // The card road starts the plugin engine with the sandbox's trade, and the check below reads its
  // amount.
  ASSERT_TRUE(runUntil([&] { return VXPayEngine::sharedEngine().orderInfo().has_value(); }));
  EXPECT_EQ(VXPayEngine::sharedEngine().orderInfo()->tradeAmount, "1.00");
  // The first account's bound card opens the cashier; back asks whether to leave.
  ASSERT_TRUE(runUntil([&] {
    NavigationController* nav = VXPayEngine::sharedEngine().VXNav();
    return nav && qobject_cast<VXPayViewController*>(nav->topViewController());
  }));
  qobject_cast<VXPayViewController*>(VXPayEngine::sharedEngine().VXNav()->topViewController())
      ->leftButtonPress();
  ASSERT_TRUE(runUntil([&] { return !FLAlertView::alertsOnScreen().isEmpty(); }));
  // The alert has to settle before it can be tapped. Its second button leads to the cancelled
  // outcome checked below.
  ASSERT_TRUE(Settle::settle());
  Touch::tap(FLAlertView::alertsOnScreen().first()->buttons().at(1));
  ASSERT_TRUE(runUntil([&] { return !tryout->lastMessage().isEmpty(); }));
  EXPECT_EQ(tryout->lastMessage(), "用户取消支付");
}

}  // namespace
