/*
 * Tests the sandbox server's money helpers and its payment ledger. Yuan texts are read as whole
 * cents and cents are written back as yuan. Ledger entries are opened under unique ids and settled
 * at most once, whatever road the payment arrives by, crediting coins or bonus to the account.
 * Closed entries refuse to settle. The payment app's notification endpoint settles only with a
 * notify id mapped to that order. The fixture reads account 10001's record straight from the
 * server's users and sends raw HTTP through its own network manager, waiting on each reply.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "SandboxServerTest.h"
#include "TestEnv.h"
#include "core/net/ServerSettings.h"
#include "server/SandboxLedger.h"
#include "server/SandboxMoney.h"
#include "server/SandboxServer.h"
#include "server/SandboxUsers.h"

namespace {

using Kind = SandboxLedger::Kind;
using Status = SandboxLedger::Status;
using Settlement = SandboxLedger::Settlement;

// Accepted texts have at most two decimals and may carry surrounding spaces; an integer QVariant
// also counts, so 12 reads as 1200. Three decimals, a sign, an exponent, an empty text or a
// missing leading digit all give no value.
TEST(SandboxMoney, YuanTextsReadAsWholeCents) {
  const struct {
    QVariant yuan;
    std::optional<qint64> cents;
  } cases[] = {
      {"30", 3000},
      {"12.5", 1250},
      {"0.01", 1},
      {"0.10", 10},
      {" 7.00 ", 700},
      {QVariant(12), 1200},
      {"1.005", std::nullopt},
      {"-1", std::nullopt},
      {"1e3", std::nullopt},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {".5", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SandboxMoney::cents(c.yuan), c.cents) << c.yuan.toString().toStdString();
  // 0.1 + 0.2 in doubles is not 0.3; in cents it is.
  EXPECT_EQ(SandboxMoney::yuan(10 + 20), "0.30");
  // Formatting always prints two decimals, and a negative amount under one yuan keeps its sign: -5
  // becomes "-0.05".
  EXPECT_EQ(SandboxMoney::yuan(123456), "1234.56");
  EXPECT_EQ(SandboxMoney::yuan(-5), "-0.05");
  EXPECT_EQ(SandboxMoney::yuan(0), "0.00");
}

class SandboxLedgerTest : public SandboxServerTest {
 protected:
  void SetUp() override {
    SandboxServerTest::SetUp();
    // Points into the server's own user map, so coins() and bonus() reflect credits made by
    // settle() without fetching the record again.
    user = SandboxUsers::of(server).byAccountId("10001");
    ASSERT_TRUE(user);
  }
  qint64 coins() const { return user->value("allpoints").toLongLong(); }
  qint64 bonus() const { return SandboxMoney::centsOrZero(user->value("totalbonus")); }

  // Posts a form to the server; the reply's body.
  QByteArray post(const QString& path, const QByteArray& form) {
    QNetworkRequest request(QUrl(server.baseURL() + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QNetworkReply* reply = net.post(request, form);
    // EXPECT rather than ASSERT, because a gtest ASSERT cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(sandboxWaitUntil([reply] { return reply->isFinished(); }));
    const QByteArray body = reply->readAll();
    // The reply belongs to the network manager; deleteLater frees it once control returns to the
    // event loop.
    reply->deleteLater();
    return body;
  }
  QByteArray get(const QString& path) {
    QNetworkReply* reply = net.get(QNetworkRequest(QUrl(server.baseURL() + path)));
    EXPECT_TRUE(sandboxWaitUntil([reply] { return reply->isFinished(); }));
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
  }

  QNetworkAccessManager net;
  QVariantMap* user = nullptr;
};

TEST_F(SandboxLedgerTest, AnEntrySettlesOnceAndCreditsExactlyWhatItBought) {
  SandboxLedger& ledger = SandboxLedger::of(server);
  const qint64 coins0 = coins();
  // Baselines come from the sample data, so each later check is relative to them.
  const qint64 bonus0 = bonus();
  ASSERT_TRUE(ledger.open({.id = "C1",
                           .accountId = "10001",
                           .kind = Kind::CoinRecharge,
                           .amountCents = 3000,
                           .coins = 3100}));
  ASSERT_TRUE(ledger.open({.id = "B1",
                           .accountId = "10001",
                           .kind = Kind::BonusTopUp,
                           .amountCents = 1210,
                           .bonusCents = 1210}));
  // A reused id is refused even with a different kind, and so is an empty id; neither adds an
  // entry, which is why the size check below finds only two.
  EXPECT_FALSE(ledger.open({.id = "C1", .accountId = "10001", .kind = Kind::BonusTopUp}));
  EXPECT_FALSE(ledger.open({.id = "", .accountId = "10001"}));

  // Each way a payment can arrive settles the same entry once.
  EXPECT_EQ(ledger.settle("C1", "page"), Settlement::Settled);
  // Later settlements of the same entry change no balance; each one is only counted in repeats,
  // giving 2 here.
  EXPECT_EQ(ledger.settle("C1", "notify"), Settlement::AlreadySettled);
  EXPECT_EQ(ledger.settle("C1", "gateway"), Settlement::AlreadySettled);
  EXPECT_EQ(coins(), coins0 + 3100);
  // An entry moved to Processing can still be settled.
  ledger.markProcessing("B1");
  EXPECT_EQ(ledger.find("B1")->status, Status::Processing);
  EXPECT_EQ(ledger.settle("B1", "page"), Settlement::Settled);
  EXPECT_EQ(bonus(), bonus0 + 1210);
  EXPECT_EQ(ledger.settle("B1", "page"), Settlement::AlreadySettled);
  EXPECT_EQ(bonus(), bonus0 + 1210);

  const SandboxLedger::Entry* c1 = ledger.find("C1");
  ASSERT_TRUE(c1);
  EXPECT_EQ(c1->status, Status::Settled);
  EXPECT_EQ(c1->settlements, 1);
  EXPECT_EQ(c1->repeats, 2);
  EXPECT_EQ(c1->settledBy, "page");
  // An id the ledger never opened is NotPayable rather than an error.
  EXPECT_EQ(ledger.settle("nope", "page"), Settlement::NotPayable);
  // A settled entry cannot be failed or released afterwards.
  EXPECT_FALSE(ledger.close("C1", Status::Released));
  ASSERT_EQ(ledger.entries().size(), 2);
  // Entries are kept in the order they were opened.
  EXPECT_EQ(ledger.entries().first().id, "C1");
}

TEST_F(SandboxLedgerTest, FailedCancelledAndReleasedEntriesNeverSettle) {
  SandboxLedger& ledger = SandboxLedger::of(server);
  const qint64 coins0 = coins();
  for (const Status end : {Status::Failed, Status::Cancelled, Status::Released}) {
    const QString id = "X" + SandboxLedger::statusName(end);
    ASSERT_TRUE(ledger.open({.id = id,
                             .accountId = "10001",
                             .kind = Kind::CoinRecharge,
                             .amountCents = 100,
                             .coins = 100}));
    // The first close succeeds; a second close, to any status, is refused because a closed entry
    // stays as it ended.
    EXPECT_TRUE(ledger.close(id, end));
    EXPECT_FALSE(ledger.close(id, Status::Failed));
    EXPECT_EQ(ledger.settle(id, "page"), Settlement::NotPayable);
    EXPECT_EQ(ledger.find(id)->status, end);
    EXPECT_EQ(ledger.find(id)->settlements, 0);
  }
  EXPECT_FALSE(ledger.close("XFailed", Status::Settled));
  EXPECT_EQ(coins(), coins0);
}

// The payment app's notification settles only with an id the page handed
// out for that order; a replayed one is answered as paid and credits nothing.
TEST_F(SandboxLedgerTest, NotificationsNeedTheirIdAndAReplayGrantsNothing) {
  SandboxLedger& ledger = SandboxLedger::of(server);
  const qint64 bonus0 = bonus();
  ASSERT_TRUE(ledger.open({.id = "FL1",
                           .accountId = "10001",
                           .kind = Kind::BonusTopUp,
                           .amountCents = 500,
                           .bonusCents = 500}));
  // Maps each notify id to the order it was handed out for; N2 belongs to FL2, so presenting it
  // with FL1 fails.
  server.state().insert("alipay/notifies", QVariantMap{{"N1", "FL1"}, {"N2", "FL2"}});
  const QString path = "/wlp/alipay/notifys.do";
  // Four failures: no notify_id, an unknown id, another order's id, and a trade status that is not
  // a success.
  EXPECT_EQ(post(path, "out_trade_no=FL1&trade_status=TRADE_SUCCESS"), "fail");
  EXPECT_EQ(post(path, "notify_id=N0&out_trade_no=FL1&trade_status=TRADE_SUCCESS"), "fail");
  EXPECT_EQ(post(path, "notify_id=N2&out_trade_no=FL1&trade_status=TRADE_SUCCESS"), "fail");
  EXPECT_EQ(post(path, "notify_id=N1&out_trade_no=FL1&trade_status=WAIT_BUYER_PAY"), "fail");
  EXPECT_EQ(bonus(), bonus0);
  EXPECT_EQ(ledger.find("FL1")->status, Status::Open);

  EXPECT_EQ(post(path, "notify_id=N1&out_trade_no=FL1&trade_status=TRADE_SUCCESS"), "success");
  // The payment app may report both TRADE_SUCCESS and TRADE_FINISHED; both are answered "success",
  // but only the first credits, and the second counts as a repeat.
  EXPECT_EQ(post(path, "notify_id=N1&out_trade_no=FL1&trade_status=TRADE_FINISHED"), "success");
  EXPECT_EQ(bonus(), bonus0 + 500);
  EXPECT_EQ(ledger.find("FL1")->settlements, 1);
  EXPECT_EQ(ledger.find("FL1")->repeats, 1);
  EXPECT_EQ(ledger.find("FL1")->settledBy, "notify");

  // The ledger as a client on this machine reads it.
  const QVariantMap read = QJsonDocument::fromJson(get("/sandbox/ledger")).toVariant().toMap();
  const QVariantList entries = read.value("entries").toList();
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries.first().toMap().value("id"), "FL1");
  EXPECT_EQ(entries.first().toMap().value("amountCents").toLongLong(), 500);
  EXPECT_EQ(entries.first().toMap().value("status"), "settled");
  EXPECT_EQ(entries.first().toMap().value("settlements").toInt(), 1);
}

}  // namespace
