#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class ViewController;

// Screens that one feature area opens in another. The area that owns the
// screen fills its route in its registerScreens(); the caller passes typed
// inputs, so a screen that cannot take them no longer compiles. A route left
// empty is reported at start (unfilledRoutes()).

// The friends screen in its give mode: the prize the user gives.
struct GiveToFriendInputs {
  QString exchangeID;  // the held prize's exchange id, sent with the gift
  QString prizeName;   // shown in the screen's header and confirmations
};

namespace Routes {

// Pushes the friends screen in its give mode ("转赠给好友") on `from`'s
// navigation controller (community).
inline std::function<void(ViewController& from, GiveToFriendInputs)> giveToFriend;

// The names of the routes nobody filled.
inline QStringList unfilledRoutes() {
  QStringList out;
  if (!giveToFriend) out << QStringLiteral("giveToFriend");
  return out;
}

}  // namespace Routes
