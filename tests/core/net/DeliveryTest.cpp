#include <gtest/gtest.h>

#include <vector>

#include "NetTestSupport.h"
#include "RawPeer.h"
#include "TestEnv.h"
#include "core/net/EndpointDelivery.h"
#include "core/net/ServerSettings.h"
#include "platform/KeptAliveConnections.h"
#include "platform/NetworkActivity.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QSettings>
#include <QTcpServer>
namespace {

class RequestDelivery : public AppFilesTest {
 protected:
  void TearDown() override {
    BaseAPI::sharedAPI().setTransferTimeout(BaseAPI::kDefaultTransferTimeoutMs);
    BaseAPI::sharedAPI().setReplySizeLimit(BaseAPI::kDefaultReplySizeLimit);
    AppFilesTest::TearDown();
  }
};

}  // namespace

// A server that read the request and hung up may have acted on it: the
// request must not reach it a second time.
TEST_F(RequestDelivery, ARequestDroppedUnansweredIsNotSentAgain) {
  for (const QByteArray verb : {"POST", "GET"}) {
    RawPeer peer([](int, const QByteArray&) { return RawPeer::Action::Drop; });
    Outcome out;
    const QString url = peer.url("/wlp/moprize_618/buyPrize.do");
    if (verb == "POST")
      BaseAPI::sharedAPI().post(url, {{"token", "abc"}}, out.block());
    else
      BaseAPI::sharedAPI().get(url, {{"token", "abc"}}, out.block());
    ASSERT_TRUE(out.wait()) << verb.constData();
    // A resend, were there one, would be in flight until the peer dropped it too.
    ASSERT_TRUE(sandboxWaitUntil([] {
      MainQueue::main().drain();
      return NetworkActivity::inFlight() == 0;
    })) << verb.constData();
    EXPECT_EQ(peer.requests(), 1) << verb.constData();
    EXPECT_EQ(out.calls, 1) << verb.constData();
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.msg, BaseAPI::kNetworkFailureText);
  }
}

// How a request that got no readable answer ends, for the screens whose
// requests take money, a chance or a prize: Unanswered once it went out (the
// server may have carried it out), Failed when it never reached a server.
TEST_F(RequestDelivery, ARequestWithoutAnAnswerSaysWhetherItWentOut) {
  using Action = RawPeer::Action;
  const QString network = BaseAPI::kNetworkFailureText;
  const struct Case {
    const char* name;
    Action action;
    QByteArray answer;
    Delivery delivery;
    ResultStatus::Kind status;
    QString msg;
  } cases[] = {
      {"answered", Action::Answer, R"({"status":"1","msg":"no"})", Delivery::Once, ResultStatus::Ok,
       "no"},
      {"closed once read", Action::Drop, {}, Delivery::Once, ResultStatus::Unanswered, network},
      {"a read closed on each try",
       Action::Drop,
       {},
       Delivery::AgainIfUnanswered,
       ResultStatus::Unanswered,
       network},
      {"silent past the time-out",
       Action::Stall,
       {},
       Delivery::Once,
       ResultStatus::Unanswered,
       network},
      {"answered with no dictionary", Action::Answer, "[1]", Delivery::Once,
       ResultStatus::Unanswered, BaseAPI::kDataFailureText},
      {"answered with no JSON", Action::Answer, "<html>", Delivery::Once, ResultStatus::Unanswered,
       network},
  };
  BaseAPI::sharedAPI().setTransferTimeout(300);
  for (const Case& c : cases) {
    RawPeer peer([&c](int, const QByteArray&) { return c.action; });
    peer.answer = c.answer;
    Outcome out;
    BaseAPI::sharedAPI().post(peer.url("/wlp/modeal_618/buyPrize.do"), {{"token", "abc"}},
                              out.block(), c.delivery);
    if (c.action == Action::Stall) {
      ASSERT_TRUE(sandboxWaitUntil([&] { return peer.requests() == 1; })) << c.name;
      MainQueue::main().advance(0.3);
    }
    ASSERT_TRUE(out.wait()) << c.name;
    EXPECT_EQ(out.status.kind(), c.status) << c.name;
    EXPECT_EQ(out.msg, c.msg) << c.name;
  }

  // Never sent: a refused connection (a port nobody listens on), an address
  // that is no URL.
  // The port stays refused while test binaries run side by side: no other
  // process's sandbox can listen there (a listener asks for the address's
  // reuse, as the sandbox's does).
  const quint16 unused = TestEnv::unusedLocalPort();
  ASSERT_NE(unused, 0);
  QTcpServer other;
  EXPECT_FALSE(other.listen(QHostAddress::LocalHost, unused));
  for (const QString& url :
       {QStringLiteral("http://127.0.0.1:%1/wlp/modeal_618/buyPrize.do").arg(unused),
        QStringLiteral("no address")}) {
    Outcome out;
    BaseAPI::sharedAPI().post(url, {{"token", "abc"}}, out.block());
    ASSERT_TRUE(out.wait()) << url.toStdString();
    EXPECT_TRUE(out.status.is(ResultStatus::Failed)) << url.toStdString();
    EXPECT_EQ(out.msg, network);
  }
}

// A read is safe to send twice: dropped unanswered, it goes out again on a
// new connection and gets its answer, once.
TEST_F(RequestDelivery, AReadDroppedUnansweredIsSentAgainAndAnswered) {
  for (const QByteArray verb : {"POST", "GET"}) {
    RawPeer peer([](int index, const QByteArray&) {
      return index == 0 ? RawPeer::Action::Drop : RawPeer::Action::Answer;
    });
    Outcome out;
    const QString url = peer.url("/wlp/moprize_618/queryAdvDetail.do");
    if (verb == "POST")
      BaseAPI::sharedAPI().post(url, {{"token", "abc"}}, out.block(), Delivery::AgainIfUnanswered);
    else
      BaseAPI::sharedAPI().get(url, {{"token", "abc"}}, out.block(), Delivery::AgainIfUnanswered);
    ASSERT_TRUE(out.wait()) << verb.constData();
    EXPECT_TRUE(out.ok) << verb.constData() << " " << out.msg.toStdString();
    EXPECT_EQ(out.msg, "ok");
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(peer.requests(), 2) << verb.constData();
    EXPECT_EQ(peer.connections(), 2) << verb.constData();
  }
}

// The app keeps an idle connection for the keep-alive setting's time, then
// opens a new one: with 0, every request has a connection of its own.
TEST_F(RequestDelivery, IdleConnectionsAreKeptForTheKeepAliveSetting) {
  KeptAliveConnections::setIdleSeconds(0);
  RawPeer peer([](int, const QByteArray&) { return RawPeer::Action::Answer; });
  for (int i = 0; i < 3; ++i) {
    Outcome out;
    BaseAPI::sharedAPI().post(peer.url("/a.do"), {{"i", i}}, out.block());
    ASSERT_TRUE(out.wait());
    EXPECT_TRUE(out.ok);
    // Qt drops the connection on its next turn once its request ended.
    sandboxWaitUntil([&] { return peer.openConnections() == 0; });
  }
  KeptAliveConnections::setIdleSeconds(KeptAliveConnections::kDefaultIdleSeconds);
  EXPECT_EQ(peer.requests(), 3);
  EXPECT_EQ(peer.connections(), 3);
}

// Every endpoint of the settings file, and the plain ones, is either a read
// (sent again when its connection is found closed) or goes out at most once.
TEST(EndpointDeliveryLists, EveryEndpointIsAReadOrAWrite) {
  QSettings ini(ServerSettings::sampleFile(), QSettings::IniFormat);
  QSet<QString> table{"orders/createOrder.do", "orders/releasePrice.do", "orders/give.do"};
  for (const QString& group : ini.childGroups()) {
    if (group == "server" || ServerSettings::isPlainGroup(group)) continue;
    ini.beginGroup(group);
    for (const QString& name : ini.childKeys())
      table.insert(group + '/' + name);
    ini.endGroup();
  }
  ASSERT_GT(table.size(), 90);
  const QStringList& reads = EndpointDelivery::reads();
  const QStringList& writes = EndpointDelivery::writes();
  for (const QString& endpoint : table)
    EXPECT_EQ(reads.count(endpoint) + writes.count(endpoint), 1) << endpoint.toStdString();
  for (const QString& listed : reads + writes)
    EXPECT_TRUE(table.contains(listed)) << listed.toStdString() << " is no endpoint";
  // The ones that take a chance, money or a prize never go out twice.
  for (const char* write : {"home/getShakeData.do", "deal/buyPrize.do", "prizes/moneyBuyPrize.do",
                            "rooms/shakeAndGoRoom.do", "prizes/exchangeForExpress.do",
                            "orders/give.do", "prizes/sellPrize.do", "orders/releasePrice.do",
                            "orders/createOrder.do", "deal/createShopPrizeOrder.do"})
    EXPECT_EQ(
        EndpointDelivery::of(QString(write).section('/', 0, 0), QString(write).section('/', 1)),
        Delivery::Once)
        << write;
  EXPECT_EQ(EndpointDelivery::of("home", "queryAdvDetail.do"), Delivery::AgainIfUnanswered);
  EXPECT_EQ(EndpointDelivery::of("home", "noSuchThing.do"), Delivery::Once);
}

// Requests one after another go out on the connection kept alive, not one
// each. (Qt's network thread may not have freed a connection yet when the next
// request follows its answer at once: a second one may open then, never more.)
TEST_F(RequestDelivery, KeepAliveConnectionsStillCarryManyRequests) {
  RawPeer peer([](int, const QByteArray&) { return RawPeer::Action::Answer; });
  constexpr int kRequests = 10;
  for (int i = 0; i < kRequests; ++i) {
    Outcome out;
    BaseAPI::sharedAPI().post(peer.url("/a.do"), {{"i", i}}, out.block());
    ASSERT_TRUE(out.wait());
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.msg, "ok");
  }
  EXPECT_EQ(peer.requests(), kRequests);
  EXPECT_LE(peer.connections(), 2);
}

// A server closes keep-alive connections that stay idle; the next request
// goes out on a new connection instead of failing on the closed one.
TEST_F(RequestDelivery, ARequestAfterTheServerClosedAnIdleConnectionGoesThrough) {
  RawPeer peer([](int, const QByteArray&) { return RawPeer::Action::Answer; });
  Outcome first;
  BaseAPI::sharedAPI().post(peer.url("/a.do"), {}, first.block());
  ASSERT_TRUE(first.wait());
  ASSERT_TRUE(first.ok);
  // Once the app has seen it closed (and closed its side).
  peer.closeConnections();
  ASSERT_TRUE(sandboxWaitUntil([&] { return peer.openConnections() == 0; }));
  Outcome second;
  BaseAPI::sharedAPI().post(peer.url("/b.do"), {}, second.block());
  ASSERT_TRUE(second.wait());
  EXPECT_TRUE(second.ok) << second.msg.toStdString();
  EXPECT_EQ(peer.requests(), 2);
  EXPECT_EQ(peer.connections(), 2);
}

// Qt keeps at most six connections to a host and queues the rest. Requests
// queued behind six stalled ones are answered once the stalled ones time out;
// their waiting in the queue does not count against them.
TEST_F(RequestDelivery, QueuedRequestsAreTimedFromWhenTheyGoOut) {
  constexpr int kStalled = 6;
  constexpr int kQueued = 60;
  RawPeer peer([](int index, const QByteArray&) {
    return index < kStalled ? RawPeer::Action::Stall : RawPeer::Action::Answer;
  });
  BaseAPI::sharedAPI().setTransferTimeout(300);
  std::vector<Outcome> outcomes(kStalled + kQueued);
  for (Outcome& out : outcomes)
    BaseAPI::sharedAPI().post(peer.url("/queued.do"), {}, out.block());

  // Six requests are out (and timed); the others wait in Qt's queue, untimed.
  ASSERT_TRUE(sandboxWaitUntil([&] {
    return peer.requests() == kStalled && MainQueue::main().pendingCount() == kStalled;
  })) << peer.requests()
      << " " << MainQueue::main().pendingCount();
  sandboxWaitUntil([] { return false; }, 50);
  EXPECT_EQ(peer.requests(), kStalled);
  EXPECT_EQ(MainQueue::main().pendingCount(), kStalled);

  MainQueue::main().advance(0.3);
  ASSERT_TRUE(sandboxWaitUntil([&] {
    MainQueue::main().drain();
    for (const Outcome& out : outcomes)
      if (out.calls == 0) return false;
    return true;
  }));
  int succeeded = 0;
  for (int i = 0; i < int(outcomes.size()); ++i) {
    EXPECT_EQ(outcomes[i].calls, 1) << i;
    if (i < kStalled) {
      EXPECT_FALSE(outcomes[i].ok) << i;
      EXPECT_EQ(outcomes[i].msg, BaseAPI::kNetworkFailureText) << i;
    }
    succeeded += outcomes[i].ok ? 1 : 0;
  }
  EXPECT_EQ(succeeded, kQueued);
  EXPECT_EQ(peer.requests(), kStalled + kQueued);
}

// The timer measures silence: reply data arriving starts it again.
TEST_F(RequestDelivery, ReplyDataRestartsTheSilenceTimer) {
  RawPeer peer([](int, const QByteArray&) { return RawPeer::Action::HeadOnly; });
  peer.answer = R"({"status":"0","msg":")" + QByteArray(4000, 'x') + R"("})";
  BaseAPI::sharedAPI().setTransferTimeout(300);
  // The pieces of reply data the app has taken in, each counted after its
  // silence timer (connected first) has seen it.
  int pieces = 0;
  QObject watcher;
  auto watchReplies = [&] {
    for (QNetworkReply* reply : BaseAPI::sharedAPI().manager()->findChildren<QNetworkReply*>()) {
      if (reply->property("watched").toBool()) continue;
      reply->setProperty("watched", true);
      QObject::connect(reply, &QNetworkReply::readyRead, &watcher, [&] { ++pieces; });
    }
  };
  Outcome out;
  BaseAPI::sharedAPI().post(peer.url("/slow.do"), {}, out.block());
  ASSERT_TRUE(sandboxWaitUntil([&] { return peer.requests() == 1; }));
  watchReplies();
  // Half the body arrives 0.2 s after the head (and the client takes it)...
  MainQueue::main().advance(0.2);
  peer.sendBody(peer.answer.left(2000));
  ASSERT_TRUE(sandboxWaitUntil([&] { return pieces > 0; }));
  // ...so 0.4 s after the request went out it is still waiting,
  MainQueue::main().advance(0.2);
  EXPECT_EQ(out.calls, 0);
  // and the rest completes it.
  peer.sendBody(peer.answer.mid(2000));
  ASSERT_TRUE(out.wait());
  EXPECT_TRUE(out.ok);
  EXPECT_EQ(out.msg.size(), 4000);

  // Silence after the last data still ends a request.
  Outcome silent;
  BaseAPI::sharedAPI().post(peer.url("/slow.do"), {}, silent.block());
  ASSERT_TRUE(sandboxWaitUntil([&] { return peer.requests() == 2; }));
  watchReplies();
  const int before = pieces;
  peer.sendBody(peer.answer.left(10));  // to both connections; the first is done
  ASSERT_TRUE(sandboxWaitUntil([&] { return pieces > before; }));
  MainQueue::main().advance(0.3);
  ASSERT_TRUE(silent.wait());
  EXPECT_EQ(silent.msg, BaseAPI::kNetworkFailureText);
}

// A JSON dictionary reply of exactly `size` bytes.
QByteArray replyOfSize(qsizetype size) {
  const QByteArray head = R"({"msg":"ok","pad":")";
  return head + QByteArray(size - head.size() - 2, 'x') + R"("})";
}

// A reply past the size limit fails with the network text before the app
// takes it all in, whether its length is announced or shows only as the
// chunks arrive; a reply at the limit is read.
TEST_F(RequestDelivery, RepliesPastTheSizeLimitAreRefused) {
  {
    RawPeer peer([](int, const QByteArray&) { return RawPeer::Action::Answer; });
    peer.answer = replyOfSize(50 * 1024 * 1024);
    Outcome out;
    BaseAPI::sharedAPI().post(peer.url("/wlp/moprize_618/queryPrizeList.do"), {}, out.block());
    ASSERT_TRUE(out.wait());
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.msg, BaseAPI::kNetworkFailureText);
  }
  BaseAPI::sharedAPI().setReplySizeLimit(64 * 1024);
  const struct {
    qsizetype size;
    bool chunked;
    bool ok;
  } cases[] = {{64 * 1024, false, true},
               {64 * 1024 + 1, false, false},
               {64 * 1024, true, true},
               {64 * 1024 + 1, true, false},
               {4 * 1024 * 1024, true, false}};
  for (const auto& c : cases) {
    RawPeer peer([](int, const QByteArray&) { return RawPeer::Action::Answer; });
    peer.answer = replyOfSize(c.size);
    peer.chunked = c.chunked;
    Outcome out;
    BaseAPI::sharedAPI().post(peer.url("/a.do"), {}, out.block());
    ASSERT_TRUE(out.wait()) << c.size;
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(out.ok, c.ok) << c.size << " " << c.chunked;
    EXPECT_EQ(out.msg, c.ok ? QString("ok") : BaseAPI::kNetworkFailureText) << c.size;
  }
}
