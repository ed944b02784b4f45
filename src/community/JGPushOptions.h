#pragma once

#include <QObject>
#include <QVariantMap>

#include "platform/PushClient.h"

// The push set-up made once at launch: it listens to the push client, keeps
// the registration id under the user default "registrionID", turns every
// custom message into an entry of the message store, raises the message
// centre's badge and tells the home screen an announcement came.
//
// The push client may deliver on any thread; every event hops to the main
// thread before it touches the user defaults, FLClient or a notification.
class JGPushOptions : public QObject {
  Q_OBJECT
 public:
  static constexpr int kRemoteNotificationTypes =
      PushClient::Badge | PushClient::Sound | PushClient::Alert;  // 7

  // The id stored at an earlier launch, or "" (the desktop client starts with it).
  static QString storedRegistrationID();

  // Observes the client, registers for badge, sound and alert, starts it.
  void setJGPush(const QVariantMap& launchOptions);

  // The handlers, on the main thread.
  void networkDidSetup();
  void networkDidClose();
  void networkDidRegister();
  void networkDidLogin();
  // A message past PushMessageLimits is dropped; longer texts are cut.
  void networkDidReceiveMessage(const QVariantMap& userInfo);
  void networkErrorMessage();
  void tagsAliasCallback(int rescode, const QStringList& tags, const QString& alias);

 private:
  void handle(const PushClient::Event& event);
  void storeRegistrationID();
};
