#include "RoomsTestSupport.h"
#include "platform/ui/Contrast.h"
#include "platform/ui/ImageView.h"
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

// The swipe hints stand out from the card edge they lie on: on the first
// page the left one, on the last the right. Their arrows pulse (their last
// frame all but fades out); the brightest frame must read as an arrow.
TEST_F(RoomsRenderTest, SwipeHintsStandOutFromTheCard) {
  BoAwardViewController* lobby = openLobby();
  ASSERT_EQ(lobby->adListArray().size(), 5);
  struct Case {
    const char* file;
    int page;
    ImageView* hint;
  };
  const QList<Case> cases{{"lobby_hint_left", 0, lobby->arrowsRunLeftImageView()},
                          {"lobby_hint_right", 4, lobby->arrowsRunRightImageView()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    showPage(lobby, c.page);
    save(c.file);
    // It takes no touches (a swipe there moves the pages): seen, not tapped.
    ASSERT_FALSE(c.hint->isHidden());
    const QRect place = c.hint->convertRect(c.hint->bounds(), window.get()).toAlignedRect();
    double brightest = 1;
    for (int frame = 0; frame < 3; ++frame) {
      const QImage with = window->grab(place).toImage();
      c.hint->setHidden(true);
      const QImage without = window->grab(place).toImage();
      c.hint->setHidden(false);
      brightest = std::max(brightest, Contrast::strongest(with, without));
      advance(1.0 / 3);
    }
    EXPECT_GE(brightest, 3.0);
  }
}

}  // namespace
