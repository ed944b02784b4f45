#include "platform/BoundedReply.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>

#include "platform/KeptAliveConnections.h"
#include "platform/NetworkActivity.h"
#include "platform/PlatformLog.h"

namespace {
constexpr qint64 kReadPiece = 64 * 1024;
}  // namespace

void BoundedReply::prepare(QNetworkRequest& request) {
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  KeptAliveConnections::prepare(request);
}

BoundedReply* BoundedReply::read(QNetworkReply* reply, qint64 limit, QObject* context, Done done) {
  return new BoundedReply(reply, limit, context, std::move(done));
}

void BoundedReply::cancel(QNetworkReply* reply) {
  if (!reply) return;
  if (auto* reader = reply->findChild<BoundedReply*>(QString(), Qt::FindDirectChildrenOnly)) {
    reader->m_done = nullptr;
    reader->m_ended = true;
  }
  reply->abort();
  reply->deleteLater();
}

BoundedReply::BoundedReply(QNetworkReply* reply, qint64 limit, QObject* context, Done done)
    : QObject(reply),
      m_reply(reply),
      m_limit(std::max<qint64>(limit, 0)),
      m_context(context),
      m_done(std::move(done)) {
  NetworkActivity::track(reply);
  // Qt's thread reads no further than this until the main thread takes the
  // bytes out; one byte past the limit is enough to know it is passed. The
  // size reaches Qt's thread only once the transfer has started there: a GET
  // starts inside get(), so the size goes out at once; a request with a body
  // starts on the next turn of the event loop, started here so that the size
  // follows it (and it waits for its body from this thread, so no reply byte
  // can come before the size).
  const qint64 qtBuffer = std::min(m_limit + 1, kQtBuffer);
  reply->setReadBufferSize(qtBuffer);
  connect(reply, &QNetworkReply::metaDataChanged, this, &BoundedReply::checkAnnounced);
  connect(reply, &QNetworkReply::readyRead, this, [this] {
    if (!m_ended && !take()) refuse();
  });
  QCoreApplication::sendPostedEvents(reply, QEvent::MetaCall);
  reply->setReadBufferSize(qtBuffer);
  // A reply that ended while it was being sent reports on the next turn, as
  // any other does: `done` never runs inside the call that sent it.
  if (reply->isFinished())
    QMetaObject::invokeMethod(this, &BoundedReply::finish, Qt::QueuedConnection);
  else
    connect(reply, &QNetworkReply::finished, this, &BoundedReply::finish);
}

void BoundedReply::checkAnnounced() {
  if (m_ended) return;
  const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
  if (!length.isValid()) return;
  const qint64 announced = length.toLongLong();
  if (announced > m_limit) return refuse();
  // Room for the whole body at once, instead of growing it piece by piece.
  if (announced > m_body.capacity()) m_body.reserve(announced);
}

bool BoundedReply::take() {
  char piece[kReadPiece];
  for (;;) {
    const qint64 n = m_reply->read(piece, sizeof piece);
    if (n <= 0) return true;
    if (m_body.size() + n > m_limit) return false;
    m_body.append(piece, n);
  }
}

void BoundedReply::refuse() {
  if (m_tooLarge) return;
  m_tooLarge = true;
  m_body = QByteArray();
  qCWarning(lcPlatform).noquote() << "reply refused: larger than" << m_limit
                                  << "bytes:" << m_reply->url().path();
  // Finishes the reply at once (finished() runs finish()).
  if (!m_reply->isFinished()) m_reply->abort();
}

void BoundedReply::finish() {
  if (m_ended) return;
  if (!m_tooLarge && !take()) refuse();
  m_ended = true;
  Result result{m_reply, m_tooLarge ? QByteArray() : std::move(m_body), m_tooLarge};
  m_body = QByteArray();
  Done done = std::move(m_done);
  m_done = nullptr;
  if (done && m_context) done(result);
  m_reply->deleteLater();
}
