#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpSocket>
#include <memory>
#include <vector>

#include "platform/KeptAliveConnections.h"
#include "server/SandboxServer.h"

namespace {

QByteArray postText(const QByteArray& path, const QByteArray& body) {
  return "POST " + path +
         " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
         "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
         QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

std::unique_ptr<QTcpSocket> connectTo(const SandboxServer& server) {
  auto socket = std::make_unique<QTcpSocket>();
  socket->connectToHost(QHostAddress::LocalHost, server.port());
  EXPECT_TRUE(socket->waitForConnected(5000));
  return socket;
}

// The record of received requests keeps the last ones, each with a bounded
// copy of its body and parameters, so a long run does not hoard them.
TEST(SandboxConnections, RecordKeepsTheLastRequestsWithBoundedBodies) {
  SandboxServer server;
  ASSERT_TRUE(server.start(0));
  const auto socket = connectTo(server);
  const int total = int(SandboxServer::kRecordedRequests) + 10;
  const QByteArray big = "big=" + QByteArray(200 * 1024, 'x');
  QByteArray all;
  for (int i = 0; i < total; ++i)
    all += postText("/record/" + QByteArray::number(i),
                    i == total - 2 ? big : "i=" + QByteArray::number(i));
  socket->write(all);  // pipelined on one connection, so they arrive in order
  const QString lastPath = QStringLiteral("/record/%1").arg(total - 1);
  ASSERT_TRUE(sandboxWaitUntil(
      [&] { return !server.received().isEmpty() && server.received().last().path == lastPath; }));

  const QList<HttpRequest>& kept = server.received();
  ASSERT_EQ(kept.size(), SandboxServer::kRecordedRequests);
  EXPECT_EQ(kept.first().path, "/record/10");
  const HttpRequest& cut = kept[kept.size() - 2];
  EXPECT_EQ(cut.bodySize, big.size());
  EXPECT_EQ(cut.body, big.left(SandboxServer::kRecordedBodyBytes));
  const QString param = cut.params.value("big").toString();
  EXPECT_LE(param.size(), SandboxServer::kRecordedBodyBytes);
  EXPECT_GT(param.size(), SandboxServer::kRecordedBodyBytes / 2);
  EXPECT_EQ(param, QString(param.size(), 'x'));
  const HttpRequest& whole = kept.last();
  EXPECT_EQ(whole.body, "i=" + QByteArray::number(total - 1));
  EXPECT_EQ(whole.bodySize, whole.body.size());
  EXPECT_EQ(whole.params.value("i").toString(), QString::number(total - 1));
}

// Connections without traffic for the idle timeout are closed, whether kept
// alive between requests or waiting for a reply that never comes; traffic
// starts the wait again. The server's clock is the test's.
TEST(SandboxConnections, IdleConnectionsAreClosed) {
  SandboxServer server;
  ASSERT_TRUE(server.start(0));
  HttpServer& http = server.http();
  EXPECT_EQ(http.idleTimeout(), 30000);
  qint64 now = 0;
  http.setClock([&now] { return now; });
  server.script("/hang", HttpResponse{200, "text/plain", {}, true});

  std::vector<std::unique_ptr<QTcpSocket>> clients;
  for (int i = 0; i < 3; ++i)
    clients.push_back(connectTo(server));
  ASSERT_TRUE(sandboxWaitUntil([&] { return http.connectionCount() == 3; }));
  clients[2]->write(postText("/hang", "a=1"));
  ASSERT_TRUE(sandboxWaitUntil([&] { return server.received().size() == 1; }));

  now = 20000;
  clients[0]->write(postText("/busy", "a=1"));
  ASSERT_TRUE(sandboxWaitUntil([&] { return clients[0]->bytesAvailable() > 0; }));

  auto closed = [&](int i) { return clients[i]->state() == QAbstractSocket::UnconnectedState; };
  now = 30000;  // exactly the timeout for the two quiet ones: not yet
  http.closeIdleConnections();
  EXPECT_EQ(http.connectionCount(), 3);

  now = 45000;
  http.closeIdleConnections();
  ASSERT_TRUE(sandboxWaitUntil([&] { return closed(1) && closed(2); }));
  EXPECT_FALSE(closed(0));
  EXPECT_EQ(http.connectionCount(), 1);

  http.setIdleTimeout(0);  // no timeout: nothing is closed
  now = 1000000;
  http.closeIdleConnections();
  EXPECT_EQ(http.connectionCount(), 1);

  http.setIdleTimeout(30000);
  http.closeIdleConnections();
  ASSERT_TRUE(sandboxWaitUntil([&] { return closed(0); }));
  EXPECT_EQ(http.connectionCount(), 0);
}

// A kept-alive connection whose next request has begun to arrive is not
// idle, even when the server has not read it yet (the server closing it now
// would drop a request the client already sent): it is answered.
TEST(SandboxConnections, AConnectionWhoseNextRequestArrivedIsNotIdle) {
  SandboxServer server;
  ASSERT_TRUE(server.start(0));
  HttpServer& http = server.http();
  qint64 now = 0;
  http.setClock([&now] { return now; });
  const auto client = connectTo(server);
  client->write(postText("/first", "a=1"));
  ASSERT_TRUE(sandboxWaitUntil([&] { return client->bytesAvailable() > 0; }));
  client->readAll();

  // The next request is on its way when the sweep comes, quiet as the
  // connection was: this thread has not turned, so the server has not read it.
  now = 45000;
  client->write(postText("/second", "a=2"));
  ASSERT_TRUE(client->flush());
  http.closeIdleConnections();
  EXPECT_EQ(http.connectionCount(), 1);
  ASSERT_TRUE(sandboxWaitUntil([&] { return client->bytesAvailable() > 0; }));
  EXPECT_EQ(server.received().last().path, "/second");
  EXPECT_EQ(client->state(), QAbstractSocket::ConnectedState);

  // Quiet again past the time-out: closed.
  now = 90000;
  http.closeIdleConnections();
  EXPECT_TRUE(
      sandboxWaitUntil([&] { return client->state() == QAbstractSocket::UnconnectedState; }));
}

// The sandbox keeps idle connections longer than the app does.
TEST(SandboxConnections, IdleTimeOutOutlastsTheAppsKeepAlive) {
  for (const int appKeeps : {0, KeptAliveConnections::kDefaultIdleSeconds, 30, 600}) {
    KeptAliveConnections::setIdleSeconds(appKeeps);
    SandboxServer server;
    ASSERT_TRUE(server.start(0));
    EXPECT_GT(server.http().idleTimeout(), qint64(appKeeps) * 1000) << appKeeps;
    EXPECT_GE(server.http().idleTimeout(), HttpServer::kDefaultIdleTimeoutMs);
  }
  KeptAliveConnections::setIdleSeconds(KeptAliveConnections::kDefaultIdleSeconds);
}

// A bare server that counts the requests it handled, all given one reply.
class CountingServer {
 public:
  explicit CountingServer(HttpResponse reply = {200, "text/plain", "ok"}) {
    http.setHandler([this, reply](const HttpRequest&) {
      ++handled;
      return reply;
    });
    EXPECT_TRUE(http.listen());
  }
  std::unique_ptr<QTcpSocket> connect() const {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, http.port());
    EXPECT_TRUE(socket->waitForConnected(5000));
    // The server, on this thread too, takes the connection from the system's
    // short queue of them.
    QCoreApplication::processEvents();
    return socket;
  }
  HttpServer http;
  int handled = 0;
};

// Idle sockets up to the cap lock nobody out: a client past the cap is
// served at once, and the connection quiet longest is closed to make room.
TEST(SandboxConnections, AClientPastTheCapClosesTheQuietestConnection) {
  CountingServer server;
  qint64 now = 0;
  server.http.setClock([&now] { return now; });
  std::vector<std::unique_ptr<QTcpSocket>> clients;
  for (int i = 0; i < HttpServer::kMaxConnections; ++i) {
    now = i;
    clients.push_back(server.connect());
  }
  ASSERT_TRUE(sandboxWaitUntil(
      [&] { return server.http.connectionCount() == HttpServer::kMaxConnections; }));
  // The first one talks last: the second is now the quietest.
  now = 1000;
  clients.front()->write(postText("/talk", "a=1"));
  ASSERT_TRUE(sandboxWaitUntil([&] { return clients.front()->bytesAvailable() > 0; }));

  auto closed = [&](int i) { return clients[i]->state() == QAbstractSocket::UnconnectedState; };
  std::vector<std::unique_ptr<QTcpSocket>> later;
  for (int round = 0; round < 3; ++round) {
    now = 2000 + round;
    later.push_back(server.connect());
    QTcpSocket* next = later.back().get();
    next->write(postText("/next", "a=1"));
    ASSERT_TRUE(sandboxWaitUntil([&] { return next->bytesAvailable() > 0; })) << round;
    EXPECT_TRUE(next->readAll().startsWith("HTTP/1.1 200 "));
    ASSERT_TRUE(sandboxWaitUntil([&] { return closed(1 + round); })) << round;
    EXPECT_EQ(server.http.connectionCount(), HttpServer::kMaxConnections);
  }
  EXPECT_FALSE(closed(0));
  for (int i = 4; i < HttpServer::kMaxConnections; ++i)
    EXPECT_FALSE(closed(i)) << i;
}

// Unfinished bodies share one budget: once it is taken, one more is refused
// with 503 before its body is read; a finished request gives its share back.
TEST(SandboxConnections, UnfinishedBodiesShareOneBudget) {
  CountingServer server;
  HttpServer& http = server.http;
  const qsizetype body = HttpServer::kMaxBodyBytes;
  const QByteArray whole = postText("/upload", "a=" + QByteArray(body - 2, 'x'));
  const QByteArray firstPart = whole.left(whole.size() - body / 2);
  const int fit = int(HttpServer::kMaxBufferedBodyBytes / body);
  std::vector<std::unique_ptr<QTcpSocket>> clients;
  for (int i = 0; i < fit; ++i) {
    clients.push_back(server.connect());
    clients.back()->write(firstPart);
    ASSERT_TRUE(sandboxWaitUntil([&] { return http.bufferedBodyBytes() == (i + 1) * body; }));
  }
  const auto refused = server.connect();
  refused->write(whole.left(whole.indexOf("\r\n\r\n") + 100));
  ASSERT_TRUE(sandboxWaitUntil([&] { return refused->bytesAvailable() > 0; }));
  EXPECT_TRUE(refused->readAll().startsWith("HTTP/1.1 503 "));
  EXPECT_EQ(http.bufferedBodyBytes(), HttpServer::kMaxBufferedBodyBytes);

  // One body finished: its share is free again.
  clients.front()->write(whole.mid(firstPart.size()));
  ASSERT_TRUE(sandboxWaitUntil([&] { return clients.front()->bytesAvailable() > 0; }));
  EXPECT_TRUE(clients.front()->readAll().startsWith("HTTP/1.1 200 "));
  EXPECT_EQ(server.handled, 1);
  EXPECT_EQ(http.bufferedBodyBytes(), HttpServer::kMaxBufferedBodyBytes - body);
  clients.clear();
  ASSERT_TRUE(sandboxWaitUntil([&] { return http.bufferedBodyBytes() == 0; }));
}

// A client that sends requests and does not read the replies: the server
// stops taking its requests once the replies waiting for it pass the limit
// (the requests it did not take wait in the sockets, not in the server), and
// takes the rest as the client reads.
TEST(SandboxConnections, UnreadRepliesStopTheReading) {
  const HttpResponse large{200, "text/plain", QByteArray(1024, 'r')};
  CountingServer server(large);
  const int total = 40000;  // 40 MB of replies
  const auto client = server.connect();
  client->setReadBufferSize(64 * 1024);  // Qt reads no further until the test does
  QByteArray requests;
  for (int i = 0; i < total; ++i)
    requests += postText("/large", "i=" + QByteArray::number(i));
  client->write(requests);
  // Until the server stops taking requests (however slowly a busy machine
  // fills the sockets' buffers first).
  int handled = -1;
  ASSERT_TRUE(sandboxWaitUntil(
      [&] {
        if (server.handled == handled) return true;
        handled = server.handled;
        sandboxWaitUntil([] { return false; }, 200);
        return false;
      },
      120000));
  EXPECT_LT(handled, total / 4);
  EXPECT_LE(server.http.unsentReplyBytes(),
            HttpServer::kMaxUnreadReplyBytes + large.body.size() + 1024);
  EXPECT_LE(server.http.heldRequestBytes(), 2 * 64 * 1024);

  // The client reads: every request is answered. A busy machine may take
  // minutes over the 40 MB; the answers only have to keep coming.
  qint64 read = 0;
  const auto allAnswered = [&] {
    read += client->readAll().size();
    return server.handled == total && client->bytesAvailable() == 0 &&
           read > qint64(total) * large.body.size();
  };
  for (qint64 before = -1; !allAnswered();) {
    ASSERT_NE(read, before) << "nothing answered for 10 s, " << server.handled << " of " << total
                            << " requests taken";
    before = read;
    sandboxWaitUntil(allAnswered, 10000);
  }
}

// A request is timed from its first byte: a client that sends a byte now and
// then cannot keep its connection open past the timeout.
TEST(SandboxConnections, ARequestIsTimedFromItsFirstByte) {
  CountingServer server;
  HttpServer& http = server.http;
  qint64 now = 0;
  http.setClock([&now] { return now; });
  const auto slow = server.connect();
  const auto quick = server.connect();
  ASSERT_TRUE(sandboxWaitUntil([&] { return http.connectionCount() == 2; }));
  const QByteArray request = postText("/slow", "a=1");
  int sent = 0;
  auto trickle = [&] {
    slow->write(request.mid(sent++, 1));
    // The server has taken the byte (at this time on its clock).
    EXPECT_TRUE(sandboxWaitUntil([&] { return http.heldRequestBytes() == sent; }));
  };
  for (now = 0; now <= 30000; now += 10000) {
    trickle();
    quick->write(postText("/quick", "a=1"));
    ASSERT_TRUE(sandboxWaitUntil([&] { return quick->bytesAvailable() > 0; }));
    quick->readAll();
    http.closeIdleConnections();
  }
  EXPECT_EQ(http.connectionCount(), 2);  // 30 s since the first byte: not yet
  now = 40000;
  trickle();
  http.closeIdleConnections();
  ASSERT_TRUE(sandboxWaitUntil([&] { return slow->state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_EQ(http.connectionCount(), 1);  // the quick one: each request whole in no time
  EXPECT_EQ(server.handled, 4);
}

// A held answer: the request is handled (what it asks for is done) and
// nothing is written on its connection, nor later requests read there, while
// other connections are served; a release writes what was held, in order. A
// client that gives up frees its connection.
TEST(SandboxConnections, HeldAnswersAreDoneAndNotWrittenUntilReleased) {
  CountingServer server;
  HttpServer& http = server.http;
  http.holdAnswers("/pay", 1, {{"service", "confirm"}});
  const auto held = server.connect();
  const auto other = server.connect();
  const auto gives = server.connect();

  held->write(postText("/pay", "service=status") + postText("/pay", "service=confirm") +
              postText("/pay", "service=after"));
  // The first is answered; the second is handled and held; the third waits.
  ASSERT_TRUE(sandboxWaitUntil([&] { return server.handled == 2; }));
  other->write(postText("/pay", "service=confirm"));  // the count is used up
  ASSERT_TRUE(sandboxWaitUntil([&] { return other->bytesAvailable() > 0; }));
  EXPECT_EQ(server.handled, 3);
  EXPECT_EQ(http.heldAnswers(), 1);
  EXPECT_EQ(http.connectionsHeld(), 1);
  const QByteArray first = held->readAll();
  EXPECT_EQ(first.count("HTTP/1.1 200"), 1);  // only the status query's

  http.holdAnswers("/pay", -1);
  gives->write(postText("/pay", "a=1"));
  ASSERT_TRUE(sandboxWaitUntil([&] { return http.connectionsHeld() == 2; }));
  gives->abort();
  ASSERT_TRUE(sandboxWaitUntil([&] { return http.connectionsHeld() == 1; }));
  EXPECT_EQ(server.handled, 4);

  http.holdAnswers({}, 0);
  http.releaseHeldAnswers();
  QByteArray rest;
  ASSERT_TRUE(sandboxWaitUntil([&] {
    rest += held->readAll();
    return rest.count("HTTP/1.1 200") == 2;
  }));
  EXPECT_EQ(server.handled, 5);  // the one that waited behind the held answer
  EXPECT_EQ(http.connectionsHeld(), 0);
  EXPECT_EQ(http.heldAnswers(), 2);
}

// Answers held on several connections are released oldest first, as many
// at a time as asked: a server answering each request late by the same time.
TEST(SandboxConnections, HeldAnswersAreReleasedOldestFirst) {
  CountingServer server;
  HttpServer& http = server.http;
  http.holdAnswers("/pay", -1);
  std::vector<std::unique_ptr<QTcpSocket>> clients;
  for (int i = 0; i < 3; ++i) {
    clients.push_back(server.connect());
    clients.back()->write(postText("/pay", "a=1"));
    ASSERT_TRUE(sandboxWaitUntil([&] { return http.connectionsHeld() == i + 1; }));
  }
  for (int released = 1; released <= 3; ++released) {
    http.releaseHeldAnswers(1);
    ASSERT_TRUE(sandboxWaitUntil([&] { return clients.at(released - 1)->bytesAvailable() > 0; }));
    EXPECT_EQ(http.connectionsHeld(), 3 - released);
    for (int i = released; i < 3; ++i)
      EXPECT_EQ(clients.at(i)->bytesAvailable(), 0) << i;
  }
}

}  // namespace
