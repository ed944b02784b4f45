#pragma once

#include <QObject>
#include <functional>

// Tells a screen that stays (the side menu's root screens) that what it shows
// for the user is someone else's: a user signed in with an account other than
// the one it showed last. Signing out alone changes nothing it could load
// (a guest has nothing to show there), and signing in again with the same
// account is no change.
//
// Main thread only.
namespace SignedInUserWatch {

// Calls `changed` for `owner`'s life, each time a sign-in brings an account
// other than the one seen last (the one signed in at the call, if any).
void observe(QObject* owner, std::function<void()> changed);

}  // namespace SignedInUserWatch
