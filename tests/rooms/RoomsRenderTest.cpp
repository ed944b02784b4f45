#include "RoomsTestSupport.h"
#include "rooms/BoAwardPayCodeForRMBAlartView.h"

namespace {

// The lobby's screens as the user sees them, saved under build/screens/rooms/.
using RoomsRenderTest = RoomsTest;

TEST_F(RoomsRenderTest, LobbyRulePayPopupAndLandedDice) {
  UserInfoItem::sharedUser().setTotalbonus("56.50");
  BoAwardViewController* lobby = openLobby();
  ASSERT_EQ(lobby->adListArray().size(), 5);
  save("lobby_coin");
  lobby->ruleButton()->sendActionsForControlEvents(Button::TouchUpInside);
  save("lobby_rule");
  lobby->ruleButton()->sendActionsForControlEvents(Button::TouchUpInside);

  showPage(lobby, pageOf(lobby, "PM502"));
  save("lobby_paid");
  lobby->boAwardButton()->sendActionsForControlEvents(Button::TouchUpInside);
  advance(0.4);
  ASSERT_NE(lobby->join()->payView(), nullptr);
  lobby->join()->payView()->useBalanceAction();
  save("pay_popup");
  lobby->join()->payView()->dismiss();
  advance(0.6);

  showPage(lobby, pageOf(lobby, "PM501"));
  lobby->boAwardButton()->sendActionsForControlEvents(Button::TouchUpInside);
  advance(0.4);
  pressAlert(1);
  ASSERT_TRUE(waitUntil([&] { return lobby->join()->diceView() != nullptr; }));
  advance(BoAwardDiceView::kDuration + 0.1);
  save("dice_landed");
}

}  // namespace
