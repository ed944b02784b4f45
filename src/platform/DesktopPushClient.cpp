#include "platform/DesktopPushClient.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include "platform/NetworkActivity.h"
#include "platform/PlatformLog.h"

namespace {
constexpr int kTransferTimeoutMs = 15000;
}  // namespace

DesktopPushClient::DesktopPushClient(const QUrl& serviceBase, const QString& registrationID)
    : m_base(serviceBase), m_registrationID(registrationID) {}

DesktopPushClient::~DesktopPushClient() {
  // Nothing may reach the listener or this client any more.
  m_listener = nullptr;
  MainQueue::main().cancel(m_next);
  if (m_inFlight) {
    disconnect(m_inFlight, nullptr, this, nullptr);
    m_inFlight->abort();
  }
}

QUrl DesktopPushClient::endpoint(const QString& path) const {
  QUrl url = m_base;
  QString base = url.path();
  if (base.endsWith(QLatin1Char('/'))) base.chop(1);
  url.setPath(base + path);
  return url;
}

void DesktopPushClient::start(const QVariantMap&) {
  if (m_started) return;
  m_started = true;
  if (!m_base.isValid() || m_base.isEmpty()) {
    qCWarning(lcPlatform) << "push: no service address; nothing will arrive";
    return;
  }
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
  if (m_inFlight) m_inFlight->abort();
}

void DesktopPushClient::resume() {
  if (!m_paused) return;
  m_paused = false;
  if (!m_started || m_base.isEmpty()) return;
  if (m_registrationID.isEmpty())
    registerDevice();
  else
    poll();
}

void DesktopPushClient::schedule(void (DesktopPushClient::*step)()) {
  if (m_paused) return;
  MainQueue::main().cancel(m_next);
  QPointer<DesktopPushClient> self(this);
  m_next = MainQueue::main().postAfter(kPollInterval, [self, step] {
    if (self) (self.data()->*step)();
  });
}

void DesktopPushClient::registerDevice() {
  if (m_paused || m_inFlight) return;
  QNetworkRequest request(endpoint(QStringLiteral("/push/register")));
  request.setTransferTimeout(kTransferTimeoutMs);
  request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
  QNetworkReply* reply = m_network.post(request, QByteArray());
  NetworkActivity::track(reply);
  m_inFlight = reply;
  connect(reply, &QNetworkReply::finished, this, [this, reply] { handleRegisterReply(reply); });
}

void DesktopPushClient::poll() {
  if (m_paused || m_inFlight) return;
  if (m_registrationID.isEmpty()) return registerDevice();
  QUrl url = endpoint(QStringLiteral("/push/poll"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("registrationId"), m_registrationID);
  url.setQuery(query);
  QNetworkRequest request(url);
  request.setTransferTimeout(kTransferTimeoutMs);
  QNetworkReply* reply = m_network.get(request);
  NetworkActivity::track(reply);
  m_inFlight = reply;
  // The messages come from outside: a reply past the limit is refused before
  // it is taken in whole, let alone parsed.
  reply->setReadBufferSize(kMaxPollReplyBytes + 1);
  auto refuseLarge = [reply](qint64 size) {
    if (size <= kMaxPollReplyBytes || reply->isFinished()) return;
    reply->setProperty("tooLarge", true);
    reply->abort();
  };
  connect(reply, &QNetworkReply::metaDataChanged, this, [reply, refuseLarge] {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid()) refuseLarge(length.toLongLong());
  });
  connect(reply, &QNetworkReply::readyRead, this,
          [reply, refuseLarge] { refuseLarge(reply->bytesAvailable()); });
  connect(reply, &QNetworkReply::finished, this, [this, reply] { handlePollReply(reply); });
}

void DesktopPushClient::lostService(const QString& why) {
  qCInfo(lcPlatform).noquote() << "push service unreachable, trying again:" << why;
  if (m_connected) {
    m_connected = false;
    emitEvent(EventKind::NetworkDidClose);
  }
}

void DesktopPushClient::handleRegisterReply(QNetworkReply* reply) {
  reply->deleteLater();
  m_inFlight = nullptr;
  if (reply->error() == QNetworkReply::OperationCanceledError && m_paused) return;
  if (reply->error() != QNetworkReply::NoError) {
    lostService(reply->errorString());
    return schedule(&DesktopPushClient::registerDevice);
  }
  const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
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
  emitEvent(EventKind::NetworkDidRegister);
  emitEvent(EventKind::NetworkDidLogin);
  schedule(&DesktopPushClient::poll);
}

void DesktopPushClient::handlePollReply(QNetworkReply* reply) {
  reply->deleteLater();
  m_inFlight = nullptr;
  if (reply->error() == QNetworkReply::OperationCanceledError && m_paused) return;
  if (reply->property("tooLarge").toBool()) {
    qCWarning(lcPlatform) << "push: poll reply larger than" << kMaxPollReplyBytes
                          << "bytes; skipped";
    return schedule(&DesktopPushClient::poll);
  }
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status == 404) {
    qCInfo(lcPlatform) << "push: the service forgot this device; registering again";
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
  const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll(), &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) {
    qCWarning(lcPlatform) << "push: poll reply is not a JSON object; skipped";
  } else {
    const QVariantList messages =
        doc.object().value(QStringLiteral("messages")).toVariant().toList();
    for (const QVariant& message : messages) {
      if (message.typeId() != QMetaType::QVariantMap) {
        qCWarning(lcPlatform) << "push: a message that is not a dictionary; skipped";
        continue;
      }
      emitEvent(EventKind::NetworkDidReceiveMessage, message.toMap());
      if (m_paused) return;  // a listener switched push off
    }
  }
  schedule(&DesktopPushClient::poll);
}

void DesktopPushClient::emitEvent(EventKind kind, const QVariantMap& userInfo) {
  if (m_listener) m_listener(Event{kind, userInfo});
}
