#include "server/HttpServer.h"

#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace {

constexpr qsizetype kMaxHeaderBytes = 64 * 1024;
constexpr qsizetype kMaxBodyBytes = 4 * 1024 * 1024;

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
    default:
      return "Status";
  }
}

void writeResponse(QTcpSocket* socket, const HttpResponse& response, bool close) {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                   reasonPhrase(response.status) + "\r\n";
  if (!response.contentType.isEmpty()) out += "Content-Type: " + response.contentType + "\r\n";
  out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
  out += close ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
  out += "\r\n";
  out += response.body;
  socket->write(out);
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
    if (it.key()->bytesToWrite() > 0) it->lastActive = now;  // a reply still going out
    if (now - it->lastActive > m_idleTimeoutMs) idle.append(it.key());
  }
  // Nothing is waiting to be written, so each closes at once; its
  // disconnected() signal then forgets and deletes it.
  for (QTcpSocket* socket : idle)
    socket->disconnectFromHost();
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
    m_connections.insert(socket, Connection{{}, m_clock()});
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
      m_connections.remove(socket);
      socket->deleteLater();
    });
  }
}

void HttpServer::onReadable(QTcpSocket* socket) {
  auto it = m_connections.find(socket);
  if (it == m_connections.end()) return;
  it->lastActive = m_clock();
  it->buffer.append(socket->readAll());

  while (true) {
    QByteArray& buffer = it->buffer;
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
      if (buffer.size() > kMaxHeaderBytes) writeResponse(socket, {413, "text/plain", {}}, true);
      return;
    }
    HttpRequest request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> start = lines.first().trimmed().split(' ');
    if (start.size() < 3) {
      writeResponse(socket, {400, "text/plain", "bad request line"}, true);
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
      writeResponse(socket, {413, "text/plain", {}}, true);
      return;
    }
    if (buffer.size() < headerEnd + 4 + length) return;  // wait for the rest of the body
    request.body = buffer.mid(headerEnd + 4, length);
    request.bodySize = length;
    buffer.remove(0, headerEnd + 4 + length);
    // A large body leaves a large allocation behind; give it back between requests.
    if (buffer.isEmpty()) buffer = QByteArray();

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

    const HttpResponse response = m_handler ? m_handler(request) : HttpResponse{404, {}, {}};
    if (response.hang) return;  // keep the connection open, never answer
    const bool close = request.header("connection").toLower() == "close";
    writeResponse(socket, response, close);
    if (close) return;
    it = m_connections.find(socket);
    if (it == m_connections.end()) return;
    it->lastActive = m_clock();
  }
}
