#pragma once

#include <QUrl>
#include <functional>

// The app's one way to hand a link to the desktop: web pages (http, https) and
// phone numbers (tel) open in the user's own handler; every other scheme is
// refused and logged, because links come from the server and must not start
// arbitrary programs (file:, custom schemes). "telprompt:" numbers are opened
// as "tel:".
//
// Main thread only.
namespace UrlOpener {

// The link as it would be opened, or an empty URL when it is refused.
QUrl acceptedUrl(const QUrl& url);

// Opens the link through the installed handler (QDesktopServices by default).
// Returns whether it was accepted and the handler opened it.
bool open(const QUrl& url);

// Replaces the handler that really opens accepted links (tests); an empty
// function restores QDesktopServices::openUrl.
using Handler = std::function<bool(const QUrl&)>;
void setHandler(Handler handler);

}  // namespace UrlOpener
