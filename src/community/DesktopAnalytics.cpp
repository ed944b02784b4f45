/*
 * Keeps the analytics start in one process-wide record. startWithAppkey resets it and fills in the
 * start settings, and setAppVersion and updateOnlineConfig add to it, so they must come after the
 * start. lastStart returns a copy.
 */
#include "community/DesktopAnalytics.h"

#include "community/CommunityLog.h"

namespace DesktopAnalytics {

namespace {
Start& state() {
  static Start start;
  return start;
}
}  // namespace

void startWithAppkey(const QString& appKey, int reportPolicy, const QString& channel) {
  Start& s = state();
  s = Start();
  s.started = true;
  // Only whether a key was given is kept; the key itself is never stored.
  s.hasAppKey = !appKey.isEmpty();
  s.reportPolicy = reportPolicy;
  s.channel = channel;
  if (!s.hasAppKey) qCWarning(lcCommunity) << "analytics: no application key configured";
  qCInfo(lcCommunity).noquote() << "analytics: started (report policy" << reportPolicy << "channel"
                                << channel << "); the desktop build sends nothing";
}

void setAppVersion(const QString& version) {
  state().appVersion = version;
}

void updateOnlineConfig() {
  state().onlineConfigAsked = true;
}

Start lastStart() {
  return state();
}

void reset() {
  state() = Start();
}

}  // namespace DesktopAnalytics
