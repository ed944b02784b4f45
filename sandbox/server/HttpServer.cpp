#include "server/HttpServer.h"

#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/ioctl.h>
#endif

namespace {

// Qt reads a socket into a buffer of its own until this much waits there, then
// leaves the rest in the system's until the server reads.
constexpr qint64 kSocketReadBytes = 64 * 1024;

// Bytes a client sent that the server has not read yet: in Qt's buffer, or
// still in the system's when the event loop has not turned since they came.
qint64 bytesWaiting(QTcpSocket* socket) {
  qint64 waiting = socket->bytesAvailable();
#ifdef Q_OS_UNIX
  int pending = 0;
  if (socket->socketDescriptor() >= 0 &&
      ::ioctl(int(socket->socketDescriptor()), FIONREAD, &pending) == 0)
    waiting += pending;
#endif
  return waiting;
}

QByteArray reasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 413:
      return "Payload Too Large";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    default:
      return "Status";
  }
}

QByteArray responseBytes(const HttpResponse& response, bool close) {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                   reasonPhrase(response.status) + "\r\n";
  if (!response.contentType.isEmpty()) out += "Content-Type: " + response.contentType + "\r\n";
  out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
  out += close ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
  out += "\r\n";
  out += response.body;
  return out;
}

void writeResponse(QTcpSocket* socket, const HttpResponse& response, bool close) {
  socket->write(responseBytes(response, close));
  if (close) socket->disconnectFromHost();
}

}  // namespace

HttpServer::HttpServer(QObject* parent)
    : QObject(parent),
      m_server(new QTcpServer(this)),
      m_sweep(new QTimer(this)),
      m_clock([] { return QDeadlineTimer::current().deadline(); }) {
  connect(m_server, &QTcpServer::newConnection, this, &HttpServer::onConnection);
  connect(m_sweep, &QTimer::timeout, this, &HttpServer::closeIdleConnections);
  restartSweep();
}

HttpServer::~HttpServer() {
  close();
}

bool HttpServer::listen(quint16 port) {
  return m_server->listen(QHostAddress::LocalHost, port);
}

void HttpServer::close() {
  m_server->close();
  const auto sockets = m_connections.keys();
  m_connections.clear();
  m_bufferedBodies = 0;
  for (QTcpSocket* socket : sockets) {
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
  }
}

quint16 HttpServer::port() const {
  return m_server->serverPort();
}

void HttpServer::setIdleTimeout(qint64 ms) {
  m_idleTimeoutMs = qMax<qint64>(0, ms);
  restartSweep();
}

void HttpServer::setClock(Clock clock) {
  m_clock = std::move(clock);
  const qint64 now = m_clock();
  for (Connection& connection : m_connections)
    connection.lastActive = now;
}

void HttpServer::restartSweep() {
  m_sweep->stop();
  if (m_idleTimeoutMs == 0) return;
  // Checked a few times per timeout, so a connection goes at most a quarter
  // of the timeout (or 5 s) after its time.
  m_sweep->start(int(std::clamp<qint64>(m_idleTimeoutMs / 4, 10, 5000)));
}

void HttpServer::closeIdleConnections() {
  if (m_idleTimeoutMs == 0) return;
  const qint64 now = m_clock();
  QList<QTcpSocket*> idle;
  for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
    // A request that has begun to arrive is traffic, read or not: closing now
    // would drop a request the client already sent on the kept-alive
    // connection. (A client that leaves its replies unread is not waiting
    // for an answer; its bytes do not count.)
    if (it.key()->bytesToWrite() == 0 && bytesWaiting(it.key()) > 0) {
      if (it->requestStarted < 0) it->requestStarted = now;
      it->lastActive = now;
    }
    // A reply going out counts as traffic while the client takes its bytes
    // (onWritten); one the client leaves unread does not.
    const bool quiet = now - it->lastActive > m_idleTimeoutMs;
    const bool slow = it->requestStarted >= 0 && now - it->requestStarted > m_idleTimeoutMs;
    if (quiet || slow) idle.append(it.key());
  }
  // Each closes at once (a reply the client leaves unread is dropped); its
  // disconnected() signal then forgets and deletes it.
  for (QTcpSocket* socket : idle) {
    if (socket->bytesToWrite() > 0)
      socket->abort();
    else
      socket->disconnectFromHost();
  }
}

qint64 HttpServer::unsentReplyBytes() const {
  qint64 total = 0;
  for (auto it = m_connections.constBegin(); it != m_connections.constEnd(); ++it)
    total += it.key()->bytesToWrite();
  return total;
}

qsizetype HttpServer::heldRequestBytes() const {
  qsizetype total = 0;
  for (const Connection& connection : m_connections)
    total += connection.buffer.size();
  return total;
}

void HttpServer::releaseBody(Connection& connection) {
  m_bufferedBodies -= connection.bodyHeld;
  connection.bodyHeld = 0;
}

void HttpServer::refuse(QTcpSocket* socket, Connection& connection, int status) {
  releaseBody(connection);
  connection.buffer = QByteArray();
  connection.requestStarted = -1;
  writeResponse(socket, {status, "text/plain", {}}, true);
}

QVariantMap HttpServer::parseForm(const QByteArray& form) {
  QVariantMap out;
  for (const QByteArray& pair : form.split('&')) {
    if (pair.isEmpty()) continue;
    const qsizetype eq = pair.indexOf('=');
    QByteArray key = eq < 0 ? pair : pair.left(eq);
    QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
    key.replace('+', ' ');
    value.replace('+', ' ');
    out.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
               QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
  }
  return out;
}

void HttpServer::onConnection() {
  while (QTcpSocket* socket = m_server->nextPendingConnection()) {
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    if (m_connections.size() >= kMaxConnections) closeQuietest();
    socket->setReadBufferSize(kSocketReadBytes);
    Connection connection;
    connection.lastActive = m_clock();
    m_connections.insert(socket, connection);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { onWritten(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
      auto it = m_connections.find(socket);
      if (it == m_connections.end()) return;
      releaseBody(*it);
      m_connections.erase(it);
    });
  }
}

void HttpServer::closeQuietest() {
  auto quietest = m_connections.end();
  for (auto it = m_connections.begin(); it != m_connections.end(); ++it)
    if (quietest == m_connections.end() || it->lastActive < quietest->lastActive) quietest = it;
  if (quietest == m_connections.end()) return;
  QTcpSocket* socket = quietest.key();
  releaseBody(*quietest);
  m_connections.erase(quietest);
  socket->disconnect(this);
  socket->abort();
  socket->deleteLater();
}

void HttpServer::onWritten(QTcpSocket* socket) {
  auto it = m_connections.find(socket);
  if (it == m_connections.end()) return;
  it->lastActive = m_clock();
  // The client took enough of its replies: its next requests may come in.
  if (socket->bytesToWrite() <= kMaxUnreadReplyBytes &&
      (socket->bytesAvailable() > 0 || !it->buffer.isEmpty()))
    onReadable(socket);
}

void HttpServer::dropConnection(QTcpSocket* socket, QHash<QTcpSocket*, Connection>::iterator it) {
  // The fault switch: the connection is closed just as the request arrives,
  // unread, as by a server whose keep-alive time ran out at that moment.
  m_dropNextRequest = false;
  ++m_droppedRequests;
  abortConnection(socket, it);
}

void HttpServer::abortConnection(QTcpSocket* socket, QHash<QTcpSocket*, Connection>::iterator it) {
  releaseBody(*it);
  m_connections.erase(it);
  socket->disconnect(this);
  socket->abort();
  socket->deleteLater();
}

bool HttpServer::AnswerFault::take(const HttpRequest& request) {
  if (count == 0 || !request.path.endsWith(pathEnd)) return false;
  for (auto p = params.constBegin(); p != params.constEnd(); ++p)
    if (request.params.value(p.key()) != p.value()) return false;
  if (after > 0) {
    --after;
    return false;
  }
  if (count > 0) --count;
  return true;
}

void HttpServer::AnswerFaults::set(AnswerFault fault) {
  // No path and a count of 0: every fault of the kind stops.
  if (fault.count == 0 && fault.pathEnd.isEmpty() && fault.params.isEmpty()) {
    faults.clear();
    return;
  }
  faults.removeIf(
      [&](const AnswerFault& f) { return f.pathEnd == fault.pathEnd && f.params == fault.params; });
  if (fault.count == 0) return;
  if (faults.size() >= kMax) faults.removeFirst();
  faults.append(std::move(fault));
}

bool HttpServer::AnswerFaults::take(const HttpRequest& request) {
  for (AnswerFault& fault : faults)
    if (fault.take(request)) return true;
  return false;
}

void HttpServer::loseAnswers(const QString& pathEnd, int count, const QVariantMap& params,
                             int after) {
  m_lose.set({pathEnd, params, count, after});
}

void HttpServer::holdAnswers(const QString& pathEnd, int count, const QVariantMap& params,
                             int after) {
  m_hold.set({pathEnd, params, count, after});
}

void HttpServer::delayRequests(const QString& pathEnd, int count, const QVariantMap& params,
                               int after) {
  m_delay.set({pathEnd, params, count, after});
}

void HttpServer::handleDelayedRequests() {
  const QList<DelayedRequest> delayed = std::exchange(m_delayed, {});
  for (const DelayedRequest& d : delayed) {
    const HttpResponse response = m_handler ? m_handler(d.request) : HttpResponse{404, {}, {}};
    QTcpSocket* socket = d.socket;
    auto it = socket ? m_connections.find(socket) : m_connections.end();
    if (it == m_connections.end()) continue;  // the client gave up: done all the same
    it->delayed = false;
    it->lastActive = m_clock();
    if (response.hang) continue;
    const bool close = d.request.header("connection").toLower() == "close";
    writeResponse(socket, response, close);
    if (!close) onReadable(socket);
  }
}

void HttpServer::garbleAnswers(const QString& pathEnd, int count, const QByteArray& body,
                               const QVariantMap& params) {
  m_garble = {pathEnd, params, count};
  m_garbledBody = body;
}

int HttpServer::connectionsHeld() const {
  int held = 0;
  for (const Connection& connection : m_connections)
    held += connection.heldAnswer.has_value();
  return held;
}

int HttpServer::connectionsDelayed() const {
  int delayed = 0;
  for (const Connection& connection : m_connections)
    delayed += connection.delayed;
  return delayed;
}

void HttpServer::releaseHeldAnswers(int count) {
  QList<std::pair<quint64, QTcpSocket*>> held;
  for (auto it = m_connections.begin(); it != m_connections.end(); ++it)
    if (it->heldAnswer) held.append({it->heldOrder, it.key()});
  std::sort(held.begin(), held.end());
  if (count >= 0 && held.size() > count) held.resize(count);
  for (const auto& oldest : held) {
    QTcpSocket* socket = oldest.second;
    auto it = m_connections.find(socket);
    if (it == m_connections.end() || !it->heldAnswer) continue;
    const QByteArray answer = *std::exchange(it->heldAnswer, std::nullopt);
    it->lastActive = m_clock();
    socket->write(answer);
    if (it->closeAfterHeld) {
      socket->disconnectFromHost();
      continue;
    }
    // Requests that came meanwhile are served now.
    onReadable(socket);
  }
}

void HttpServer::onReadable(QTcpSocket* socket) {
  auto it = m_connections.find(socket);
  if (it == m_connections.end() || it->heldAnswer || it->delayed) return;
  if (m_dropNextRequest && it->buffer.isEmpty() && socket->bytesAvailable() > 0) {
    // Only the request for the path asked for (its request line is read
    // without taking it from the socket).
    const QByteArray head = socket->peek(kMaxHeaderBytes);
    const qsizetype lineEnd = head.indexOf("\r\n");
    if (lineEnd < 0 && head.size() < kMaxHeaderBytes) return;  // the line is still coming
    const QByteArray target = head.left(lineEnd).split(' ').value(1);
    const QByteArray path =
        target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
    if (m_dropPath.isEmpty() || path.endsWith(m_dropPath.toUtf8())) {
      dropConnection(socket, it);
      return;
    }
  }
  // Replies wait unread: leave the requests in the sockets (the client's
  // writes stall once the system's buffers are full) until it reads.
  auto backedUp = [socket] { return socket->bytesToWrite() > kMaxUnreadReplyBytes; };
  const qint64 now = m_clock();
  // More bytes are taken from the socket only when the buffer holds no whole
  // request: what a client sends ahead stays in its socket.
  auto takeMore = [&] {
    if (socket->bytesAvailable() <= 0) return false;
    it->lastActive = now;
    if (it->buffer.isEmpty()) it->requestStarted = now;
    it->buffer.append(socket->readAll());
    return true;
  };

  while (!backedUp()) {
    QByteArray& buffer = it->buffer;
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
      if (buffer.size() > kMaxHeaderBytes) {
        refuse(socket, *it, 413);
        return;
      }
      if (!takeMore()) return;
      continue;
    }
    HttpRequest request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> start = lines.first().trimmed().split(' ');
    if (start.size() < 3) {
      refuse(socket, *it, 400);
      return;
    }
    request.method = start.at(0);
    request.target = start.at(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const qsizetype colon = lines.at(i).indexOf(':');
      if (colon <= 0) continue;
      request.headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                             lines.at(i).mid(colon + 1).trimmed());
    }
    bool lengthOk = true;
    const QByteArray lengthText = request.header("content-length");
    const qsizetype length = lengthText.isEmpty() ? 0 : lengthText.toLongLong(&lengthOk);
    if (!lengthOk || length < 0 || length > kMaxBodyBytes) {
      refuse(socket, *it, 413);
      return;
    }
    if (buffer.size() < headerEnd + 4 + length) {
      // Wait for the rest of the body, in room taken from the common budget
      // once (and at once, so the buffer does not grow by doubling).
      if (it->bodyHeld == 0 && length > 0) {
        if (m_bufferedBodies + length > kMaxBufferedBodyBytes) {
          refuse(socket, *it, 503);
          return;
        }
        it->bodyHeld = length;
        m_bufferedBodies += length;
        buffer.reserve(headerEnd + 4 + length + kSocketReadBytes);
      }
      if (!takeMore()) return;
      continue;
    }
    request.body = buffer.mid(headerEnd + 4, length);
    request.bodySize = length;
    buffer.remove(0, headerEnd + 4 + length);
    releaseBody(*it);
    // A large body leaves a large allocation behind; give it back between requests.
    if (buffer.isEmpty())
      buffer = QByteArray();
    else if (buffer.capacity() > buffer.size() + 2 * kSocketReadBytes)
      buffer.squeeze();
    // The next request (pipelined) is timed from now.
    it->requestStarted = buffer.isEmpty() ? -1 : now;

    const qsizetype q = request.target.indexOf('?');
    const QByteArray rawPath = q < 0 ? request.target : request.target.left(q);
    request.query = q < 0 ? QByteArray() : request.target.mid(q + 1);
    request.path = QString::fromUtf8(QByteArray::fromPercentEncoding(rawPath));
    request.params = parseForm(request.query);
    if (request.header("content-type").startsWith("application/x-www-form-urlencoded")) {
      const QVariantMap body = parseForm(request.body);
      for (auto b = body.constBegin(); b != body.constEnd(); ++b)
        request.params.insert(b.key(), *b);
    }

    if (m_delayed.size() < kMaxConnections && m_delay.take(request)) {
      // Not handled yet: the connection waits for handleDelayedRequests().
      ++m_delayedRequests;
      it->delayed = true;
      it->lastActive = m_clock();
      m_delayed.append({socket, std::move(request)});
      return;
    }
    HttpResponse response = m_handler ? m_handler(request) : HttpResponse{404, {}, {}};
    if (response.hang) return;  // keep the connection open, never answer
    if (m_lose.take(request)) {
      // Done, and the answer lost: the connection goes before a byte of it.
      ++m_lostAnswers;
      it = m_connections.find(socket);
      if (it != m_connections.end()) abortConnection(socket, it);
      return;
    }
    if (m_garble.take(request)) {
      // Done, and what comes back in place of the answer says nothing of it.
      ++m_garbledAnswers;
      response = HttpResponse{200, "text/html;charset=UTF-8", m_garbledBody};
    }
    const bool close = request.header("connection").toLower() == "close";
    if (m_hold.take(request)) {
      // Done, and the answer kept back: nothing is written or read on this
      // connection until the answers are released.
      ++m_heldAnswers;
      it = m_connections.find(socket);
      if (it == m_connections.end()) return;
      it->heldAnswer = responseBytes(response, close);
      it->heldOrder = ++m_holdCount;
      it->closeAfterHeld = close;
      it->lastActive = m_clock();
      return;
    }
    writeResponse(socket, response, close);
    if (close) return;
    it = m_connections.find(socket);
    if (it == m_connections.end()) return;
    it->lastActive = m_clock();
  }
}
