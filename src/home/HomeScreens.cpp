#include "home/HomeScreens.h"

#include "core/ui/BaseViewController.h"
#include "home/HomeADListPlaceholderViewController.h"
#include "home/HomeLog.h"
#include "platform/ui/Storyboard.h"

namespace HomeScreens {

void registerScreens() {
  if (Storyboard::hasScreen("HomeAD", "HomeADListNav")) {
    qCDebug(lcHome) << "home list already registered; placeholder not used";
    return;
  }
  Storyboard::registerScreen("HomeAD", "HomeADListNav", [] {
    return new BaseNavigationViewController(new HomeADListPlaceholderViewController);
  });
}

}  // namespace HomeScreens
