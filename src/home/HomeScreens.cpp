/*
 * Registers the home area's screen factories with the storyboard registry, adds the game screens
 * and shake effects, and fills the shop-detail route. The given shell becomes the shared one
 * first, so code that reaches it through HomeShell::shared() sees the caller's hooks.
 */
#include "home/HomeScreens.h"

#include "core/ui/BaseViewController.h"
#include "core/ui/Routes.h"
#include "home/ADCodeActivityViewController.h"
#include "home/ADCodeViewController.h"
#include "home/EffectGold.h"
#include "home/EffectHeartBroken.h"
#include "home/HomeADListViewController.h"
#include "home/MyCollectViewController.h"
#include "home/NineViewController.h"
#include "home/SellerDetailViewController.h"
#include "home/ShakeHost.h"
#include "home/ShakeOutcome.h"
#include "home/TigerShakeViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

namespace HomeScreens {

void registerScreens(const HomeShell& shell) {
  // Assigned before any factory can run. A second call replaces the hooks.
  HomeShell::shared() = shell;
  // Each factory builds a new screen for each request; the navigation entries wrap it in a
  // BaseNavigationViewController.
  Storyboard::registerScreen("HomeAD", "HomeADListNav", [] {
    return new BaseNavigationViewController(new HomeADListViewController);
  });
  // The detail screen has two entries in the same storyboard: wrapped for presenting, and bare for
  // pushing.
  Storyboard::registerScreen(
      SellerDetailViewController::kStoryboard, SellerDetailViewController::kNavIdentifier,
      [] { return new BaseNavigationViewController(new SellerDetailViewController); });
  Storyboard::registerScreen(SellerDetailViewController::kStoryboard,
                             SellerDetailViewController::kIdentifier,
                             [] { return new SellerDetailViewController; });
  Storyboard::registerScreen(
      MyCollectViewController::kStoryboard, MyCollectViewController::kIdentifier,
      [] { return new BaseNavigationViewController(new MyCollectViewController); });
  Storyboard::registerScreen(ADCodeViewController::kStoryboard, ADCodeViewController::kIdentifier,
                             [] { return new ADCodeViewController; });
  Storyboard::registerScreen(ADCodeActivityViewController::kStoryboard,
                             ADCodeActivityViewController::kIdentifier,
                             [] { return new ADCodeActivityViewController; });
  registerGames();
  // The route pushes a new detail for the shop id onto the caller's navigation stack, with
  // animation. From a screen outside any navigation controller it does nothing.
  Routes::shopDetail.fill([](ViewController& from, ShopDetailInputs inputs) {
    NavigationController* nav = from.navigationController();
    if (!nav) return;
    auto* detail = new SellerDetailViewController;
    detail->setDetailId(inputs.shopID, SellerDetailViewController::kSellerDetailIdentify);
    nav->pushViewController(detail, true);
  });
}

// Two game screens under the shake host's storyboard, and one effect factory for each shake
// outcome.
void registerGames() {
  Storyboard::registerScreen(ShakeHost::kGameStoryboard, ShakeHost::kTigerIdentifier,
                             [] { return new TigerShakeViewController; });
  Storyboard::registerScreen(ShakeHost::kGameStoryboard, ShakeHost::kNineIdentifier,
                             [] { return new NineViewController; });
  ShakeEffect::registerEffect(ShakeOutcome::kGold, [] { return new EffectGold; });
  ShakeEffect::registerEffect(ShakeOutcome::kHeartBroken, [] { return new EffectHeartBroken; });
}

}  // namespace HomeScreens
