// A write whose answer was lost is judged by its own rows in the account's
// histories, read from the sandbox: rows newer than the read before it, not
// taken by another write of the app, and kept on disk until it is known.
#include <gtest/gtest.h>

#include <QDateTime>

#include "LostAnswerFixture.h"
#include "payments/PendingWrites.h"
#include "payments/WalletHistory.h"
#include "platform/UserDefaults.h"

namespace {

class LostAnswerCheckTest : public LostAnswerFixture {};

}  // namespace

// Another device of the account spending as much (phone credit) is no trace
// of the bets; the bets' own row, once the server makes it, is.
TEST_F(LostAnswerCheckTest, OnlyTheWritesOwnRowShowsItDone) {
  const LostAnswerCheck::Sent sent = goOut(bets("bets", 200, "bets made"));
  spend(200, "话费充值：13800138009");
  EXPECT_FALSE(lost(sent));
  EXPECT_TRUE(kept("bets"));
  spend(200, "购买彩票");
  later(LostAnswerCheck::recheckAfter().first() + 1);
  EXPECT_TRUE(waitUntil([] { return alertTexts() == QStringList{"bets made"}; }))
      << alertTexts().join('|').toStdString();
  EXPECT_FALSE(kept("bets"));
}

// Two writes alike kept, one row made: one is told done, the other stays not
// known. A write alike the app made since (its answer came) takes its own row.
TEST_F(LostAnswerCheckTest, ARowIsTakenByOneWriteOnly) {
  const LostAnswerCheck::Sent first = goOut(bets("first", 200, "first made"));
  EXPECT_FALSE(lost(first));
  const LostAnswerCheck::Sent second = goOut(bets("second", 200, "second made"));
  EXPECT_FALSE(lost(second));
  const LostAnswerCheck::Sent made = goOut(bets("made", 200, "made"));
  spend(200, "购买彩票");
  LostAnswerCheck::answered(made, true);
  later(LostAnswerCheck::recheckAfter().first() + 1);
  EXPECT_TRUE(alertTexts().isEmpty()) << alertTexts().join('|').toStdString();

  spend(200, "购买彩票");
  later(LostAnswerCheck::recheckAfter().at(1));
  EXPECT_EQ(alertTexts().size(), 1) << alertTexts().join('|').toStdString();
  EXPECT_NE(kept("first"), kept("second"));
}

// A write kept when the app ended (its answer never came) is on disk; the
// next launch judges it and tells it. Tapped again first, it is judged before
// anything is sent.
TEST_F(LostAnswerCheckTest, AKeptWriteOutlivesTheApp) {
  // Kept by the run before: where the coin history stood as they went out.
  std::optional<WalletHistory::Mark> mark;
  WalletHistory::readMark(WriteTrace::Book::Coins,
                          [&](const auto& m, const QString&) { mark = m.value_or("?"); });
  ASSERT_TRUE(waitUntil([&] { return mark.has_value(); }));
  for (const auto& [key, coins] : {std::pair{"told at launch", 200}, {"tapped again", 400}})
    PendingWrites::add({.account = kAccount,
                        .key = key,
                        .rows = {WriteTrace::lottery(coins)},
                        .tell = {{"text", QString("told: ") + key}, {"button", "确定"}},
                        .before = {{"coins", *mark}},
                        .wentOutMs = QDateTime::currentMSecsSinceEpoch()});
  spend(200, "购买彩票");
  spend(400, "购买彩票");
  // The app's files read again, as a new launch reads them.
  UserDefaults::resetStandard();
  ASSERT_EQ(PendingWrites::of(kAccount).size(), 2);

  bool sent = false, earlierDone = false;
  LostAnswerCheck::readBefore(
      true, bets("tapped again", 400, "never told"), [&](const auto&) { sent = true; },
      [](const QString&) {}, [&] { earlierDone = true; });
  ASSERT_TRUE(waitUntil([&] { return sent || earlierDone; }));
  EXPECT_TRUE(earlierDone);
  EXPECT_FALSE(sent);

  LostAnswerCheck::start();
  EXPECT_TRUE(waitUntil([] { return alertTexts() == QStringList{"told: told at launch"}; }))
      << alertTexts().join('|').toStdString();
  EXPECT_TRUE(PendingWrites::of(kAccount).isEmpty());
}

// A write kept longer than a day is dropped at launch without a read.
TEST_F(LostAnswerCheckTest, AWriteTooOldIsDropped) {
  PendingWrites::add({.account = kAccount,
                      .key = "old",
                      .rows = {WriteTrace::lottery(200)},
                      .before = {{"coins", QString()}},
                      .wentOutMs = QDateTime::currentMSecsSinceEpoch() -
                                   qint64(LostAnswerCheck::kMaxAgeHours + 1) * 3600 * 1000});
  server->clearReceived();
  LostAnswerCheck::start();
  later(1);
  EXPECT_TRUE(PendingWrites::of(kAccount).isEmpty());
  EXPECT_TRUE(server->received().isEmpty());
}

// The history read page by page down to where it stood: every row since,
// newest first; a mark the history no longer holds shows no row since.
TEST_F(LostAnswerCheckTest, TheHistoryIsReadDownToItsMark) {
  std::optional<WalletHistory::Mark> mark;
  bool read = false;
  WalletHistory::readMark(WriteTrace::Book::Coins, [&](const auto& m, const QString&) {
    mark = m;
    read = true;
  });
  ASSERT_TRUE(waitUntil([&] { return read; }));
  ASSERT_TRUE(mark && !mark->isEmpty());
  for (int i = 1; i <= 12; ++i)
    spend(i, QStringLiteral("购买彩票"));
  const struct Case {
    const char* name;
    WalletHistory::Mark mark;
    std::optional<QList<qint64>> amounts;
  } cases[] = {
      {"since the mark", *mark, QList<qint64>{-12, -11, -10, -9, -8, -7, -6, -5, -4, -3, -2, -1}},
      {"a mark not there", QStringLiteral("coins|1|购买彩票|-1|2000-01-01 00:00:00|5"),
       QList<qint64>{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::optional<QList<WriteTrace::Seen>>> rows;
    WalletHistory::readSince(WriteTrace::Book::Coins, c.mark,
                             [&](const auto& r, const QString&) { rows = r; });
    ASSERT_TRUE(waitUntil([&] { return rows.has_value(); }));
    ASSERT_EQ(rows->has_value(), c.amounts.has_value());
    if (!c.amounts) continue;
    QList<qint64> amounts;
    for (const WriteTrace::Seen& row : **rows)
      amounts << row.amount;
    EXPECT_EQ(amounts, *c.amounts);
  }
}
