/*
 * Sends one signed form request to the payment gateway and reports one outcome. The constructor
 * shows the waiting HUD and schedules startRequest after kStartDelay. startRequest adds a serial
 * order number, the sign type and an MD5 sign, then posts to an address that must be https, or
 * plain http to loopback. The reply is read within a size bound, mapped to an error code by
 * errorForReply, and handed once to the finish callback through complete(). cancel() stops the
 * send and drops the callback, and a task without an id never sends.
 */
#include "payplugin/gateway/VXTask.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "core/net/BaseAPI.h"
#include "core/net/SingleUseBody.h"
#include "core/net/TransferWatch.h"
#include "payplugin/gateway/PayGatewayLog.h"
#include "platform/BoundedReply.h"
#include "platform/MainQueue.h"

namespace {

// This clock, empty by default, serves every task; setClock swaps it for the system clock in
// getSerialNumber.
std::function<QDateTime()>& serialClock() {
  static std::function<QDateTime()> c;
  return c;
}
// The last serial's time is shared by all tasks, so serials from different tasks still come out
// increasing.
QDateTime& lastSerialTime() {
  static QDateTime last;
  return last;
}

// These two queries run without raising the waiting HUD.
bool isQuietService(const QString& service) {
  return service == QLatin1String("queryTradeInfo") || service == QLatin1String("queryBindCard");
}

// A QMap iterates in key order, so the body's fields come out sorted by key.
QByteArray encodeForm(const QMap<QString, QString>& form) {
  QByteArray body;
  for (auto it = form.constBegin(); it != form.constEnd(); ++it) {
    if (!body.isEmpty()) body += '&';
    body += QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value());
  }
  return body;
}

}  // namespace

VXTask::VXTask(const VXForm& fields, const QString& taskId, const QString& tipLoading, int timeout,
               const VXGatewayContext& context, Finish finish)
    : m_fields(fields),
      m_taskId(taskId),
      m_tip(tipLoading),
      m_requestTime(timeout),
      m_context(context),
      m_finish(std::move(finish)) {
  // A task without an identity never sends.
  if (m_taskId.isEmpty()) return;
  // The HUD goes up at construction, before the start delay, and complete() takes it down unless
  // the trade query keeps it.
  if (!isQuietService(service()) && m_context.waitingAlert) m_context.waitingAlert(m_tip);
  m_timer = MainQueue::main().postAfter(kStartDelay, [this] {
    // The timer id is cleared before sending, so the destructor and cancel() do not cancel a timer
    // that has already fired.
    m_timer = 0;
    startRequest();
  });
}

VXTask::~VXTask() {
  if (m_timer) MainQueue::main().cancel(m_timer);
}

// If several fields are named "service", the first one counts; with none the answer is null, which
// is not a quiet service.
QString VXTask::service() const {
  for (const auto& [key, value] : m_fields)
    if (key == QLatin1String("service")) return value;
  return QString();
}

void VXTask::cancel() {
  // The flag stops both a send that has not begun and the handling of a reply still in flight.
  // Clearing m_finish means no outcome is reported.
  m_cancelled = true;
  if (m_timer) MainQueue::main().cancel(m_timer);
  m_timer = 0;
  m_finish = nullptr;
  if (m_net) m_net->deleteLater();
  m_net = nullptr;
}

// The sign covers the fields sorted by key, joined as key=value with '&', with the key appended
// directly and nothing between. For {b: 2, a: 1} and key K the hashed text is "a=1&b=2K". Values
// are not percent-encoded here, and the digest is lower-case hex, unlike VXMD5Hash.
QString VXTask::signParam(const QMap<QString, QString>& form, const QString& signKey) {
  QString text;
  for (auto it = form.constBegin(); it != form.constEnd(); ++it) {
    if (!text.isEmpty()) text += QLatin1Char('&');
    text += it.key() + QLatin1Char('=') + it.value();
  }
  text += signKey;
  return QString::fromLatin1(
      QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

void VXTask::setClock(std::function<QDateTime()> c) {
  serialClock() = std::move(c);
}

void VXTask::resetSerialNumbers() {
  lastSerialTime() = QDateTime();
}

QString VXTask::getSerialNumber(const QString& partnerId) {
  QDateTime now = serialClock() ? serialClock()() : QDateTime::currentDateTime();
  // Milliseconds are dropped, so serials advance in whole seconds.
  now = now.addMSecs(-now.time().msec());
  QDateTime& last = lastSerialTime();
  // A second serial in the same second is pushed one second past the last: calls at 10:00:00.300
  // and 10:00:00.800 give 100000 and 100001. Serials can therefore run ahead of the clock.
  if (last.isValid() && now <= last) now = last.addSecs(1);
  last = now;
  // The serial is 14 time digits followed by up to the first six characters of the partner id.
  return now.toString(QStringLiteral("yyyyMMddHHmmss")) + partnerId.left(6);
}

VXTaskError VXTask::errorForReply(const QVariantMap& reply) {
  const QString code = reply.value("resultCode").toString();
  const QString message = reply.value("resultMessage").toString();
  // 0 means success. A missing resultCode reads as empty and maps to -1, like any unlisted code.
  if (code == QLatin1String("EXECUTE_SUCCESS") || code == QLatin1String("SUCCESS")) return {0, {}};
  if (code == QLatin1String("NO_MATCH_BIND_CARD_INFO")) return {1, message};
  if (code == QLatin1String("PAY_FAIL") || code == QLatin1String("DEDUCT_FAIL"))
    return {2, message};
  if (code == QLatin1String("TRADE_STATUS_NOT_MATCH")) return {3, message};
  if (code == QLatin1String("EXECUTE_PROCESSING")) return {4, message};
  if (code == QLatin1String("NO_MONEY")) return {5, message};
  return {-1, message};
}

bool VXTask::isAllowedAddress(const QUrl& address) {
  // Addresses without a host, or invalid ones, are refused before the scheme is looked at.
  if (!address.isValid() || address.host().isEmpty()) return false;
  if (address.scheme() == QLatin1String("https")) return true;
  if (address.scheme() != QLatin1String("http")) return false;
  const QString host = address.host();
  return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

void VXTask::startRequest() {
  if (m_cancelled) return;
  m_sent = true;
  QMap<QString, QString> form;
  for (const auto& [key, value] : m_fields)
    form.insert(key, value);
  // The order number is inserted after the caller's fields, so it replaces any orderNo they held.
  form.insert(QStringLiteral("orderNo"), getSerialNumber(m_context.partnerId));
  form.insert(QStringLiteral("signType"), QStringLiteral("MD5"));
  // The sign is computed over every field, orderNo and signType included, but before "sign" itself
  // is added.
  form.insert(QStringLiteral("sign"), signParam(form, m_context.signKey));

  const QUrl address(m_context.address);
  if (!isAllowedAddress(address)) {
    qCWarning(lcPayGateway) << "gateway address refused: https only, plain http to loopback";
    // A refused address is reported through the same complete() path as an answered request, with
    // code -1.
    complete({}, {-1, QStringLiteral("支付网关地址不安全")});
    return;
  }
  qCInfo(lcPayGateway).noquote() << "sending" << service();
  // The network manager is owned by the task, so deleting the task or cancelling it tears down the
  // request.
  m_net = new QNetworkAccessManager(this);
  QNetworkRequest request(address);
  request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
  request.setRawHeader("Accept", "application/json");
  // Sent once: Qt resends a request whose connection closed before any reply
  // byte came, when it can rewind the body; this body cannot be rewound, so
  // such a task fails instead of paying twice.
  const QByteArray body = encodeForm(form);
  request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
  request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
  BoundedReply::prepare(request);
  auto* device = new SingleUseBody(body);
  QNetworkReply* reply = m_net->post(request, device);
  // The body device belongs to the reply and lives exactly as long as it does.
  device->setParent(reply);
  // requestTime seconds of the gateway's silence end the request; the time
  // runs on the main queue's clock.
  auto* watch = new TransferWatch(m_net);
  // The watch is owned by the network manager, and each reply is taken off it when it finishes.
  watch->add(reply, m_requestTime);
  connect(reply, &QNetworkReply::finished, watch, [watch, reply] { watch->remove(reply); });
  // A reply past kMaxReplyBytes is refused as its length shows, never held
  // whole nor parsed: it fails as an unreadable reply.
  BoundedReply::read(reply, kMaxReplyBytes, this, [this, device](const BoundedReply::Result& read) {
    if (m_cancelled) return;
    QNetworkReply* reply = read.reply;
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    const QJsonDocument json = QJsonDocument::fromJson(read.body);
    // An oversized reply counts as unreadable rather than as a network failure, so the failure
    // text is chosen by the real network error alone.
    const bool failed = !read.tooLarge && reply->error() != QNetworkReply::NoError;
    if (failed || read.tooLarge || !type.startsWith(QLatin1String("application/json")) ||
        !json.isObject()) {
      // No answer to read. A request that went out whole may have been
      // carried out all the same: the caller must not take this as a refusal.
      const bool neverLeft = SingleUseBody::neverLeft(reply->error(), device);
      qCWarning(lcPayGateway).noquote()
          << service() << "got no answer:" << (failed ? reply->errorString() : "unreadable reply")
          << (neverLeft ? "(not sent)" : "(sent)");
      complete({},
               {-1, failed ? BaseAPI::kNetworkFailureText : QStringLiteral("支付网关应答无法读取"),
                !neverLeft});
      return;
    }
    const QVariantMap map = json.object().toVariantMap();
    // A readable JSON object completes with its mapped code even when the code means failure, so
    // the caller gets the reply map too.
    complete(map, errorForReply(map));
  });
}

void VXTask::complete(const QVariantMap& reply, const VXTaskError& error) {
  if (error.unanswered)
    qCInfo(lcPayGateway).noquote() << service() << "unanswered";
  else
    qCInfo(lcPayGateway).noquote() << service() << "answered" << error.errorCode;
  // The trade query leaves a HUD that is up (the poller's, which goes on after
  // a status or a lost answer); everything else closes it.
  const bool keepHud =
      (error.errorCode == 0 || error.unanswered) && service() == QLatin1String("queryTradeInfo");
  if (!keepHud && m_context.hideWaitingAlert) m_context.hideWaitingAlert();
  // The callback is taken out before it is called, so a second complete(), or a cancel() made from
  // inside it, cannot run it again.
  Finish finish = std::move(m_finish);
  m_finish = nullptr;
  if (finish) finish(reply, m_taskId, error);
}
