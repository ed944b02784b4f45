#pragma once

#include <QUrl>
#include <QVariantMap>

// The launch services of the community area: the desktop push client and
// share sheet, and the push and analytics set-ups the launch calls. The app calls
// installDesktopKits() once at start and hands the other operations to the
// launch's hooks.
namespace CommunityServices {

// The push client polling the push service of the kit settings (empty: the
// server's own address), the social kit's share sheet and web share pages.
void installDesktopKits();
// The push set-up, made once and kept for the app's life.
void setUpPush(const QVariantMap& launchOptions);

// The analytics client's start: the kit settings' application key, report
// policy 0 (at start), channel "app Store", the app's version, then an
// update of its online configuration (DesktopAnalytics).
inline constexpr int kAnalyticsReportPolicy = 0;
extern const QString kAnalyticsChannel;
void startAnalytics(const QString& appVersion);

}  // namespace CommunityServices
