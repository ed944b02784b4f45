#pragma once

#include <QString>
#include <functional>

// Two messages of the server end the session on this device: the account
// signed in elsewhere, or it no longer exists. The HTTP layer signs the user
// out as such a reply arrives, before any screen sees it; the screen only
// shows the message.
//
// The reply speaks of the session its request was sent under: one that comes
// back after the user signed in again (a new sign) or signed out leaves the
// current session alone.
//
// A reply no screen shows (a request made in the background) still signs the
// user out: the notice the app sets at start gives the user the server's
// message once, on the main queue's next turn, after the reply's block.
namespace SessionEndingReplies {

using Notice = std::function<void(const QString& msg)>;
void setSignedOutNotice(Notice notice);

bool endsSession(const QString& msg);
// Signs the user out when `msg` ends the session the request was sent under
// (`sentSign`, not empty) and that session is still the current one; true
// when it did (the notice then follows).
bool signOutIfEnded(const QString& msg, const QString& sentSign);

}  // namespace SessionEndingReplies
