// Many requests at once against a peer that answers some, drops some (closes
// without an answer), stalls some (never answers) and resets some: every
// completion block runs exactly once, failures carry the network text (and
// say Unanswered for a request the peer read), and no reply object is left
// behind.

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <vector>

#include "core/net/BaseAPI.h"
#include "platform/MainQueue.h"

namespace {

enum class Fault { Answer, Drop, Stall, Reset };

Fault faultFor(int index) {
  return static_cast<Fault>(index % 4);
}

// A local HTTP peer that treats request "i" (query or form body) by faultFor(i).
class FaultyPeer : public QObject {
 public:
  FaultyPeer() {
    QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
    m_server.listen(QHostAddress::LocalHost);
  }
  QString url() const { return QStringLiteral("http://127.0.0.1:%1/r").arg(m_server.serverPort()); }
  int arrivals() const { return m_arrivals; }
  // Whether request "i" reached the peer whole.
  bool arrived(int index) const { return m_arrived.contains(index); }

 private:
  void read(QTcpSocket* socket) {
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) return;
    const QByteArray head = buffer.left(end);
    qsizetype length = 0;
    for (const QByteArray& line : head.split('\n'))
      if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toInt();
    if (buffer.size() < end + 4 + length) return;
    const QByteArray body = buffer.mid(end + 4, length);
    buffer.remove(0, end + 4 + length);
    const QByteArray target = head.split(' ').value(1);
    const QByteArray query = target.contains('?') ? target.mid(target.indexOf('?') + 1) : body;
    const int index = QUrlQuery(QString::fromLatin1(query)).queryItemValue("i").toInt();
    ++m_arrivals;
    m_arrived.insert(index);
    switch (faultFor(index)) {
      case Fault::Answer: {
        const QByteArray json = R"({"status":"0","i":)" + QByteArray::number(index) + '}';
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(json.size()) + "\r\n\r\n" + json);
        break;
      }
      case Fault::Drop:
        m_buffers.remove(socket);
        socket->disconnectFromHost();
        break;
      case Fault::Stall:
        break;
      case Fault::Reset: {
        // Linger 0: close() sends a reset instead of an orderly end.
        const linger reset{1, 0};
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        m_buffers.remove(socket);
        socket->abort();
        break;
      }
    }
  }

  QTcpServer m_server;
  QHash<QTcpSocket*, QByteArray> m_buffers;
  int m_arrivals = 0;
  QSet<int> m_arrived;
};

struct Completion {
  int calls = 0;
  bool ok = false;
  ResultStatus status = ResultStatus::Failed;
  QString msg;
  std::optional<QVariantMap> json;
};

TEST(ExactlyOnceUnderFaults, EveryCompletionRunsOnceAndNothingIsLeftBehind) {
  FaultyPeer peer;
  auto* manager = new QNetworkAccessManager;
  BaseAPI& api = BaseAPI::sharedAPI();
  api.setManager(manager);
  // Stalled requests fail once the peer has been silent this long.
  api.setTransferTimeout(800);

  constexpr int kRequests = 48;
  std::vector<Completion> completions(kRequests);
  for (int i = 0; i < kRequests; ++i) {
    APIResultBlock block = [&completions, i](const std::optional<QVariantMap>& json,
                                             const QString& msg, ResultStatus ok) {
      Completion& c = completions[size_t(i)];
      ++c.calls;
      c.ok = ok;
      c.status = ok;
      c.msg = msg;
      c.json = json;
    };
    // Both verbs for every kind of fault.
    if ((i / 4) % 2 == 0)
      api.post(peer.url(), {{"i", i}}, std::move(block));
    else
      api.get(peer.url(), {{"i", i}}, std::move(block));
  }

  auto done = [&completions] {
    for (const Completion& c : completions)
      if (c.calls == 0) return false;
    return true;
  };
  // The network runs on its own time; the main queue's clock (which times
  // requests where the layer uses it) is moved on with it.
  QDeadlineTimer deadline(60000);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    MainQueue::main().advance(0.02);
  }
  ASSERT_TRUE(done()) << "some requests never completed";
  // A second call would come soon after the first: give it the chance.
  for (int turn = 0; turn < 20; ++turn) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    MainQueue::main().advance(0.02);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  for (int i = 0; i < kRequests; ++i) {
    const Completion& c = completions[size_t(i)];
    EXPECT_EQ(c.calls, 1) << "request " << i;
    if (c.ok) {
      EXPECT_EQ(faultFor(i), Fault::Answer) << "request " << i << " succeeded unanswered";
      ASSERT_TRUE(c.json) << i;
      EXPECT_EQ(c.json->value("i").toInt(), i);
    } else {
      EXPECT_FALSE(c.json) << i;
      EXPECT_EQ(c.msg, BaseAPI::kNetworkFailureText) << "request " << i;
      // One the peer read whole may have been acted on: never a plain
      // failure. (One that never reached it may still read as Unanswered:
      // the app cannot always tell.)
      EXPECT_TRUE(!peer.arrived(i) || c.status.is(ResultStatus::Unanswered)) << "request " << i;
    }
  }
  EXPECT_TRUE(manager->findChildren<QNetworkReply*>().isEmpty()) << "replies left behind";

  api.setTransferTimeout(BaseAPI::kDefaultTransferTimeoutMs);
  api.setManager(nullptr);
}

}  // namespace
