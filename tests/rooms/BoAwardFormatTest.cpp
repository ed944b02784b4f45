/*
 * Checks the prize rooms' formatting helpers against tables of cases: swipe hints and clamping,
 * cost and button text built from a prize's fields, countdown and seconds-until, and dice sums,
 * landing points and result texts. It then checks the pending-joins store, which keeps entries per
 * account and per room and persists them in UserDefaults. Each failure prints the case that
 * produced it.
 */
#include <gtest/gtest.h>

#include "TestEnv.h"
#include "api/BoAwardRecords.h"
#include "core/ui/FLSimpleAudio.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Screen.h"
#include "rooms/BoAwardDiceView.h"
#include "rooms/BoAwardFormat.h"
#include "rooms/BoAwardPendingJoins.h"

namespace {

BoAwardPrizeItem prize(const QVariantMap& fields) {
  return BoAwardPrizeItem::initWithDataDic(fields);
}

// A left hint shows only at index 0 of a list of two or more, and a right hint only at the last
// index; a list of zero or one item shows neither.
TEST(BoAwardFormatTest, SwipeHintsByCountAndIndex) {
  struct Case {
    int count, index;
    bool left, right;
  };
  const QList<Case> cases{{0, 0, false, false}, {1, 0, false, false}, {2, 0, true, false},
                          {2, 1, false, true},  {3, 1, false, false}, {3, 2, false, true},
                          {5, 0, true, false},  {5, 3, false, false}};
  for (const Case& c : cases) {
    const auto hints = BoAwardFormat::swipeHints(c.count, c.index);
    EXPECT_EQ(hints.left, c.left) << c.count << "/" << c.index;
    EXPECT_EQ(hints.right, c.right) << c.count << "/" << c.index;
  }
  // A pull past either end stays on the list.
  EXPECT_EQ(BoAwardFormat::clampedIndex(-1, 3), 0);
  EXPECT_EQ(BoAwardFormat::clampedIndex(4, 3), 2);
  // An empty list clamps to 0.
  EXPECT_EQ(BoAwardFormat::clampedIndex(2, 0), 0);
}

TEST(BoAwardFormatTest, CostAndJoinTitle) {
  struct Case {
    QVariantMap fields;
    QString cost, title;
  };
  // "jointype" 1 is a paid room, so the cost shows "joinprice" as given ("1.00" stays "1.00");
  // otherwise it shows "shakepoints". Only "isjoin" 1 changes the button title. "1abc" still
  // counts as paid, and "yes" counts as not joined.
  const QList<Case> cases{
      {{{"jointype", "1"}, {"joinprice", "1.00"}, {"shakepoints", "0"}, {"isjoin", "0"}},
       "需支付\n1.00元",
       "点击博奖"},
      {{{"jointype", "0"}, {"joinprice", "0"}, {"shakepoints", "20"}, {"isjoin", "1"}},
       "消耗摇币\n20个",
       "进入房间"},
      // No "jointype": a coin room; no "isjoin": not joined.
      {{{"joinprice", "3"}, {"shakepoints", "5"}}, "消耗摇币\n5个", "点击博奖"},
      {{{"jointype", "1abc"}, {"joinprice", "2"}, {"isjoin", "yes"}}, "需支付\n2元", "点击博奖"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BoAwardFormat::costText(prize(c.fields)), c.cost);
    EXPECT_EQ(BoAwardFormat::joinTitle(prize(c.fields)), c.title);
  }
}

TEST(BoAwardFormatTest, CountdownTextAndOpenTime) {
  EXPECT_EQ(BoAwardFormat::lobbyCountdown(0), "00天 00时 00`  00``");
  // 86400 + 2*3600 + 3*60 + 4 seconds reads as 1 day, 2 hours, 3 minutes and 4 seconds.
  EXPECT_EQ(BoAwardFormat::lobbyCountdown(86400 + 2 * 3600 + 3 * 60 + 4), "01天 02时 03`  04``");
  EXPECT_EQ(BoAwardFormat::lobbyCountdown(-5), "00天 00时 00`  00``");
  const QDateTime now = QDateTime::fromString("2026-01-01 10:00:00", "yyyy-MM-dd HH:mm:ss");
  // One day, one hour and thirty seconds ahead: 86400 + 3600 + 30 = 90030.
  EXPECT_EQ(BoAwardFormat::secondsUntil("2026-01-02 11:00:30", now), 90030);
  EXPECT_EQ(BoAwardFormat::secondsUntil("2025-12-31 10:00:00", now), 0);  // past
  EXPECT_EQ(BoAwardFormat::secondsUntil("明天", now), 0);                 // does not parse
  EXPECT_EQ(BoAwardFormat::secondsUntil("", now), 0);
}

TEST(BoAwardFormatTest, DiceTargetsSumAndPointsText) {
  // The screen size lets the dice view lay out; the factory's null players keep the throws silent.
  Screen::setMainScreenSize(QSizeF(375, 667));
  FLSimpleAudio::setPlayerFactory([](const QString&) { return std::shared_ptr<SoundPlayer>(); });
  const QSizeF size(375, 667);
  // The column step: (375 - 100) / 3 ≈ 91.67 points.
  const double c = (375 - 100) / 3.0;
  struct Case {
    QString dice;
    qint64 sum;
    QString text;
  };
  const QList<Case> cases{{"1,2", 3, "恭喜摇得 03,运气真好呀!"},
                          {"3,5,1", 9, "恭喜摇得 09,运气真好呀!"},
                          {"6,6,6,6,6,6", 36, "恭喜摇得 36,运气真好呀!"},
                          {"2,x,4", 6, "恭喜摇得 06,运气真好呀!"}};  // a non-digit face counts 0
  for (const Case& k : cases) {
    BoAwardDiceView view;
    qint64 landed = -1;
    // The sum is known as soon as the throw starts; the callback runs only once the dice land.
    view.startBoAwardDiceAnimation(k.dice, [&](qint64 p) { landed = p; });
    EXPECT_EQ(view.dicesNum(), k.sum);
    EXPECT_EQ(view.dice().size(), k.dice.split(',').size());
    EXPECT_EQ(BoAwardFormat::coinResult(view.dicesNum()), k.text);
    EXPECT_EQ(landed, -1);  // not before the dice land
  }
  // Three to a row; the fourth starts the second row, 50 points lower.
  EXPECT_EQ(BoAwardDiceView::target(size, 0), QPointF(90, 667 - 170));
  EXPECT_EQ(BoAwardDiceView::target(size, 1), QPointF(c + 90, 667 - 170));
  EXPECT_EQ(BoAwardDiceView::target(size, 2), QPointF(2 * c + 90, 667 - 170));
  EXPECT_EQ(BoAwardDiceView::target(size, 3), QPointF(90, 667 - 120));
  // Index 5 is column 5 % 3 = 2 on the second row.
  EXPECT_EQ(BoAwardDiceView::target(size, 5), QPointF(2 * c + 90, 667 - 120));
  EXPECT_EQ(BoAwardFormat::paidResult("1000003"), "恭喜您成功参与,获得博奖码:\n1000003");
}

using BoAwardPendingJoinsTest = AppFilesTest;

TEST_F(BoAwardPendingJoinsTest, KeptPerAccountUntilAJoinOfThatRoom) {
  using namespace BoAwardPendingJoins;
  add({"10002", "PM502", "小米充电宝", "FL1", ""});
  // A second add of the same order is ignored, so account 10002 keeps two entries.
  add({"10002", "PM502", "小米充电宝", "FL1", ""});  // the same order once
  add({"10002", "PM504", "奖品", "FL2", ""});
  add({"10001", "PM502", "小米充电宝", "FL3", ""});
  EXPECT_EQ(of("10002").size(), 2);
  setMessage("10002", "PM504", "房间繁忙,请稍后重试");
  EXPECT_EQ(of("10002").last().msg, "房间繁忙,请稍后重试");
  // Makes the following checks read the stored entries back rather than the ones in memory.
  UserDefaults::resetStandard();  // a new launch reads them back
  // Removes only this account's entry for that room; account 10001's PM502 entry stays.
  joined("10002", "PM502");
  ASSERT_EQ(of("10002").size(), 1);
  EXPECT_EQ(of("10002").first().orderId, "FL2");
  EXPECT_EQ(of("10001").size(), 1);
}

// The entries of one room share the count of the joins made before them:
// the first count read holds (a later read may hold one of their joins, its
// answer lost), and each join of the room made since raises it.
TEST_F(BoAwardPendingJoinsTest, TheEntriesOfARoomShareTheJoinsMadeBeforeThem) {
  using namespace BoAwardPendingJoins;
  add({"10002", "PM502", "小米充电宝", "FL1", ""});
  add({"10002", "PM504", "奖品", "FL2", ""});
  EXPECT_EQ(joinsBefore("10002", "PM502"), std::nullopt);
  noteJoins("10002", "PM502", 1);
  add({"10002", "PM502", "小米充电宝", "FL3", ""});
  // The entries keep the first count read (1), not the later 2.
  noteJoins("10002", "PM502", 2);  // FL1's join may be in it
  UserDefaults::resetStandard();
  EXPECT_EQ(of("10002").value(0).joinsBefore, 1);
  EXPECT_EQ(of("10002").value(2).joinsBefore, 1);
  EXPECT_EQ(of("10002").value(1).joinsBefore, std::nullopt);  // another room
  // Removes the oldest entry of the room (FL1) and adds this join to the count of the entry that
  // is left: 1 + 1 = 2.
  joined("10002", "PM502");
  ASSERT_EQ(of("10002").size(), 2);
  EXPECT_EQ(of("10002").last().orderId, "FL3");
  EXPECT_EQ(joinsBefore("10002", "PM502"), 2);
  add({"10002", "PM502", "小米充电宝", "FL4", ""});
  // Removes every entry of the room, FL3 and FL4, and leaves the other room's FL2.
  roomEnded("10002", "PM502");
  ASSERT_EQ(of("10002").size(), 1);
  EXPECT_EQ(of("10002").first().orderId, "FL2");
}

}  // namespace
