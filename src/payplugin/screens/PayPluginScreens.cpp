#include "payplugin/screens/PayPluginScreens.h"

#include "payplugin/engine/VXPayEngine.h"
#include "payplugin/screens/VXLoadingViewController.h"
#include "payplugin/screens/VXNavigationController.h"
#include "payplugin/screens/VXPaymentViewController.h"
#include "platform/ui/Storyboard.h"

namespace PayPluginScreens {

void registerScreens() {
  VXPayEngine::setRootFactory(
      [] { return new VXNavigationController(new VXLoadingViewController); });
  Storyboard::registerScreen(kStoryboard, kAgreementScreen,
                             [] { return new VXPaymentViewController; });
}

}  // namespace PayPluginScreens
