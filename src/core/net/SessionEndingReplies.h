#pragma once

#include <QString>

// Two messages of the server end the session on this device: the account
// signed in elsewhere, or it no longer exists. The HTTP layer signs the user
// out as such a reply arrives, before any screen sees it; the screen only
// shows the message.
namespace SessionEndingReplies {

bool endsSession(const QString& msg);
// Signs the user out when `msg` ends the session; true when it did.
bool signOutIfEnded(const QString& msg);

}  // namespace SessionEndingReplies
