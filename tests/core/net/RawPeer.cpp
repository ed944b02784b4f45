/*
 * Implements the bare HTTP peer. Each accepted connection keeps its unread bytes in a "buffer"
 * property. onReadable cuts complete requests out of it by head and Content-Length and asks the
 * policy what to do with each. Sockets are children of the peer, which findChildren relies on to
 * count or close them, and each deletes itself once disconnected.
 */
#include "RawPeer.h"

#include <sys/socket.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

RawPeer::RawPeer(Policy policy, QObject* parent)
    : QObject(parent), m_server(new QTcpServer(this)), m_policy(std::move(policy)) {
  // Port 0 lets the system pick a free port, which url() reads back.
  m_server->listen(QHostAddress::LocalHost, 0);
  connect(m_server, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
      ++m_connections;
      // Reparented so the socket lives until it disconnects or the peer is destroyed.
      socket->setParent(this);
      socket->setProperty("buffer", QByteArray());
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

RawPeer::~RawPeer() {
  m_server->close();
}

QString RawPeer::url(const QString& path) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->serverPort()).arg(path);
}

void RawPeer::onReadable(QTcpSocket* socket) {
  // A stalled connection reads nothing more; its bytes stay unread in the socket.
  if (socket->property("stalled").toBool()) return;
  QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
  for (;;) {
    // Loops because one read may hold several requests or only part of one; an incomplete request
    // stays in the buffer for the next readyRead.
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) break;
    const QByteArray head = buffer.left(headEnd);
    qsizetype length = 0;
    for (const QByteArray& line : head.split('\n')) {
      // Matches the header name case-insensitively; 15 is the length of "content-length:". A
      // request without the header counts as bodyless.
      if (line.toLower().startsWith("content-length:"))
        length = line.mid(15).trimmed().toLongLong();
    }
    // With an 80-byte head and a length of 10, the request is complete only once 94 bytes are
    // buffered (80, plus 4 for the blank line, plus 10).
    if (buffer.size() < headEnd + 4 + length) break;
    buffer.remove(0, headEnd + 4 + length);
    // The request number counts stalled and dropped requests too.
    switch (m_policy(m_requests++, head)) {
      case Action::Answer:
        // Writes the answer in 16 KiB chunks, each prefixed by its size in hex: a 40000-byte
        // answer gives 16384, 16384 and 7232 bytes, then the zero-size end.
        if (chunked) {
          socket->write(
              "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
              "Transfer-Encoding: chunked\r\n\r\n");
          constexpr qsizetype kChunk = 16 * 1024;
          for (qsizetype at = 0; at < answer.size(); at += kChunk) {
            const QByteArray part = answer.mid(at, kChunk);
            socket->write(QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n");
          }
          socket->write("0\r\n\r\n");
          break;
        }
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(answer.size()) + "\r\n\r\n" + answer);
        break;
      case Action::HeadOnly:
        // Announces the full length but sends no body, so the client keeps waiting until
        // sendBody() supplies the announced bytes.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(answer.size()) + "\r\n\r\n");
        m_halfDone.append(socket);
        break;
      case Action::Stall:
        socket->setProperty("stalled", true);
        return;  // nothing more is read or answered on this connection
      case Action::Drop:
        // Any bytes still buffered are discarded with the connection.
        socket->disconnectFromHost();
        return;
    }
  }
  // Keeps the leftover partial request for the next read.
  socket->setProperty("buffer", buffer);
}

void RawPeer::sendBody(const QByteArray& part) {
  // Every socket answered with HeadOnly gets the same part.
  for (QTcpSocket* socket : std::as_const(m_halfDone))
    socket->write(part);
}

int RawPeer::openConnections() const {
  int open = 0;
  for (QTcpSocket* socket : findChildren<QTcpSocket*>())
    open += socket->state() == QAbstractSocket::ConnectedState ? 1 : 0;
  return open;
}

void RawPeer::closeConnections() {
  for (QTcpSocket* socket : findChildren<QTcpSocket*>()) {
    // Flushes pending output, then shuts down only the write side, so the client sees
    // end-of-stream while the socket stays connected until the client closes its side.
    socket->flush();
    ::shutdown(int(socket->socketDescriptor()), SHUT_WR);
  }
}
