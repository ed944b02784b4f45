// The kept writes' store is only written by the app, but a damaged or edited
// one must not hurt it: what is not whole is dropped as it loads and takes no
// place under the cap, and a store of thousands of writes is bounded on load,
// so the launch judges no more than the cap.
#include <gtest/gtest.h>

#include <QDateTime>
#include <algorithm>

#include "LostAnswerFixture.h"
#include "payments/WalletHistory.h"
#include "platform/UserDefaults.h"

namespace {

class PendingWritesStoreTest : public LostAnswerFixture {
 protected:
  // A whole kept write of bets, as the app stores it.
  static QVariantMap whole(qint64 id, qint64 seq, const QString& mark = QString()) {
    return {{"id", id},
            {"account", kAccount},
            {"key", QStringLiteral("bets %1").arg(id)},
            {"kind", QString()},
            {"what", QVariantMap()},
            {"rows", WriteTrace::toList({WriteTrace::lottery(200)})},
            {"tell", QVariantMap{{"text", "told"}}},
            {"before", QVariantMap{{"coins", mark}}},
            {"seq", seq},
            {"wentOutMs", QDateTime::currentMSecsSinceEpoch()}};
  }
  static QVariantMap with(QVariantMap m, const QString& key, const QVariant& value) {
    if (value.isValid())
      m.insert(key, value);
    else
      m.remove(key);
    return m;
  }
  // The store as the next launch reads it.
  static void storeAndRelaunch(const QVariantList& writes, const QVariantList& made = {}) {
    UserDefaults::standard().set(
        PendingWrites::kDefaultsKey,
        QVariantMap{{"nextId", 1}, {"seq", 1}, {"writes", writes}, {"made", made}});
    UserDefaults::resetStandard();
  }
  static QList<quint64> keptIds() {
    QList<quint64> ids;
    for (const PendingWrites::Entry& e : PendingWrites::all())
      ids << e.id;
    return ids;
  }
  int historyReads() const {
    return int(std::count_if(server->received().cbegin(), server->received().cend(),
                             [](const HttpRequest& r) { return r.path.endsWith("ByMonth.do"); }));
  }
};

}  // namespace

// Writes that name no account, or are not whole, are dropped as the store
// loads; the whole ones keep their places, and the writes kept after them
// fill the cap without pushing them out. The store read again holds the same.
TEST_F(PendingWritesStoreTest, WritesNotWholeAreDroppedAndTakeNoPlace) {
  const QVariantMap bad = whole(100, 100);
  const QVariantList broken{
      with(bad, "account", QVariant()),
      with(bad, "account", QString()),
      with(bad, "key", QVariant()),
      with(bad, "id", 0),
      with(bad, "id", "x"),
      with(bad, "seq", QVariant()),
      with(bad, "wentOutMs", QVariant()),
      with(bad, "rows", "购买彩票"),
      with(bad, "rows", QVariantList{QVariantMap{{"book", "gold"}, {"name", "x"}, {"amount", 1}}}),
      with(bad, "rows", QVariantList{QVariantMap{{"book", "coins"}, {"name", "x"}}}),
      with(bad, "rows", QVariantList()),  // no kind, no rows: nothing to judge it by
      with(bad, "before", QVariantList{1}),
      with(bad, "what", "room"),
      "not a write",
      with(whole(2, 3), "key", "the same id again"),
  };
  QVariantList writes{whole(1, 2), whole(2, 3)};
  writes += broken;
  storeAndRelaunch(writes, {QVariantMap{{"account", QString()}, {"seq", 5}, {"rows", 1}}});
  EXPECT_EQ(keptIds(), (QList<quint64>{1, 2}));

  QList<quint64> added;
  for (int i = 0; i < PendingWrites::kMaxWrites - 2; ++i)
    added << PendingWrites::add({.account = kAccount,
                                 .key = QStringLiteral("more %1").arg(i),
                                 .rows = {WriteTrace::lottery(100)},
                                 .before = {{"coins", QString()}},
                                 .wentOutMs = QDateTime::currentMSecsSinceEpoch()})
                 .id;
  EXPECT_EQ(keptIds(), QList<quint64>({1, 2}) + added);
  EXPECT_GT(added.first(), 2u) << "an id given twice";

  UserDefaults::resetStandard();
  EXPECT_EQ(keptIds(), QList<quint64>({1, 2}) + added);
}

// A store edited to hold 5,000 writes loads bounded: the newest kMaxWrites
// stay, and the launch reads the histories for those only.
TEST_F(PendingWritesStoreTest, AStoreOfThousandsIsBoundedOnLoad) {
  std::optional<WalletHistory::Mark> mark;
  WalletHistory::readMark(WriteTrace::Book::Coins,
                          [&](const auto& m, const QString&) { mark = m.value_or("?"); });
  ASSERT_TRUE(waitUntil([&] { return mark.has_value(); }));
  constexpr int kWrites = 5000;
  QVariantList writes;
  for (int i = 1; i <= kWrites; ++i)
    writes << whole(i, i, *mark);
  storeAndRelaunch(writes);
  QList<quint64> newest;
  for (int i = kWrites - PendingWrites::kMaxWrites + 1; i <= kWrites; ++i)
    newest << quint64(i);
  EXPECT_EQ(keptIds(), newest);

  server->clearReceived();
  LostAnswerCheck::start();
  later(1);
  EXPECT_GT(historyReads(), 0);
  EXPECT_LE(historyReads(), PendingWrites::kMaxWrites);
}
