#include "home/HomeScreens.h"

#include "core/ui/BaseViewController.h"
#include "home/HomeADListViewController.h"
#include "platform/ui/Storyboard.h"

namespace HomeScreens {

void registerScreens(const HomeShell& shell) {
  HomeShell::shared() = shell;
  Storyboard::registerScreen("HomeAD", "HomeADListNav", [] {
    return new BaseNavigationViewController(new HomeADListViewController);
  });
}

}  // namespace HomeScreens
