/*
 * Registers the wallet's screens in the storyboard registry and fills the exchange centre's two
 * routes, then wraps pushing a screen and posting the wallet's app-wide notifications. Each
 * registered factory builds a new controller on every call. Coin detail and bonus detail come
 * wrapped in their own navigation controller; recharge, phone credit and lottery tickets come
 * bare, and the two routes push them onto the caller's navigation stack.
 */
#include "usercentre/WalletScreens.h"

#include "core/model/FLNotificationNames.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/Routes.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "usercentre/LotteryTicketViewController.h"
#include "usercentre/ReChargeTableViewController.h"
#include "usercentre/RewardViewController.h"
#include "usercentre/RirCoinDetailViewController.h"
#include "usercentre/TelephoneRechargeViewController.h"
#include "usercentre/UsercentreScreens.h"

namespace WalletScreens {

void registerScreens() {
  Storyboard::registerScreen("RirCoinDetail", "RirCoinDetailNav", [] {
    return new BaseNavigationViewController(new RirCoinDetailViewController);
  });
  Storyboard::registerScreen(kRechargeStoryboard, kRechargeIdentifier,
                             [] { return new ReChargeTableViewController; });
  Storyboard::registerScreen("RewardDetail", "RewardDetailNav", [] {
    return new BaseNavigationViewController(new RewardViewController);
  });
  Storyboard::registerScreen(kExchangeStoryboard, kTelephoneRechargeSegue,
                             [] { return new TelephoneRechargeViewController; });
  Storyboard::registerScreen(kExchangeStoryboard, kLotteryTicketSegue,
                             [] { return new LotteryTicketViewController; });
  // The exchange centre's coin entries.
  Routes::phoneRecharge.fill([](ViewController& from, AccountInputs) {
    // With no navigation controller on `from` the route does nothing, and the AccountInputs
    // argument is never read.
    if (NavigationController* nav = from.navigationController())
      nav->pushViewController(new TelephoneRechargeViewController, true);
  });
  Routes::lotteryTickets.fill([](ViewController& from, AccountInputs) {
    if (NavigationController* nav = from.navigationController())
      nav->pushViewController(new LotteryTicketViewController, true);
  });
}

bool push(ViewController* from, const QString& storyboard, const QString& identifier) {
  // Only a push that UsercentreScreens could not make reaches reportMissing, so a screen that was
  // found is never reported.
  if (UsercentreScreens::push(from, storyboard, identifier)) return true;
  reportMissing(storyboard, identifier);
  return false;
}

void reportMissing(const QString& storyboard, const QString& identifier) {
  UsercentreScreens::reportMissing(storyboard, identifier);
}

void postExchangeCentreJump() {
  // Receivers read the menu type 0 and the "ExchangeCenterNav" storyboard id under these
  // FLUserInfoKeys keys to pick what the side menu switches to.
  NotificationCenter::defaultCenter().post(
      kFLNotificationChangeToMenu, {{FLUserInfoKeys::kMenuTypeIdentify, 0},
                                    {FLUserInfoKeys::kMenuStoryboardid, "ExchangeCenterNav"}});
}

// Posted with no user info; observers reload the user's data themselves.
void postUserInfoChanged() {
  NotificationCenter::defaultCenter().post(kFLNotificationForUserInfoChanged);
}

}  // namespace WalletScreens
