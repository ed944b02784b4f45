/*
 * Registers the community screens with Storyboard under a storyboard name and an identifier, and
 * fills the Routes entries that open the scanner, the offer wall and the give-to-friend screen.
 * Most screens are registered inside a BaseNavigationViewController, so they open with a
 * navigation bar of their own. A few are registered bare. The routes are filled only when
 * registerScreens runs.
 */
#include "community/CommunityScreens.h"

#include "community/ADCodeScanViewController.h"
#include "community/AboutUsTableViewController.h"
#include "community/BigThingsViewController.h"
#include "community/CommunityLog.h"
#include "community/FLLocaltionViewController.h"
#include "community/FeedBackTableViewController.h"
#include "community/GameCenterViewController.h"
#include "community/LocationSubsTableViewController.h"
#include "community/MerchantsSettledInViewController.h"
#include "community/MessageCenterTableViewController.h"
#include "community/MyFriendsViewController.h"
#include "community/RankListViewController.h"
#include "community/RecommendViewController.h"
#include "community/TaskViewController.h"
#include "community/WPIntegralWallViewController.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/Routes.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

namespace CommunityScreens {

namespace {
// Each call of the registered factory makes a fresh Screen inside a fresh navigation controller.
template <typename Screen>
void registerNav(const char* storyboard, const char* identifier) {
  Storyboard::registerScreen(storyboard, identifier,
                             [] { return new BaseNavigationViewController(new Screen); });
}

void fillRoutes() {
  Routes::adCodeScan.fill([](ViewController& from, ADCodeScanInputs inputs) {
    NavigationController* nav = from.navigationController();
    // Without a navigation controller, the route does nothing.
    if (!nav) return;
    auto* scanner = new ADCodeScanViewController;
    // The caller's callback receives the accepted code.
    scanner->scanedCode = std::move(inputs.scanned);
    nav->pushViewController(scanner, true);
  });
  Routes::offerWall.fill([](ViewController& from, OfferWallInputs) {
    // Presented modally inside its own navigation controller rather than pushed.
    from.presentViewController(new BaseNavigationViewController(new WPIntegralWallViewController),
                               true);
  });
}
}  // namespace

void registerScreens() {
  registerNav<RankListViewController>("RankList", "RankListNav");
  registerNav<TaskViewController>("Task", "TaskNav");
  registerNav<AboutUsTableViewController>("AboutUs", "AboutUsNav");
  // Registered without a navigation wrapper, unlike the Nav identifiers around it.
  Storyboard::registerScreen("AboutUs", "BigThingsViewController",
                             [] { return new BigThingsViewController; });
  registerNav<GameCenterViewController>("GameCenter", "GameCenterNav");
  // The side menu names the offer wall under the exchange storyboard.
  registerNav<WPIntegralWallViewController>("ExchangeCenter", "WPIntegralWallNav");
  registerNav<MerchantsSettledInViewController>("MerchantsSettledIn", "MerchantsSettledInNav");
  registerNav<MyFriendsViewController>("MyFriends", "MyFriendsNav");
  Storyboard::registerScreen("MyFriends", "MyFriendsViewController",
                             [] { return new MyFriendsViewController; });
  Routes::giveToFriend.fill([](ViewController& from, GiveToFriendInputs inputs) {
    NavigationController* nav = from.navigationController();
    if (!nav) {
      qCWarning(lcCommunity) << "giving: the prize screen has no navigation controller";
      return;
    }
    auto* screen = new MyFriendsViewController;
    screen->statusPicker = 1;
    // The prize's exchange id and name are passed as a map keyed "id" and "name".
    screen->prizeInfo = {{QStringLiteral("id"), inputs.exchangeID},
                         {QStringLiteral("name"), inputs.prizeName}};
    nav->pushViewController(screen, true);
  });
  // Filled here, so these routes are ready after registerScreens along with the rest.
  fillRoutes();
  registerNav<MessageCenterTableViewController>("MessageCenter", "MessageCenterNav");
  // Under their navigation bars, so that they show the same from
  // --open-screen as from the screens that will open them.
  registerNav<RecommendViewController>("Recommend", "RecommendViewController");
  registerNav<FeedBackTableViewController>("Feedback", "FeedBackTableViewController");
  registerNav<FLLocaltionViewController>("FLLocation", "FLLocationNav");
  // Registered bare, like BigThingsViewController, under the location storyboard.
  Storyboard::registerScreen("FLLocation", "LocationSubsTableViewController",
                             [] { return new LocationSubsTableViewController; });
}

}  // namespace CommunityScreens
