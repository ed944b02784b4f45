#pragma once

#include "PayPluginTestSupport.h"

#include "payplugin/gateway/VXTask.h"
#include "payplugin/screens/VXAlertView.h"
#include "payplugin/screens/VXPayViewController.h"
#include "payplugin/screens/VXTradeStatusPoller.h"
#include "payplugin/screens/VXVerifyBankPayViewController.h"
#include "payplugin/screens/VXVerifyPayMobileViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"

// The plugin with the cashier's own screens (the card-number check stays a
// stand-in) and a clock pump that lets each gateway request be answered.
class CashierTest : public PayPluginTest {
 protected:
  void SetUp() override {
    PayPluginTest::SetUp();
    Storyboard::registerScreen(PayPluginScreens::kStoryboard, PayPluginScreens::kPayScreen,
                               [] { return new VXPayViewController; });
  }

  // How many gateway requests are out and not answered yet.
  static int inFlightCount() {
    const VXTaskManager& m = VXTaskManager::defaultManager();
    const QStringList ids{VXTaskManager::taskIdFor("queryTradeInfo"),
                          VXTaskManager::taskIdFor("queryBindCard"),
                          VXTaskManager::taskIdFor("getVerifyCode"),
                          VXTaskManager::taskIdFor("mobileBindPay"),
                          VXTaskManager::taskIdFor("mobilePay"),
                          VXTaskManager::taskIdFor("querySupportBank") + "_bankNo"};
    int count = 0;
    for (const QString& id : ids)
      if (VXTask* t = m.findExistedTask(id); t && t->hasSent()) ++count;
    return count;
  }
  static bool inFlight() { return inFlightCount() > 0; }
  // Moves the clock on in 0.1 s steps, answering each request as it goes out,
  // until `done` or `seconds` passed. A request whose answer the server holds
  // (holdAnswers) waits on the clock like the user: each step waits until
  // every request out is answered or held, and a held connection whose
  // request gave up has gone.
  bool pump(
      double seconds, const std::function<bool()>& done = [] { return false; }) {
    for (double t = 0; t < seconds - 1e-9; t += 0.1) {
      if (done()) return true;
      advance(0.1);
      sandboxWaitUntil([&] { return inFlightCount() == server->http().connectionsHeld(); }, 5000);
    }
    return done();
  }

  // Waits until the verification code a screen asked for (since the server
  // last cleared what it received) has been answered, as the user waits for
  // the text message before typing it.
  bool awaitVerificationCode() {
    auto asked = [&] {
      for (const auto& r : server->received())
        if (r.params.value("service") == "getVerifyCode") return true;
      return false;
    };
    return pump(5, [&] { return asked() && !inFlight(); });
  }

  // Starts a payment and waits for the bound-card cashier, and for the
  // screen to settle.
  VXPayViewController* openCashier(const QVariantMap& p) {
    EXPECT_TRUE(VexaPayPlugin::startPay(p, host, host));
    EXPECT_TRUE(pump(5, [&] { return qobject_cast<VXPayViewController*>(topScreen()); }));
    EXPECT_TRUE(Settle::settle());
    return qobject_cast<VXPayViewController*>(topScreen());
  }
  VXPayViewController* openCashier() { return openCashier(params()); }

  // Pushes a screen of the storyboard on the plugin's stack.
  template <typename T>
  T* pushScreen(const QString& identifier, const std::function<void(T*)>& fill) {
    auto* screen =
        qobject_cast<T*>(Storyboard::instantiate(PayPluginScreens::kStoryboard, identifier));
    if (!screen) return nullptr;
    fill(screen);
    VXPayEngine::sharedEngine().VXNav()->pushViewController(screen, false);
    return screen;
  }

  static CSModelMyBankCard card(const QString& number, const QString& type,
                                const QString& mobile = "13800138000") {
    CSModelMyBankCard c;
    c.bankAccountNumber = number;
    c.bankName = "工商银行";
    c.bankType = type;
    c.mobile = mobile;
    return c;
  }

  // The payment alert on the plugin's window, if any.
  static VXAlertView* paymentAlert() {
    Window* w = VXPayEngine::sharedEngine().window();
    return w ? qobject_cast<VXAlertView*>(w->viewWithTag(VXAlertView::kTag)) : nullptr;
  }
  static QString alertTitle(VXAlertView* alert) {
    // The title is the box's first label.
    for (View* box : alert->subviews())
      for (View* v : box->subviews())
        if (auto* l = qobject_cast<Label*>(v)) return l->text();
    return {};
  }
};
