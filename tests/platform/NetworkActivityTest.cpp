#include "platform/NetworkActivity.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpServer>
#include <QTcpSocket>

#include "platform/BoundedReply.h"

namespace {

bool turnUntil(const std::function<bool()>& done) {
  QDeadlineTimer deadline(10000);
  while (!done() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
  return done();
}

}  // namespace

// A request that gets no answer is counted and named by its method and path
// (never its query) until it is given up; a hold by what it said it was for.
TEST(NetworkActivityTest, NamesWhatIsInFlightUntilItEnds) {
  QTcpServer silent;  // takes the connection, never answers
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  QNetworkAccessManager network;
  const int before = NetworkActivity::inFlight();

  QNetworkRequest request(
      QUrl(QStringLiteral("http://127.0.0.1:%1/user/info?token=secret").arg(silent.serverPort())));
  QNetworkReply* reply = network.get(request);
  BoundedReply::read(reply, 1024, &network, [](const BoundedReply::Result&) {});
  auto hold = NetworkActivity::hold("picture download /a.png");
  EXPECT_EQ(NetworkActivity::inFlight(), before + 2);
  EXPECT_TRUE(NetworkActivity::describe().contains("GET /user/info"));
  EXPECT_TRUE(NetworkActivity::describe().contains("picture download /a.png"));
  EXPECT_FALSE(NetworkActivity::describe().join(' ').contains("secret"));
  ASSERT_TRUE(turnUntil([&] { return silent.hasPendingConnections(); }));

  hold.reset();
  EXPECT_FALSE(NetworkActivity::describe().contains("picture download /a.png"));
  BoundedReply::cancel(reply);
  ASSERT_TRUE(turnUntil([&] { return NetworkActivity::inFlight() == before; }));
  EXPECT_FALSE(NetworkActivity::describe().contains("GET /user/info"));
}
