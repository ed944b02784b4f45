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
// and polls it for this id's messages every pollInterval seconds on the main
// queue. The service:
//   POST <base>/push/register          -> {"registrationId": "<id>"}
//   GET  <base>/push/poll?registrationId=<id>&ack=<n>
//                                       -> {"messages": [{...}, ...], "last": <m>}
//                                          (404: the id is unknown, register again)
// The service numbers a device's messages 1 up ("last": the number of the
// reply's last message, the others counting down before it) and sends them
// again at every poll until a poll acknowledges them ("ack": the number of the
// last one the device has kept). The client acknowledges only what is on disk:
// after the listener has had a message, the client notes its number in the
// app's settings (UserDefaults::standard(), where the listener keeps what it
// keeps, so that every write of the settings holds the messages and the number
// together), and a poll acknowledges the number the settings file holds,
// writing the settings first when a write is still to come. A message the
// service counts delivered is thus on disk, one the app did not keep before it
// was killed comes again at the next launch, and none comes twice: a message
// whose number was handed over already is skipped. The listener must have kept
// a message by the time it returns (events reach it on the main thread). A
// reply without "last" (an older service) is handed over and acknowledges
// nothing.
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
  // The settings key of the last message handed over:
  // {"registrationId": id, "number": n}.
  static const QString kLastReceivedKey;

  // `registrationID`: the id this device got at an earlier launch, or "".
  explicit DesktopPushClient(const QUrl& serviceBase, const QString& registrationID = {},
                             double pollInterval = kPollInterval);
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
  void deliver(const QVariantList& messages, qint64 last);
  void received(qint64 number);
  qint64 acknowledgement();
  void lostService(const QString& why);
  void emitEvent(EventKind kind, const QVariantMap& userInfo = {});
  QUrl endpoint(const QString& path) const;

  QUrl m_base;
  QNetworkAccessManager m_network;
  Listener m_listener;
  QString m_registrationID;
  double m_pollInterval;
  qint64 m_received = 0;  // the number of the last message handed over
  qint64 m_kept = 0;      // the number the settings file holds
  int m_types = 0;
  bool m_started = false;
  bool m_paused = false;
  bool m_connected = false;
  QPointer<QNetworkReply> m_inFlight;
  MainQueue::TaskId m_next = 0;
};
