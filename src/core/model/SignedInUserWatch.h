#pragma once

#include <QObject>
#include <QString>
#include <functional>

// Tells a screen that stays (the side menu's root screens) that what it shows
// for the user is no longer the signed-in account's: the user signed out (the
// screen shows what a guest may see from then on), or signed in with an
// account other than the one it showed last (a guest's screen counts as no
// account, so any sign-in after a sign-out is a change). Signing in again with
// the account it shows is no change.
//
// Main thread only.
namespace SignedInUserWatch {

// Calls `changed` for `owner`'s life, each time the account the screen shows
// for (account() at the call) is no longer account().
void observe(QObject* owner, std::function<void()> changed);

// The account a screen shows for: the signed-in account's id, or the empty
// text for a guest. A reply asked for one account is stale once this differs.
QString account();

}  // namespace SignedInUserWatch
