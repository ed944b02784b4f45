// A write is found only by its own rows: what they name and their amount,
// newer than the read before it, unclaimed and not left by the app's own
// writes made since.
#include <gtest/gtest.h>

#include "payments/WriteTrace.h"

namespace {

using WriteTrace::Book;
using WriteTrace::Row;
using WriteTrace::Seen;

Seen seen(const Row& row, const QString& time, qint64 balanceAfter) {
  return {row.book, QStringLiteral("7"), row.name, row.amount, time, balanceAfter};
}

}  // namespace

TEST(WriteTraceTest, AWriteIsFoundOnlyByItsOwnRows) {
  const Row creditA = WriteTrace::phoneCredit("13800138001", 3000);
  const Row creditB = WriteTrace::phoneCredit("13800138002", 3000);
  const Row bets = WriteTrace::lottery(200);
  const Row coins = WriteTrace::recharged(11000);
  const Row bonus = WriteTrace::bonusPaid("摇币充值", 10000);
  // Newest first, as a history read gives them.
  const Seen betsNew = seen(bets, "2026-12-15 10:00:03", 800);
  const Seen betsOld = seen(bets, "2026-12-15 10:00:01", 1000);
  const Seen seenB = seen(creditB, "2026-12-15 10:00:02", 1200);
  const Seen seenCoins = seen(coins, "2026-12-15 10:00:04", 12000);
  const Seen seenBonus = seen(bonus, "2026-12-15 10:00:04", 0);
  const struct Case {
    const char* name;
    QList<Row> rows;
    QList<Seen> fresh;
    QSet<QString> claimed;
    QList<Row> ownMade;
    std::optional<QStringList> taken;
  } cases[] = {
      {"its row", {bets}, {betsOld}, {}, {}, QStringList{betsOld.id()}},
      {"another number's credit", {creditA}, {seenB}, {}, {}, std::nullopt},
      {"another amount", {WriteTrace::lottery(400)}, {betsOld}, {}, {}, std::nullopt},
      {"claimed by a write judged before", {bets}, {betsOld}, {betsOld.id()}, {}, std::nullopt},
      {"left by the app's own write made since", {bets}, {betsOld}, {}, {bets}, std::nullopt},
      {"its own beside the app's own",
       {bets},
       {betsNew, betsOld},
       {},
       {bets},
       QStringList{betsOld.id()}},
      {"the oldest of two alike", {bets}, {betsNew, betsOld}, {}, {}, QStringList{betsOld.id()}},
      {"both rows of a recharge",
       {coins, bonus},
       {seenCoins, seenBonus},
       {},
       {},
       QStringList{seenCoins.id(), seenBonus.id()}},
      {"a recharge with its bonus row missing", {coins, bonus}, {seenCoins}, {}, {}, std::nullopt},
      {"nothing to look for", {}, {betsOld}, {}, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WriteTrace::find(c.rows, c.fresh, c.claimed, c.ownMade), c.taken);
  }
}

// Rows of the same text and amount at the same second are told apart by the
// balance each left, and a row read back from its stored form is the same.
TEST(WriteTraceTest, RowsKeepTheirIdentity) {
  const Row bets = WriteTrace::lottery(200);
  EXPECT_NE(seen(bets, "2026-12-15 10:00:01", 800).id(),
            seen(bets, "2026-12-15 10:00:01", 1000).id());
  const QList<Row> rows{bets, WriteTrace::bonusPaid("博奖", 100)};
  EXPECT_EQ(WriteTrace::rowsFromList(WriteTrace::toList(rows)), rows);
  EXPECT_EQ(WriteTrace::bonusPaid("博奖", 100).book, Book::Bonus);
  EXPECT_EQ(WriteTrace::bonusPaid("博奖", 100).amount, -100);
}
