/*
 * Connects the plugin to its pay engine and screens. The plugin's engine hook forwards every start
 * to the shared VXPayEngine. The engine's root is a navigation stack that opens on the loading
 * screen. Each screen name is registered under the "VexaPay" storyboard with a constructor for its
 * controller, so a storyboard lookup by that name builds a fresh controller.
 */
#include "payplugin/screens/PayPluginScreens.h"

#include "payments/VexaPayPlugin.h"
#include "payplugin/engine/VXPayEngine.h"
#include "payplugin/screens/VXAddBankCardViewController.h"
#include "payplugin/screens/VXCheckBankCardViewController.h"
#include "payplugin/screens/VXLoadingViewController.h"
#include "payplugin/screens/VXNavigationController.h"
#include "payplugin/screens/VXPayViewController.h"
#include "payplugin/screens/VXPaymentViewController.h"
#include "payplugin/screens/VXSupportBankCardViewController.h"
#include "payplugin/screens/VXVerifyBankPayViewController.h"
#include "payplugin/screens/VXVerifyPayMobileViewController.h"
#include "platform/ui/Storyboard.h"

namespace PayPluginScreens {

void registerScreens() {
  VexaPayPlugin::setEngine([](const QVariantMap& params, ViewController* host, QObject* delegate) {
    return VXPayEngine::sharedEngine().startPay(params, host, delegate);
  });
  VXPayEngine::setRootFactory(
      [] { return new VXNavigationController(new VXLoadingViewController); });
  Storyboard::registerScreen(kStoryboard, kCheckCardScreen,
                             [] { return new VXCheckBankCardViewController; });
  Storyboard::registerScreen(kStoryboard, kSupportBankScreen,
                             [] { return new VXSupportBankCardViewController; });
  Storyboard::registerScreen(kStoryboard, kAddBankCardScreen,
                             [] { return new VXAddBankCardViewController; });
  // The agreement screen's name resolves to VXPaymentViewController, the same class that
  // VXAddBankCardViewController pushes directly.
  Storyboard::registerScreen(kStoryboard, kAgreementScreen,
                             [] { return new VXPaymentViewController; });
  Storyboard::registerScreen(kStoryboard, kPayScreen, [] { return new VXPayViewController; });
  Storyboard::registerScreen(kStoryboard, kVerifyBankPayScreen,
                             [] { return new VXVerifyBankPayViewController; });
  Storyboard::registerScreen(kStoryboard, kVerifyPayMobileScreen,
                             [] { return new VXVerifyPayMobileViewController; });
}

}  // namespace PayPluginScreens
