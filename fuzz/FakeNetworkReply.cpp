/*
 * Turns raw HTTP reply bytes into a QNetworkReply. The constructor records the request, opens the
 * device read-only and unbuffered, and parses the bytes at once into status attributes, raw
 * headers, a body and possibly an error. Completion is queued, so metaDataChanged, errorOccurred,
 * readyRead and finished come on a later event-loop turn, in that order, each only where it
 * applies. m_done lets completion run at most once. Readers then pull the body through readData,
 * which advances m_offset. An abort before completion drops the body and completes at once with a
 * cancel error.
 */
#include "FakeNetworkReply.h"

#include <QMetaObject>

namespace {

// Maps a status to the error Qt's HTTP backend uses for it. Unlisted codes fall back by range: 418
// gives UnknownContentError, 599 gives UnknownServerError and 302 gives NoError.
QNetworkReply::NetworkError errorForStatus(int status) {
  switch (status) {
    case 401:
      return QNetworkReply::AuthenticationRequiredError;
    case 403:
      return QNetworkReply::ContentAccessDenied;
    case 404:
      return QNetworkReply::ContentNotFoundError;
    case 405:
      return QNetworkReply::ContentOperationNotPermittedError;
    case 409:
      return QNetworkReply::ContentConflictError;
    case 410:
      return QNetworkReply::ContentGoneError;
    case 500:
      return QNetworkReply::InternalServerError;
    case 501:
      return QNetworkReply::OperationNotImplementedError;
    case 503:
      return QNetworkReply::ServiceUnavailableError;
    default:
      break;
  }
  if (status >= 500) return QNetworkReply::UnknownServerError;
  if (status >= 400) return QNetworkReply::UnknownContentError;
  return QNetworkReply::NoError;
}

}  // namespace

FakeNetworkReply::FakeNetworkReply(QNetworkAccessManager::Operation op,
                                   const QNetworkRequest& request, const QByteArray& http,
                                   QObject* parent)
    : QNetworkReply(parent) {
  setRequest(request);
  setUrl(request.url());
  setOperation(op);
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  parse(http);
  QMetaObject::invokeMethod(this, &FakeNetworkReply::complete, Qt::QueuedConnection);
}

void FakeNetworkReply::parse(const QByteArray& http) {
  if (!http.startsWith("HTTP/")) {
    setError(QNetworkReply::RemoteHostClosedError, QStringLiteral("Connection closed"));
    return;
  }
  qsizetype headerEnd = http.indexOf("\r\n\r\n");
  // The body starts four bytes past a CRLF blank line, or two past a bare-LF one. The bare-LF
  // separator is used only when no CRLF one exists.
  qsizetype bodyStart = headerEnd + 4;
  if (headerEnd < 0) {
    headerEnd = http.indexOf("\n\n");
    bodyStart = headerEnd + 2;
  }
  if (headerEnd < 0) {
    setError(QNetworkReply::RemoteHostClosedError, QStringLiteral("Connection closed"));
    return;
  }
  // Header lines are split on LF only. The trimmed() calls below strip the trailing CR that CRLF
  // lines keep.
  const QList<QByteArray> lines = http.left(headerEnd).split('\n');
  const QList<QByteArray> start = lines.first().trimmed().split(' ');
  bool statusOk = false;
  // The status is the second space-separated token, so "HTTP/1.1 200 OK" gives 200. A missing or
  // non-numeric token leaves statusOk false.
  const int status = start.size() >= 2 ? start.at(1).toInt(&statusOk) : 0;
  if (!statusOk || status < 100 || status > 999) {
    setError(QNetworkReply::ProtocolFailure, QStringLiteral("Invalid status line"));
    return;
  }
  setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
  // The reason phrase is every later token rejoined, so "HTTP/1.1 404 Not Found" keeps "Not
  // Found".
  setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, start.mid(2).join(' '));
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray& line = lines.at(i);
    const qsizetype colon = line.indexOf(':');
    // Lines with no colon, or with a colon first, are skipped rather than failing the reply.
    if (colon <= 0) continue;
    setRawHeader(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
  }
  m_body = http.mid(bodyStart);
  const QByteArray lengthText = rawHeader("Content-Length");
  bool lengthOk = false;
  const qint64 length = lengthText.toLongLong(&lengthOk);
  // A shorter Content-Length cuts the body, so 5 turns "hello world" into "hello". A longer one
  // means the connection ended early and is reported as closed.
  if (lengthOk && length >= 0 && length < m_body.size()) m_body.truncate(length);
  if (lengthOk && length > m_body.size()) {
    setError(QNetworkReply::RemoteHostClosedError, QStringLiteral("Connection closed"));
    return;
  }
  // Status errors are set only after the body is kept, so a 404 still carries its body.
  if (const auto error = errorForStatus(status); error != QNetworkReply::NoError)
    setError(error, QStringLiteral("Server replied: %1").arg(status));
}

void FakeNetworkReply::complete() {
  // Both abort and the queued call can reach here; this guard makes the second one do nothing.
  if (m_done) return;
  m_done = true;
  Q_EMIT metaDataChanged();
  if (error() != QNetworkReply::NoError) Q_EMIT errorOccurred(error());
  // readyRead is emitted only when there is something to read. setFinished comes before finished,
  // so handlers already see isFinished() true.
  if (!m_body.isEmpty()) Q_EMIT readyRead();
  setFinished(true);
  Q_EMIT finished();
}

void FakeNetworkReply::abort() {
  if (m_done) return;
  setError(QNetworkReply::OperationCanceledError, QStringLiteral("Operation canceled"));
  // With the body cleared, reads after abort report end of data.
  m_body.clear();
  complete();
}

qint64 FakeNetworkReply::bytesAvailable() const {
  // Adds the unread rest of the body to whatever the base class reports.
  return m_body.size() - m_offset + QIODevice::bytesAvailable();
}

qint64 FakeNetworkReply::readData(char* data, qint64 maxSize) {
  const qint64 n = qMin(maxSize, qint64(m_body.size()) - m_offset);
  // When nothing is left this returns -1 (end) once the reply is complete and 0 (no data yet)
  // before that, as a sequential device signals.
  if (n <= 0) return m_done ? -1 : 0;
  memcpy(data, m_body.constData() + m_offset, size_t(n));
  m_offset += n;
  return n;
}
