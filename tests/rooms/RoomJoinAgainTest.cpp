/*
 * Tests the unopened room's join-again button against the sandbox server, signed in as the user
 * described below. The fixture builds the room straight from the storyboard under a fresh
 * navigation controller, as the window's root, and waits for its first load. land then waits for
 * the join flow's dice view and lets the dice run their full duration. The tests cover three
 * cases: a coin room throwing again, the last join left, and a paid room buying a code from the
 * balance.
 */
#include <gtest/gtest.h>

#include "RoomsTestSupport.h"
#include "platform/ui/Storyboard.h"
#include "rooms/BoAwardFormat.h"
#include "rooms/BoAwardNotOpendViewController.h"
#include "rooms/BoAwardNotOpenedHeader.h"
#include "rooms/BoAwardPayCodeForRMBAlartView.h"
#include "rooms/BoCodeListBottomView.h"
#include "server/SandboxUsers.h"

namespace {

using NotOpened = BoAwardNotOpendViewController;

// Joining again from the unopened room, as the user 13800138000 (account
// 10001, one throw in the coin room PM500 and one code in the paid room PM502).
class RoomJoinAgainTest : public RoomsTest {
 protected:
  void SetUp() override {
    RoomsTest::SetUp();
    // Stop here if the base setup already failed fatally, so nothing signs in on a broken fixture.
    if (HasFatalFailure()) return;
    signIn("13800138000", "sandbox123");
    // Sets the server-side points of account 10001 to 500 before any room is opened.
    SandboxUsers::of(*server).byAccountId("10001")->insert("allpoints", "500");
  }
  NotOpened* openRoom(const QString& id) {
    auto* room =
        qobject_cast<NotOpened*>(Storyboard::instantiate("BoAwardHistory", NotOpened::kIdentifier));
    room->setPrizemessageid(id);
    nav = new NavigationController(room);
    window->setRootViewController(nav);
    advance(0.1);
    // The room is returned only after its first load ends, so tests read currentModel from loaded
    // data.
    Settle::until([room] { return !room->isLoading(); });
    return room;
  }
  void land(NotOpened* room) {
    // The dice view exists only once the join flow has started. Advancing kDuration plus 0.1 lets
    // the throw finish before anything is checked.
    ASSERT_TRUE(waitUntil([&] { return room->joinFlow() && room->joinFlow()->diceView(); }));
    advance(BoAwardDiceView::kDuration + 0.1);
  }
};

TEST_F(RoomJoinAgainTest, CoinRoomThrowsAgainAndReloads) {
  NotOpened* room = openRoom("PM500");
  ASSERT_EQ(room->currentModel()->repayJoin, 2);
  room->shakeAgain()->sendActionsForControlEvents(Button::TouchUpInside);
  advance(0.4);
  EXPECT_EQ(alertText(), BoAwardFormat::coinAgainQuestion("10"));
  EXPECT_EQ(alertButtons(), (QStringList{"下次吧", "再来一发"}));
  // Counting room loads before confirming lets the wait below tell the join's reload apart from
  // the first load.
  const int loads = requestsTo("/wlp/mobo_618/queryPrizeRoom2.do");
  pressAlert(1);
  land(room);
  EXPECT_EQ(entriesOf("PM500", "10001"), 2);
  // The room reloaded while the dice flew: one more joined, one join left.
  ASSERT_TRUE(waitUntil([&] {
    return requestsTo("/wlp/mobo_618/queryPrizeRoom2.do") > loads && !room->isLoading();
  }));
  EXPECT_EQ(room->currentModel()->repayJoin, 1);
  EXPECT_EQ(room->notOpenHeader()->personNow()->text(), "3人参与/还差3人");
  EXPECT_EQ(alertButtons(), (QStringList{"取消", "去查看"}));
  EXPECT_EQ(FLClient::currentClient().boAwardRoomTipCount(), 0);
  EXPECT_EQ(infoChanged, 1);
  save("unopened_coin_dice");
  pressAlert(1);
  EXPECT_EQ(room->joinFlow()->diceView(), nullptr);
  EXPECT_EQ(nav->topViewController(), room);
}

// The last join: the button goes at once and the waiting note shows.
TEST_F(RoomJoinAgainTest, LastJoinHidesTheButton) {
  NotOpened* room = openRoom("PM500");
  // Forcing one join left, then accepting, takes the last-join path with no server round trip: 1
  // becomes 0.
  room->currentModel()->repayJoin = 1;
  room->joinAccepted();
  EXPECT_EQ(room->currentModel()->repayJoin, 0);
  EXPECT_TRUE(room->shakeAgain()->isHidden());
  EXPECT_TRUE(room->shakeAgainLabel()->isHidden());
  EXPECT_FALSE(room->waitOpenLabel()->isHidden());
  // Nothing more to join: the button does nothing.
  room->shakeRoomAgain();
  advance(0.4);
  EXPECT_EQ(newestAlert(), nullptr);
}

TEST_F(RoomJoinAgainTest, PaidRoomBuysAnotherCodeFromTheBalance) {
  // The balance is set both on the server account and on the local user, so both sides see 5.00.
  SandboxUsers::of(*server).byAccountId("10001")->insert("totalbonus", "5.00");
  UserInfoItem::sharedUser().setTotalbonus("5.00");
  NotOpened* room = openRoom("PM502");
  ASSERT_NE(room->codeList(), nullptr);
  EXPECT_EQ(room->codeList()->codesLabel()->text(), "1000002 ");
  room->shakeAgain()->sendActionsForControlEvents(Button::TouchUpInside);
  advance(0.4);
  BoAwardPayCodeForRMBAlartView* pay = room->joinFlow()->payView();
  ASSERT_NE(pay, nullptr);
  pay->balanceUseBtn()->sendActionsForControlEvents(Button::TouchUpInside);
  pay->confirmButton()->sendActionsForControlEvents(Button::TouchUpInside);
  advance(BoAwardPayCodeForRMBAlartView::kCloseFade + 0.1);
  land(room);
  EXPECT_EQ(entriesOf("PM502", "10001"), 2);
  EXPECT_TRUE(alertText().startsWith("恭喜您成功参与,获得博奖码:\n"));
  ASSERT_TRUE(waitUntil([&] { return !room->isLoading(); }));
  // The label ends with a space; SkipEmptyParts drops the empty tail, so two parts means two
  // codes.
  EXPECT_EQ(room->codeList()->codesLabel()->text().split(' ', Qt::SkipEmptyParts).size(), 2);
  pressAlert(0);
  EXPECT_EQ(nav->topViewController(), room);
  // No orders reached the payment app: the code was paid from the balance alone.
  EXPECT_TRUE(payApp->orders.isEmpty());
}

}  // namespace
