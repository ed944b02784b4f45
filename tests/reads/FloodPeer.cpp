/*
 * Serves the flood from a thread of its own. The constructor moves a QTcpServer onto m_thread, has
 * it listen on a free localhost port, and waits until the port is known. Each accepted socket gets
 * a Connection, which reads requests and answers each one after a short delay. pump then feeds the
 * body in pieces whenever the socket's write queue falls below kQueued, and each bytesWritten
 * signal calls it again. The counters in State are atomic and shared with FloodPeer, so the test
 * thread can read them while this thread writes.
 */
#include "FloodPeer.h"

#include <QHostAddress>
#include <QPointer>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

constexpr qint64 kPiece = 64 * 1024;
// pump writes only while less than this is waiting, so the peer holds at most this much plus one
// framed piece, whatever bodyBytes is.
constexpr qint64 kQueued = 256 * 1024;  // most the socket is given ahead of the wire
constexpr int kAnswerDelayMs = 20;

// One block of 'x' serves every filler piece of every connection.
const QByteArray& filler() {
  static const QByteArray block(kPiece, 'x');
  return block;
}

// One connection: reads requests, answers each with the flood.
class Connection : public QObject {
 public:
  Connection(QTcpSocket* socket, const FloodPeer::Reply& reply,
             std::shared_ptr<FloodPeer::State> state)
      : m_socket(socket), m_reply(reply), m_state(std::move(state)) {
    // Parented so that deleteLater on the connection frees the socket too.
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, [this] { readRequests(); });
    // The system took bytes: they count as sent, and pump tops the queue back up, so the client's
    // pace sets the peer's.
    connect(socket, &QTcpSocket::bytesWritten, this, [this](qint64 bytes) {
      m_state->sent += bytes;
      pump();
    });
    // A close while m_answering is still set means the client left before the reply was fully
    // written. HangUp clears the flag before it closes, so its own close does not count.
    connect(socket, &QTcpSocket::disconnected, this, [this] {
      if (m_answering) ++m_state->cutShort;
      deleteLater();
    });
  }

 private:
  void readRequests() {
    m_in += m_socket->readAll();
    // A request that arrives during a reply stays in m_in; pump calls back here once that reply
    // ends.
    while (!m_answering) {
      const qsizetype end = m_in.indexOf("\r\n\r\n");
      if (end < 0) return;
      qsizetype length = 0;
      // Header names are matched case-insensitively, and mid(15) skips the 15 characters of
      // "content-length:". With no such header the length is 0.
      for (const QByteArray& line : m_in.left(end).split('\n'))
        if (line.toLower().startsWith("content-length:"))
          length = line.mid(15).trimmed().toLongLong();
      // Waits for the blank line (end + 4) and the whole request body before the request counts.
      if (m_in.size() < end + 4 + length) return;
      m_in.remove(0, end + 4 + length);
      ++m_state->requests;
      // As a server across a network does: the reply's first byte comes a
      // moment after the request, never within the same microsecond.
      m_answering = true;
      QTimer::singleShot(kAnswerDelayMs, this, [this] { answer(); });
    }
  }

  void answer() {
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: " + m_reply.contentType + "\r\n";
    switch (m_reply.framing) {
      case FloodPeer::Framing::Length:
        head += "Content-Length: " + QByteArray::number(m_reply.bodyBytes) + "\r\n";
        break;
      case FloodPeer::Framing::Chunked:
        head += "Transfer-Encoding: chunked\r\n";
        break;
      case FloodPeer::Framing::HangUp:
        head += "Connection: close\r\n";
        break;
    }
    // The extra CRLF ends the headers.
    m_socket->write(head + "\r\n");
    m_at = 0;
    m_started = true;
    pump();
  }

  // The next piece of the body: head, filler, tail.
  QByteArray piece() const {
    // Example: with a 10-byte head, a 2-byte tail and a 100-byte body, m_at 0 gives the 10 head
    // bytes, m_at 10 gives min(65536, 98 - 10) = 88 filler bytes, and m_at 98 gives the tail.
    const qint64 total = m_reply.bodyBytes;
    const qint64 headSize = m_reply.head.size();
    const qint64 tailFrom = total - m_reply.tail.size();
    if (m_at < headSize) return m_reply.head.mid(m_at, kPiece);
    if (m_at < tailFrom) return filler().left(std::min(kPiece, tailFrom - m_at));
    return m_reply.tail.mid(m_at - tailFrom, kPiece);
  }

  void pump() {
    if (!m_started) return;
    while (m_at < m_reply.bodyBytes && m_socket->bytesToWrite() < kQueued) {
      const QByteArray part = piece();
      if (m_reply.framing == FloodPeer::Framing::Chunked)
        m_socket->write(QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n");
      else
        m_socket->write(part);
      m_at += part.size();
    }
    if (m_at < m_reply.bodyBytes) return;
    // The terminating zero-length chunk is written once only, even if pump runs again while the
    // queue drains.
    if (m_reply.framing == FloodPeer::Framing::Chunked && !m_endSent) {
      m_socket->write("0\r\n\r\n");
      m_endSent = true;
    }
    // The reply counts as done only after the socket's queue is empty; a later bytesWritten comes
    // back here to finish.
    if (m_socket->bytesToWrite() > 0) return;
    m_answering = false;
    m_started = false;
    m_endSent = false;
    // With no length sent, closing the connection is what ends the body.
    if (m_reply.framing == FloodPeer::Framing::HangUp) {
      m_socket->disconnectFromHost();
      return;
    }
    readRequests();
  }

  QTcpSocket* m_socket;
  FloodPeer::Reply m_reply;
  std::shared_ptr<FloodPeer::State> m_state;
  QByteArray m_in;
  bool m_answering = false;  // a request read, its reply not all written
  bool m_started = false;    // its reply being written
  bool m_endSent = false;
  qint64 m_at = 0;
};

}  // namespace

FloodPeer::FloodPeer(const Reply& reply) {
  QSemaphore ready;
  auto* server = new QTcpServer;
  server->moveToThread(&m_thread);
  QObject::connect(&m_thread, &QThread::finished, server, &QObject::deleteLater);
  m_thread.start();
  // Runs on m_thread because the server lives there. The semaphore holds the constructor until
  // m_port is set, which also keeps &ready alive for as long as the lambda uses it.
  QMetaObject::invokeMethod(server, [this, server, reply, &ready] {
    server->listen(QHostAddress::LocalHost, 0);
    m_port = server->serverPort();
    QObject::connect(server, &QTcpServer::newConnection, server, [server, reply, this] {
      while (QTcpSocket* socket = server->nextPendingConnection())
        (new Connection(socket, reply, m_state))->setParent(server);
    });
    ready.release();
  });
  ready.acquire();
}

// Quitting emits finished, which deletes the server and the connections parented to it.
FloodPeer::~FloodPeer() {
  m_thread.quit();
  m_thread.wait();
}

QString FloodPeer::url(const QString& path) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}
