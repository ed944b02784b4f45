/*
 * Runs the push client's register-and-poll cycle on the main queue. start() or resume() begins
 * with registerDevice() when there is no id, and with poll() otherwise. Each reply handler then
 * queues the next step through schedule(), which keeps at most one pending task in m_next, while
 * m_inFlight keeps at most one request outstanding. Poll replies go through deliver(), which skips
 * messages numbered at or below m_received and records each new number in the settings.
 * acknowledgement() reports only the number already written to disk. pause() cancels both the
 * timer and the request, and every step returns early while paused.
 */
#include "platform/DesktopPushClient.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include "platform/PlatformLog.h"
#include "platform/UserDefaults.h"

const QString DesktopPushClient::kLastReceivedKey = QStringLiteral("pushLastReceived");

namespace {
// A request that moves no data for 15 s is aborted by Qt; the handler sees a cancel while not
// paused and retries.
constexpr int kTransferTimeoutMs = 15000;

// The number of the last message of `id` the settings hold; 0 when none.
qint64 storedNumber(const QString& id) {
  const QVariantMap last = UserDefaults::standard().dictionary(DesktopPushClient::kLastReceivedKey);
  // A number stored under another id, or under no id, is ignored because numbers count per
  // registration; a negative stored number reads as 0.
  if (id.isEmpty() || last.value(QStringLiteral("registrationId")).toString() != id) return 0;
  return qMax<qint64>(0, last.value(QStringLiteral("number")).toLongLong());
}
}  // namespace

DesktopPushClient::DesktopPushClient(const QUrl& serviceBase, const QString& registrationID,
                                     double pollInterval)
    : m_base(serviceBase), m_registrationID(registrationID), m_pollInterval(pollInterval) {}

DesktopPushClient::~DesktopPushClient() {
  // Nothing may reach the listener or this client any more.
  m_listener = nullptr;
  MainQueue::main().cancel(m_next);
  BoundedReply::cancel(m_inFlight);
}

// Joins the base path and `path` with one slash: a base path /api/ and /push/poll give
// /api/push/poll, keeping the base's scheme and host.
QUrl DesktopPushClient::endpoint(const QString& path) const {
  QUrl url = m_base;
  QString base = url.path();
  if (base.endsWith(QLatin1Char('/'))) base.chop(1);
  url.setPath(base + path);
  return url;
}

void DesktopPushClient::start(const QVariantMap&) {
  // A second start() does nothing; the stored number is read once, for the id given at
  // construction.
  if (m_started) return;
  m_started = true;
  // Both counters start at the stored number: it is already on disk, so the first poll needs no
  // write.
  m_received = m_kept = storedNumber(m_registrationID);
  if (!m_base.isValid() || m_base.isEmpty()) {
    qCWarning(lcPlatform) << "push: no service address; nothing will arrive";
    return;
  }
  // A client paused before start() waits; resume() checks m_started and begins then.
  if (m_paused) return;
  if (m_registrationID.isEmpty())
    registerDevice();
  else
    poll();
}

void DesktopPushClient::pause() {
  m_paused = true;
  MainQueue::main().cancel(m_next);
  m_next = 0;
  // The abort ends the reply with OperationCanceledError, which the handlers see together with
  // m_paused and drop without scheduling.
  if (m_inFlight) m_inFlight->abort();
}

void DesktopPushClient::resume() {
  if (!m_paused) return;
  m_paused = false;
  // Before start(), resume() only clears the flag, and start() begins later; with no service
  // address nothing begins.
  if (!m_started || m_base.isEmpty()) return;
  if (m_registrationID.isEmpty())
    registerDevice();
  else
    poll();
}

// Replaces any pending step with `step`, run after m_pollInterval seconds; the QPointer drops the
// task if the client is gone by then.
void DesktopPushClient::schedule(void (DesktopPushClient::*step)()) {
  if (m_paused) return;
  MainQueue::main().cancel(m_next);
  QPointer<DesktopPushClient> self(this);
  m_next = MainQueue::main().postAfter(m_pollInterval, [self, step] {
    if (self) (self.data()->*step)();
  });
}

void DesktopPushClient::registerDevice() {
  // At most one request is out at a time; a step that meets one returns, and the reply's handler
  // schedules what follows.
  if (m_paused || m_inFlight) return;
  QNetworkRequest request(endpoint(QStringLiteral("/push/register")));
  request.setTransferTimeout(kTransferTimeoutMs);
  request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
  BoundedReply::prepare(request);
  QNetworkReply* reply = m_network.post(request, QByteArray());
  m_inFlight = reply;
  // The registration reply is bounded by the same limit as poll replies.
  BoundedReply::read(reply, kMaxPollReplyBytes, this,
                     [this](const BoundedReply::Result& read) { handleRegisterReply(read); });
}

void DesktopPushClient::poll() {
  if (m_paused || m_inFlight) return;
  // With no id yet, the client registers instead of polling.
  if (m_registrationID.isEmpty()) return registerDevice();
  QUrl url = endpoint(QStringLiteral("/push/poll"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("registrationId"), m_registrationID);
  // acknowledgement() may write the settings file before the request goes out.
  query.addQueryItem(QStringLiteral("ack"), QString::number(acknowledgement()));
  url.setQuery(query);
  QNetworkRequest request(url);
  request.setTransferTimeout(kTransferTimeoutMs);
  BoundedReply::prepare(request);
  QNetworkReply* reply = m_network.get(request);
  m_inFlight = reply;
  // The messages come from outside: a reply past the limit is refused before
  // it is taken in whole, let alone parsed.
  BoundedReply::read(reply, kMaxPollReplyBytes, this,
                     [this](const BoundedReply::Result& read) { handlePollReply(read); });
}

void DesktopPushClient::lostService(const QString& why) {
  qCInfo(lcPlatform).noquote() << "push service unreachable, trying again:" << why;
  if (m_connected) {
    m_connected = false;
    emitEvent(EventKind::NetworkDidClose);
  }
}

void DesktopPushClient::handleRegisterReply(const BoundedReply::Result& read) {
  QNetworkReply* reply = read.reply;
  m_inFlight = nullptr;
  // Only an abort from pause() ends quietly; any other cancel, such as a transfer timeout, counts
  // as a lost service below.
  if (reply->error() == QNetworkReply::OperationCanceledError && m_paused) return;
  if (read.tooLarge || reply->error() != QNetworkReply::NoError) {
    lostService(read.tooLarge ? QStringLiteral("reply too large") : reply->errorString());
    return schedule(&DesktopPushClient::registerDevice);
  }
  const QJsonDocument doc = QJsonDocument::fromJson(read.body);
  // The id is read before the object check; a non-object gives an empty id, so either failure
  // takes the same path.
  const QString id = doc.object().value(QStringLiteral("registrationId")).toString();
  if (!doc.isObject() || id.isEmpty()) {
    qCWarning(lcPlatform) << "push: registration reply without an id; skipped";
    emitEvent(EventKind::ServiceError);
    return schedule(&DesktopPushClient::registerDevice);
  }
  if (!m_connected) {
    m_connected = true;
    emitEvent(EventKind::NetworkDidSetup);
  }
  m_registrationID = id;
  // A new id starts a new numbering on the service, so both counters restart at 0, and the next
  // recorded number is stored under the new id.
  m_received = m_kept = 0;
  emitEvent(EventKind::NetworkDidRegister);
  emitEvent(EventKind::NetworkDidLogin);
  schedule(&DesktopPushClient::poll);
}

void DesktopPushClient::handlePollReply(const BoundedReply::Result& read) {
  QNetworkReply* reply = read.reply;
  m_inFlight = nullptr;
  if (reply->error() == QNetworkReply::OperationCanceledError && m_paused) return;
  if (read.tooLarge) {
    qCWarning(lcPlatform) << "push: poll reply larger than" << kMaxPollReplyBytes
                          << "bytes; skipped";
    return schedule(&DesktopPushClient::poll);
  }
  // 404 is checked before the error test because Qt reports it as an error too, and it calls for
  // registering again, not retrying.
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status == 404) {
    qCInfo(lcPlatform) << "push: the service forgot this device; registering again";
    // With the id cleared, poll() and resume() register too.
    m_registrationID.clear();
    return schedule(&DesktopPushClient::registerDevice);
  }
  if (reply->error() != QNetworkReply::NoError) {
    lostService(reply->errorString());
    return schedule(&DesktopPushClient::poll);
  }
  if (!m_connected) {
    // Back on the service with the id it knows: logged in again.
    m_connected = true;
    emitEvent(EventKind::NetworkDidSetup);
    emitEvent(EventKind::NetworkDidLogin);
  }
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(read.body, &error);
  // A malformed body still proves the service answered, so the client stays connected and keeps
  // polling.
  if (error.error != QJsonParseError::NoError || !doc.isObject()) {
    qCWarning(lcPlatform) << "push: poll reply is not a JSON object; skipped";
  } else {
    const QJsonObject object = doc.object();
    const QJsonValue last = object.value(QStringLiteral("last"));
    deliver(object.value(QStringLiteral("messages")).toVariant().toList(),
            last.isDouble() ? qMax<qint64>(-1, last.toInteger(-1)) : -1);
    if (m_paused) return;  // a listener switched push off
  }
  schedule(&DesktopPushClient::poll);
}

void DesktopPushClient::deliver(const QVariantList& messages, qint64 last) {
  const bool numbered = last >= 0;
  // Numbers count down from last: with last 7 and three messages, number starts at 4, and the
  // messages get 5, 6 and 7.
  qint64 number = last - messages.size();
  for (const QVariant& message : messages) {
    ++number;
    // With m_received 6, messages 5 and 6 are skipped and only 7 goes to the listener.
    if (numbered && number <= m_received) continue;  // handed over already
    if (message.typeId() != QMetaType::QVariantMap)
      qCWarning(lcPlatform) << "push: a message that is not a dictionary; skipped";
    else
      emitEvent(EventKind::NetworkDidReceiveMessage, message.toMap());
    // A skipped non-dictionary is recorded too, so it is acknowledged and not sent again.
    if (numbered) received(number);
    // Stopping here leaves the remaining messages unrecorded; they come again at the first poll
    // after resume().
    if (m_paused) return;  // a listener switched push off
  }
}

void DesktopPushClient::received(qint64 number) {
  m_received = number;
  // Beside the message the listener has just kept: one write holds both.
  UserDefaults::standard().setSoon(kLastReceivedKey,
                                   QVariantMap{{QStringLiteral("registrationId"), m_registrationID},
                                               {QStringLiteral("number"), number}});
}

qint64 DesktopPushClient::acknowledgement() {
  // Only what the settings file holds, written now when a write is still to come.
  if (m_received > m_kept && UserDefaults::standard().synchronize()) m_kept = m_received;
  return m_kept;
}

void DesktopPushClient::emitEvent(EventKind kind, const QVariantMap& userInfo) {
  // Events go straight to the listener on the calling thread; with no listener they are dropped.
  if (m_listener) m_listener(Event{kind, userInfo});
}
