/*
 * Sets up the community's launch services: the shared desktop push client and share sheet, the
 * analytics start, and a push set-up kept for the app's life. installDesktopKits reads the kit
 * settings once, and startAnalytics and setUpPush run when the launch calls them.
 */
#include "community/CommunityServices.h"

#include <memory>

#include "community/CommunityLog.h"
#include "community/DesktopAnalytics.h"
#include "community/JGPushOptions.h"
#include "core/net/KitSettings.h"
#include "core/net/ServerSettings.h"
#include "platform/DesktopPushClient.h"
#include "platform/SocialKit.h"
#include "platform/ui/DesktopShareSheet.h"

namespace CommunityServices {

const QString kAnalyticsChannel = QStringLiteral("app Store");

void installDesktopKits() {
  const KitSettings& settings = KitSettings::shared();
  QString address = settings.pushServiceURL;
  // An empty push service address in the kit settings falls back to the server's own base URL.
  if (address.isEmpty()) address = ServerSettings::shared().baseURL();
  // The device keeps the push id it was given at an earlier launch.
  PushClient::setShared(
      std::make_shared<DesktopPushClient>(QUrl(address), JGPushOptions::storedRegistrationID()));
  DesktopSocialKit::setShareSheet(&DesktopShareSheet::present);
  DesktopSocialKit::setWebSharePages(settings.webSharePages);
}

void startAnalytics(const QString& appVersion) {
  DesktopAnalytics::startWithAppkey(KitSettings::shared().appKey, kAnalyticsReportPolicy,
                                    kAnalyticsChannel);
  DesktopAnalytics::setAppVersion(appVersion);
  DesktopAnalytics::updateOnlineConfig();
}

void setUpPush(const QVariantMap& launchOptions) {
  // A function-local static keeps the push set-up alive after this call returns. A second call
  // keeps the first set-up and ignores its own launch options.
  static std::unique_ptr<JGPushOptions> push;
  if (push) {
    qCWarning(lcCommunity) << "push set up twice; the first set-up stays";
    return;
  }
  push = std::make_unique<JGPushOptions>();
  push->setJGPush(launchOptions);
}

}  // namespace CommunityServices
