// A room join kept in the store without the count it went out with (a store
// damaged or edited) is never judged: no count reads as 0, and the account's
// one earlier join of the room would make it look made.
#include <gtest/gtest.h>

#include <QDateTime>

#include "RoomsTestSupport.h"
#include "payments/PendingWrites.h"
#include "rooms/BoAwardJoinChecks.h"

TEST_F(RoomsTest, AJoinKeptWithoutItsCountIsNeverToldDone) {
  // 10001 holds one join of the paid room "小米充电宝".
  signIn("13800138000", "sandbox123");
  const QVariantMap what{
      {"prizemessageid", "PM502"}, {"prizename", "小米充电宝"}, {"paid", true},
      {"joinprice", "1.00"},       {"shakepoints", "0"},        {"paidSeat", true}};
  UserDefaults::standard().set(
      PendingWrites::kDefaultsKey,
      QVariantMap{{"writes",
                   QVariantList{QVariantMap{{"id", 1},
                                            {"account", "10001"},
                                            {"key", "room join PM502"},
                                            {"kind", BoAwardJoinChecks::kJoinKind},
                                            {"what", what},
                                            {"seq", 1},
                                            {"wentOutMs", QDateTime::currentMSecsSinceEpoch()}}}}});
  UserDefaults::resetStandard();
  ASSERT_EQ(PendingWrites::all().size(), 1);
  server->clearReceived();

  // The launch, and past every later read.
  LostAnswerCheck::start();
  for (double t = 0; t <= LostAnswerCheck::recheckAfter().last() + 5; t += 5) {
    ASSERT_TRUE(waitUntil([] { return NetworkActivity::inFlight() == 0; }));
    advance(5);
  }
  EXPECT_EQ(newestAlert(), nullptr) << alertText().toStdString();
  EXPECT_TRUE(PendingWrites::all().isEmpty());
  EXPECT_EQ(requestsTo("/wlp/mobo_618/queryPrizeRoom2.do"), 0);
}
