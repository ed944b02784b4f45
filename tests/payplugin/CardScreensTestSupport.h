#pragma once

#include <QMutex>

#include "PayPluginTestSupport.h"
#include "payplugin/screens/VXAddBankCardViewController.h"
#include "payplugin/screens/VXCardNumberField.h"
#include "payplugin/screens/VXCheckBankCardViewController.h"
#include "platform/ui/ProgressHUD.h"

// Records what the card form hands the new-card verification (that screen
// comes with the cashier's work and takes its inputs the same way).
class VerifyRecorder : public ViewController {
  Q_OBJECT
 public:
  Q_INVOKABLE void setInputs(const QVariantMap& in) { inputs = in; }
  QVariantMap inputs;
};

// The plugin with the real card screens, paying for the second sandbox
// account, which has no bound card.
class CardScreensTest : public PayPluginTest {
 protected:
  void SetUp() override {
    PayPluginTest::SetUp();
    Storyboard::registerScreen(PayPluginScreens::kStoryboard, PayPluginScreens::kCheckCardScreen,
                               [] { return new VXCheckBankCardViewController; });
    Storyboard::registerScreen(PayPluginScreens::kStoryboard,
                               PayPluginScreens::kVerifyPayMobileScreen,
                               [] { return new VerifyRecorder; });
    SandboxTrades::add(*server, "T300", 100, "金币充值", "10002");
  }

  // Waits for a `Screen` on top and for the screen to settle.
  template <typename Screen>
  Screen* waitFor(double seconds = 3.0) {
    Screen* screen = nullptr;
    if (!runUntil([&] { return (screen = dynamic_cast<Screen*>(topScreen())) != nullptr; },
                  seconds))
      return nullptr;
    EXPECT_TRUE(Settle::settle());
    return screen;
  }

  VXCheckBankCardViewController* openCheck() {
    if (!VexaPayPlugin::startPay(params("10002", "T300"), host, host)) return nullptr;
    advance(VXPayEngine::kSlideSeconds);
    return waitFor<VXCheckBankCardViewController>();
  }

  // Types `number` on the check screen and waits for the card form.
  VXAddBankCardViewController* openForm(const QString& number) {
    VXCheckBankCardViewController* check = openCheck();
    if (!check) return nullptr;
    check->cardNoField()->setText(number);
    Touch::tap(check->nextBtn());
    return waitFor<VXAddBankCardViewController>();
  }

  QList<QVariantMap> gatewayForms(const QString& service) const {
    QList<QVariantMap> forms;
    for (const auto& r : server->received())
      if (r.path == "/gateway" && r.params.value("service") == service) forms << r.params;
    return forms;
  }
};
