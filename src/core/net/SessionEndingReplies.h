#pragma once

#include <QString>

// Two messages of the server end the session on this device: the account
// signed in elsewhere, or it no longer exists. The HTTP layer signs the user
// out as such a reply arrives, before any screen sees it; the screen only
// shows the message.
//
// The reply speaks of the session its request was sent under: one that comes
// back after the user signed in again (a new sign) or signed out leaves the
// current session alone.
namespace SessionEndingReplies {

bool endsSession(const QString& msg);
// Signs the user out when `msg` ends the session the request was sent under
// (`sentSign`, not empty) and that session is still the current one; true
// when it did.
bool signOutIfEnded(const QString& msg, const QString& sentSign);

}  // namespace SessionEndingReplies
