#include "home/HomeScreens.h"

#include "core/ui/BaseViewController.h"
#include "home/EffectGold.h"
#include "home/EffectHeartBroken.h"
#include "home/HomeADListViewController.h"
#include "home/NineViewController.h"
#include "home/ShakeHost.h"
#include "home/ShakeOutcome.h"
#include "home/TigerShakeViewController.h"
#include "platform/ui/Storyboard.h"

namespace HomeScreens {

void registerScreens(const HomeShell& shell) {
  HomeShell::shared() = shell;
  Storyboard::registerScreen("HomeAD", "HomeADListNav", [] {
    return new BaseNavigationViewController(new HomeADListViewController);
  });
  registerGames();
}

void registerGames() {
  Storyboard::registerScreen(ShakeHost::kGameStoryboard, ShakeHost::kTigerIdentifier,
                             [] { return new TigerShakeViewController; });
  Storyboard::registerScreen(ShakeHost::kGameStoryboard, ShakeHost::kNineIdentifier,
                             [] { return new NineViewController; });
  ShakeEffect::registerEffect(ShakeOutcome::kGold, [] { return new EffectGold; });
  ShakeEffect::registerEffect(ShakeOutcome::kHeartBroken, [] { return new EffectHeartBroken; });
}

}  // namespace HomeScreens
