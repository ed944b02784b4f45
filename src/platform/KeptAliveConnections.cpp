/*
 * Keeps the idle time in a function-local static that starts at kDefaultIdleSeconds, and stamps it
 * on each request passed to prepare().
 */
#include "platform/KeptAliveConnections.h"

#include <QNetworkRequest>
#include <algorithm>

namespace {
int& idle() {
  static int seconds = KeptAliveConnections::kDefaultIdleSeconds;
  return seconds;
}
}  // namespace

int KeptAliveConnections::idleSeconds() {
  return idle();
}

void KeptAliveConnections::setIdleSeconds(int seconds) {
  // Negative values are stored as 0; for example, -3 becomes 0, which closes connections as soon
  // as their requests end.
  idle() = std::max(seconds, 0);
}

void KeptAliveConnections::prepare(QNetworkRequest& request) {
  request.setAttribute(QNetworkRequest::ConnectionCacheExpiryTimeoutSecondsAttribute, idle());
}
