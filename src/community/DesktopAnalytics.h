#pragma once

#include <QString>

// The analytics client of the desktop build: a stand-in that records its
// start (the settings the launch gives it) and sends nothing anywhere. The
// application key is a deployment value ("app_key" of kits.ini) and is never
// logged.
namespace DesktopAnalytics {

struct Start {
  bool started = false;
  bool hasAppKey = false;
  int reportPolicy = -1;
  QString channel;
  QString appVersion;
  bool onlineConfigAsked = false;
};

// Starts the client: key, report policy (0: at start) and channel.
void startWithAppkey(const QString& appKey, int reportPolicy, const QString& channel);
void setAppVersion(const QString& version);
void updateOnlineConfig();

// What the last start recorded; reset() forgets it (tests).
Start lastStart();
void reset();

}  // namespace DesktopAnalytics
