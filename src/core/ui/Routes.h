#pragma once

#include <QString>

#include "core/ui/Route.h"

// Every screen that one feature area opens in another, grouped by the area
// that owns the screen. The owner fills the route in its registerScreens()
// (Routes::x.fill(...)); a caller opens it with Routes::x.open(from, inputs).
// A route nobody filled stops the app at start (RouteRegistry::unfilled()).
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

// ---- home --------------------------------------------------------------------

// ---- prizes ------------------------------------------------------------------

// ---- usercentre --------------------------------------------------------------

// ---- payplugin ---------------------------------------------------------------

// ---- rooms -------------------------------------------------------------------
