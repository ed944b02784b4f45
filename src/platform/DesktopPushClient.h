#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include "platform/BoundedReply.h"
#include "platform/MainQueue.h"
#include "platform/PushClient.h"

class QNetworkReply;

// The desktop's push client: registers with a small push service over HTTP
// and polls it for this id's messages every kPollInterval seconds on the main
// queue. The service:
//   POST <base>/push/register          -> {"registrationId": "<id>"}
//   GET  <base>/push/poll?registrationId=<id>
//                                       -> {"messages": [{...}, ...]}
//                                          (404: the id is unknown, register again)
// The id belongs to the device: a client given the id of an earlier launch
// polls with it and registers again only when the service answers 404, so
// the service does not queue a new device's first messages at every start.
// A reply that is not JSON or is larger than kMaxPollReplyBytes (refused as
// soon as its size shows, never held whole: see BoundedReply), or a message
// that is not a dictionary, is logged and skipped; an unreachable service is
// logged and tried again at the next turn, and nothing is shown. Events reach the listener on the
// main thread.
class DesktopPushClient : public QObject, public PushClient {
  Q_OBJECT
 public:
  static constexpr double kPollInterval = 5;
  static constexpr qint64 kMaxPollReplyBytes = 2 * 1024 * 1024;

  // `registrationID`: the id this device got at an earlier launch, or "".
  explicit DesktopPushClient(const QUrl& serviceBase, const QString& registrationID = {});
  ~DesktopPushClient() override;

  void setListener(Listener listener) override { m_listener = std::move(listener); }
  void registerForRemoteNotificationTypes(int types) override { m_types = types; }
  void start(const QVariantMap& launchOptions) override;
  QString registrationID() const override { return m_registrationID; }
  void registerDeviceToken(const QByteArray&) override {}
  void handleRemoteNotification(const QVariantMap&) override {}
  void pause() override;
  void resume() override;
  bool isPaused() const override { return m_paused; }

  QUrl serviceBase() const { return m_base; }
  int notificationTypes() const { return m_types; }
  bool isConnected() const { return m_connected; }

 private:
  void registerDevice();
  void poll();
  void schedule(void (DesktopPushClient::*step)());
  void handleRegisterReply(const BoundedReply::Result& read);
  void handlePollReply(const BoundedReply::Result& read);
  void lostService(const QString& why);
  void emitEvent(EventKind kind, const QVariantMap& userInfo = {});
  QUrl endpoint(const QString& path) const;

  QUrl m_base;
  QNetworkAccessManager m_network;
  Listener m_listener;
  QString m_registrationID;
  int m_types = 0;
  bool m_started = false;
  bool m_paused = false;
  bool m_connected = false;
  QPointer<QNetworkReply> m_inFlight;
  MainQueue::TaskId m_next = 0;
};
