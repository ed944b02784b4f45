#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>

class CredentialStore;

// The services the launch hands over to that other parts of the app provide:
// push registration, the share kit and the analytics client, and the payment
// kit's return links. Each is a hook that its own part sets before the launch;
// an unset hook does nothing (it logs at debug level), so the launch runs
// the same either way.
struct AppLaunchServices {
  // Push: set up with the launch options.
  std::function<void(const QVariantMap& launchOptions)> setUpPush;
  // Sharing: the share kit's set-up.
  std::function<void()> initShare;
  // Analytics: started with the app's version.
  std::function<void(const QString& appVersion)> startAnalytics;
  // The share kit's answer to the app becoming active.
  std::function<void()> shareDidBecomeActive;
  // Links handed to the app: the payment kit's return link, any other to the
  // share kit. Each answers whether it took the link.
  std::function<bool(const QUrl&)> handleAlipayURL;
  std::function<bool(const QUrl&)> handleShareURL;
  // Where the signed-in user's password is kept: the platform keychain
  // (CredentialStore::platformStore) unless set before the launch.
  std::function<std::shared_ptr<CredentialStore>()> credentialStore;

  static AppLaunchServices& shared();
};
