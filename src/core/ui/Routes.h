#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/ui/Route.h"

class PrizeDetailItem;

// Every screen that one feature area opens in another, grouped by the area
// that owns the screen. The owner fills the route in its registerScreens()
// (Routes::x.fill(...)); a caller opens it with Routes::x.open(from, inputs).
// A route nobody filled stops the app at start (RouteRegistry::unfilled());
// one opened unfilled (a test without the owning area) goes to
// RouteRegistry's missing handler, the shell's missing-page message. The
// section says which area owns a screen; the screen string is its registry
// name ("Storyboard/Identifier", or "nib/Name" for a pop-up).
//
// A section per owning area: the inputs structs, then the routes.

// ---- community ---------------------------------------------------------------

// The friends screen in its give mode: the prize the user gives.
struct GiveToFriendInputs {
  QString exchangeID;  // the held prize's exchange id, sent with the gift
  QString prizeName;   // shown in the screen's header and confirmations
};

namespace Routes {
// Pushes the friends screen in its give mode ("转赠给好友") on `from`'s
// navigation controller.
inline Route<GiveToFriendInputs> giveToFriend{"giveToFriend", "MyFriends/MyFriendsViewController"};
}  // namespace Routes

// The ad code scanner: what it read, once the user confirms it.
struct ADCodeScanInputs {
  std::function<void(const QString& code)> scanned;
};

// The offer wall takes nothing.
struct OfferWallInputs {};

namespace Routes {
// Pushes the ad code scanner on `from`'s navigation controller.
inline Route<ADCodeScanInputs> adCodeScan{"adCodeScan", "ADCodeScan/ADCodeScanViewController"};
// Presents the offer wall ("赚摇币") in its navigation over `from`.
inline Route<OfferWallInputs> offerWall{"offerWall", "ExchangeCenter/WPIntegralWallNav"};
}  // namespace Routes

// ---- home --------------------------------------------------------------------

// A shop's detail page.
struct ShopDetailInputs {
  QString shopID;
};

namespace Routes {
// Pushes the shop detail of `shopID` on `from`'s navigation controller.
inline Route<ShopDetailInputs> shopDetail{"shopDetail", "SellerDetail/SellerDetailNav"};
}  // namespace Routes

// ---- prizes ------------------------------------------------------------------

// What a list hands the prize detail screen.
struct PrizeDetailInputs {
  int fromType = 0;
  int statusType = 0;
  QString prizeID;
  QString exchangeID;
  std::optional<QString> payID;
  bool needChickPrizeOwn = true;
};

// Buying a prize: the prize as listed, its id and how it is paid (0 an ad's
// prize with coins, 1 with money, 2 an official prize with coins, 3 with money).
struct BuyPrizeInputs {
  std::shared_ptr<const PrizeDetailItem> prize;
  QString prizeID;
  int paytype = 0;
};

// The choice between coins and money for a prize sold for either.
struct PrizePayTypeInputs {
  std::shared_ptr<const PrizeDetailItem> prize;
  std::function<void(bool coins)> chosen;
};

// The warning that the user's prize pool already holds the prize.
struct PrizeOwnedInputs {
  std::function<void()> buyAnyway;  // "继续购买"
};

namespace Routes {
// Pushes the prize detail on `from`'s navigation controller.
inline Route<PrizeDetailInputs> prizeDetail{"prizeDetail",
                                            "PrizeDetail/PrizeDetailsViewController"};
// Pushes the purchase screen on `from`'s navigation controller.
inline Route<BuyPrizeInputs> buyPrize{"buyPrize", "Pay/PrizePayTableViewController"};
// Shows the pay-type pop-up over `from`'s view.
inline Route<PrizePayTypeInputs> choosePrizePayType{"choosePrizePayType",
                                                    "nib/PrizePayTypePopView"};
// Shows the warning; its "查看奖池" presents the prize pool over `from`.
inline Route<PrizeOwnedInputs> prizeOwnedWarning{"prizeOwnedWarning", "PrizePool/PrizePoolNav"};
}  // namespace Routes

// ---- usercentre --------------------------------------------------------------

// The account screens take nothing; the caller checks the sign-in afterwards.
struct AccountInputs {};

namespace Routes {
// Presents the sign-in in its navigation over `from`.
inline Route<AccountInputs> signIn{"signIn", "Login/LoginNav"};
// Presents the registration in its navigation over `from`.
inline Route<AccountInputs> signUp{"signUp", "Login/RegisterNav"};
// Presents the phone binding, opened from a prize, in its navigation over `from`.
inline Route<AccountInputs> bindPhoneForPrize{"bindPhoneForPrize", "Login/BindingPhoneNav"};
// Pushes the phone credit paid in coins on `from`'s navigation controller.
inline Route<AccountInputs> phoneRecharge{"phoneRecharge", "ExchangeCenter/TelephoneRecharge"};
// Pushes the lottery tickets paid in coins on `from`'s navigation controller.
inline Route<AccountInputs> lotteryTickets{"lotteryTickets", "ExchangeCenter/LotteryTicket"};
}  // namespace Routes

// ---- payplugin ---------------------------------------------------------------

// ---- rooms -------------------------------------------------------------------
