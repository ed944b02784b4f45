// The card plugin's gateway calls and bank icons against peers that misbehave
// and on a disk others may read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <memory>
#include <vector>

#include <QTcpServer>
#include <optional>

#include "TestEnv.h"
#include "core/net/BaseAPI.h"
#include "core/net/RawPeer.h"
#include "payplugin/gateway/VXTask.h"
#include "payplugin/gateway/VXTaskManager.h"
#include "platform/AppPaths.h"
#include "platform/MainQueue.h"
#include "platform/NetworkActivity.h"
#include "server/SandboxServer.h"

namespace {

class GatewayFaults : public AppFilesTest {};

mode_t modeOf(const QString& path) {
  struct stat st;
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A gateway that reads a payment and closes the connection without a word
// may have carried it out: each task reaches it once and fails, never sent
// again on a new connection.
TEST_F(GatewayFaults, APaymentReachesAPeerThatClosesUnansweredOnce) {
  RawPeer peer([](int, const QByteArray&) { return RawPeer::Action::Drop; });
  VXGatewayContext context;
  context.address = peer.url("/gateway");
  context.partnerId = "20880000000000000001";
  context.signKey = "key";
  QList<VXTaskError> errors;
  std::vector<std::unique_ptr<VXTask>> tasks;
  for (int i = 0; i < 5; ++i)
    tasks.push_back(std::make_unique<VXTask>(
        VXForm{{"service", "mobilePay"}, {"tradeNo", QStringLiteral("T%1").arg(i)}},
        QStringLiteral("mobilePay%1").arg(i), QString(), 30, context,
        [&](const QVariantMap&, const QString&, const VXTaskError& e) { errors << e; }));
  MainQueue::main().advance(VXTask::kStartDelay);
  ASSERT_TRUE(sandboxWaitUntil([&] { return errors.size() == 5; }));
  // A resend, were there one, would be in flight until the peer dropped it too.
  ASSERT_TRUE(sandboxWaitUntil([] { return NetworkActivity::inFlight() == 0; }));
  EXPECT_EQ(peer.requests(), 5);
  EXPECT_EQ(errors.size(), 5);
  for (const VXTaskError& e : errors) {
    EXPECT_EQ(e.errorCode, -1);
    // No verdict, and nothing of Qt's own words for the user.
    EXPECT_TRUE(e.unanswered);
    EXPECT_EQ(e.errorInfo, BaseAPI::kNetworkFailureText);
  }
}

// A request that never reached a gateway (nothing listens there) is known not
// to have been carried out: a plain failure, in the app's network text.
TEST_F(GatewayFaults, ARequestNobodyTookIsAPlainFailure) {
  quint16 port = 0;
  {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    port = closed.serverPort();
  }
  VXGatewayContext context;
  context.address = QStringLiteral("http://127.0.0.1:%1/gateway").arg(port);
  context.partnerId = "20880000000000000001";
  context.signKey = "key";
  std::optional<VXTaskError> error;
  VXTask task(VXForm{{"service", "mobilePay"}, {"tradeNo", "T1"}}, "mobilePay", QString(), 30,
              context,
              [&](const QVariantMap&, const QString&, const VXTaskError& e) { error = e; });
  MainQueue::main().advance(VXTask::kStartDelay);
  ASSERT_TRUE(sandboxWaitUntil([&] { return error.has_value(); }));
  EXPECT_EQ(error->errorCode, -1);
  EXPECT_FALSE(error->unanswered);
  EXPECT_EQ(error->errorInfo, BaseAPI::kNetworkFailureText);
}

// Bank icons are the user's files like any other: an owner-only folder (also
// when an older version made it open) and owner-only files.
TEST_F(GatewayFaults, BankIconsAreCachedOwnerOnly) {
  SandboxServer server;
  ASSERT_TRUE(server.start(0));
  const QString folder = AppPaths::documents() + "/VXFile";
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
  const QString address = server.baseURL() + "/images/bank_abc.svg";
  QByteArray icon;
  VXTaskManager::defaultManager().createGetImage(address,
                                                 [&](const QByteArray& data) { icon = data; });
  ASSERT_TRUE(sandboxWaitUntil([&] { return !icon.isEmpty(); }));
  const QString path = VXTaskManager::iconCachePath(address);
  EXPECT_EQ(path.section('/', 0, -2), folder);
  EXPECT_EQ(modeOf(folder), 0700u);
  EXPECT_EQ(modeOf(path), 0600u);
  QFile cached(path);
  ASSERT_TRUE(cached.open(QIODevice::ReadOnly));
  EXPECT_EQ(cached.readAll(), icon);

  // An icon an older version wrote 0644 is shown from the cache and made
  // owner-only.
  const QString olderAddress = server.baseURL() + "/images/bank_older.png";
  const QString older = VXTaskManager::iconCachePath(olderAddress);
  {
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("older icon");
  }
  ASSERT_EQ(::chmod(QFile::encodeName(older).constData(), 0644), 0);
  QByteArray shown;
  VXTaskManager::defaultManager().createGetImage(olderAddress,
                                                 [&](const QByteArray& data) { shown = data; });
  EXPECT_EQ(shown, "older icon");
  EXPECT_EQ(modeOf(older), 0600u);
}

}  // namespace
