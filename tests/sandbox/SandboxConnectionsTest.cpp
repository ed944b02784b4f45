#include <gtest/gtest.h>

#include <QTcpSocket>
#include <memory>
#include <vector>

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

}  // namespace
