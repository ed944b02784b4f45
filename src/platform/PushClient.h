#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

// The push service's client as the app sees it: started once at launch, it
// registers the device, keeps a registration id and tells a listener about
// its connection and the custom messages that arrive.
//
// Events may reach the listener on any thread (a real client delivers on its
// own); listeners hop to the main thread themselves.
class PushClient {
 public:
  enum class EventKind {
    NetworkDidSetup,
    NetworkDidClose,
    NetworkDidRegister,
    NetworkDidLogin,
    NetworkDidReceiveMessage,  // userInfo: the custom message's fields
    ServiceError,
  };
  struct Event {
    EventKind kind;
    QVariantMap userInfo;
  };
  using Listener = std::function<void(const Event& event)>;

  // The notification types of registerForRemoteNotificationTypes().
  enum NotificationType { Badge = 1, Sound = 2, Alert = 4 };

  virtual ~PushClient() = default;

  static PushClient& shared();
  // Replaces the shared client; nullptr puts back one that never connects.
  static void setShared(std::shared_ptr<PushClient> client);

  // One listener; a new one replaces the old.
  virtual void setListener(Listener listener) = 0;
  virtual void registerForRemoteNotificationTypes(int types) = 0;
  virtual void start(const QVariantMap& launchOptions) = 0;
  // Empty until the service gave one.
  virtual QString registrationID() const = 0;
  // The system's device token and remote notifications are handed over as
  // they come; the desktop has neither.
  virtual void registerDeviceToken(const QByteArray& token) = 0;
  virtual void handleRemoteNotification(const QVariantMap& payload) = 0;
  // The settings' push switch: a paused client receives nothing.
  virtual void pause() = 0;
  virtual void resume() = 0;
  virtual bool isPaused() const = 0;
};

// A client that never connects (the default until the app installs one).
class IdlePushClient : public PushClient {
 public:
  void setListener(Listener) override {}
  void registerForRemoteNotificationTypes(int) override {}
  void start(const QVariantMap&) override {}
  QString registrationID() const override { return {}; }
  void registerDeviceToken(const QByteArray&) override {}
  void handleRemoteNotification(const QVariantMap&) override {}
  void pause() override { m_paused = true; }
  void resume() override { m_paused = false; }
  bool isPaused() const override { return m_paused; }

 private:
  bool m_paused = false;
};
