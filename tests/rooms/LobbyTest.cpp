#include <QPointer>

#include "RoomsTestSupport.h"
#include "platform/ui/CountdownLabel.h"
#include "platform/ui/ImageView.h"
#include "rooms/BoAwardHistoryViewController.h"
#include "rooms/BoAwardNotOpendViewController.h"
#include "rooms/BoAwardRule.h"
#include "rooms/BoAwardViewCollectionViewCell.h"

namespace {

using LobbyTest = RoomsTest;

TEST_F(LobbyTest, PagesUpdateCostTitleAndHints) {
  signIn("13800138000", "sandbox123");  // has joined every open room
  BoAwardViewController* lobby = openLobby();
  ASSERT_EQ(lobby->adListArray().size(), 5);
  ASSERT_EQ(lobby->cells().size(), 5);
  EXPECT_EQ(lobby->boAwardNeedCoin()->text(), "消耗摇币\n10个");
  EXPECT_EQ(lobby->boDiceTitle()->text(), "进入房间");
  EXPECT_FALSE(lobby->arrowsRunLeftImageView()->isHidden());
  EXPECT_TRUE(lobby->arrowsRunRightImageView()->isHidden());
  // The sandbox's rooms open in the future: the countdown runs.
  EXPECT_TRUE(lobby->cells().first()->timerLabel()->isCounting());
  EXPECT_NE(lobby->cells().first()->timerLabel()->text(), "00天 00时 00`  00``");

  showPage(lobby, 2);  // PM502, a paid room
  EXPECT_EQ(lobby->oldSelectedIndex(), 2);
  EXPECT_EQ(lobby->boAwardNeedCoin()->text(), "需支付\n1.00元");
  EXPECT_TRUE(lobby->arrowsRunLeftImageView()->isHidden());
  EXPECT_TRUE(lobby->arrowsRunRightImageView()->isHidden());
  showPage(lobby, 4);
  EXPECT_TRUE(lobby->arrowsRunLeftImageView()->isHidden());
  EXPECT_FALSE(lobby->arrowsRunRightImageView()->isHidden());
  showPage(lobby, 1);
  EXPECT_EQ(lobby->boAwardNeedCoin()->text(), "消耗摇币\n20个");
  // A pull past the last page keeps the last prize selected.
  showPage(lobby, 7);
  EXPECT_EQ(lobby->oldSelectedIndex(), 4);
  EXPECT_EQ(lobby->boAwardNeedCoin()->text(), "需支付\n1.00元");

  // A joined room opens directly, with no join request.
  const int joins = requestsTo("/wlp/moshake_618/shakeAndGoRoom.do");
  lobby->boAwardButton()->sendActionsForControlEvents(Button::TouchUpInside);
  EXPECT_NE(qobject_cast<BoAwardNotOpendViewController*>(nav->topViewController()), nullptr);
  EXPECT_EQ(requestsTo("/wlp/moshake_618/shakeAndGoRoom.do"), joins);
}

TEST_F(LobbyTest, RulePanelFollowsTheSelectedRoomAndHidesOnAnyTap) {
  BoAwardViewController* lobby = openLobby();
  lobby->ruleButton()->sendActionsForControlEvents(Button::TouchUpInside);
  ASSERT_FALSE(lobby->ruleView()->isHidden());
  EXPECT_EQ(lobby->ruleView()->contentText(), BoAwardRule::kCoinRules);
  Touch::tap(lobby->view(), QPointF(20, 20));  // anywhere on the screen
  EXPECT_TRUE(lobby->ruleView()->isHidden());
  showPage(lobby, 2);
  lobby->ruleButton()->sendActionsForControlEvents(Button::TouchUpInside);
  EXPECT_EQ(lobby->ruleView()->contentText(), BoAwardRule::kPaidRules);
  lobby->ruleButton()->sendActionsForControlEvents(Button::TouchUpInside);
  EXPECT_TRUE(lobby->ruleView()->isHidden());
  // Other buttons hide it first.
  lobby->ruleButton()->sendActionsForControlEvents(Button::TouchUpInside);
  lobby->historyButton()->sendActionsForControlEvents(Button::TouchUpInside);
  EXPECT_TRUE(lobby->ruleView()->isHidden());
  EXPECT_NE(qobject_cast<BoAwardHistoryViewController*>(nav->topViewController()), nullptr);
}

TEST_F(LobbyTest, EmptyOrFailedListsAndTheReloadButton) {
  BoAwardViewController* lobby = openLobby();
  ASSERT_EQ(lobby->adListArray().size(), 5);
  // A failed reload keeps the prizes and shows no reload button.
  server->script("/wlp/mobo_618/queryBoPrize.do", SandboxServer::failure("系统繁忙"));
  lobby->updateADListData();
  Settle::until([&] { return !lobby->isLoading(); });
  EXPECT_EQ(lobby->adListArray().size(), 5);
  EXPECT_FALSE(lobby->refreshBtn());

  // An empty list clears the cost and the title and offers a reload.
  server->script("/wlp/mobo_618/queryBoPrize.do",
                 SandboxServer::json(
                     QVariantMap{{"status", "0"}, {"msg", "查询成功"}, {"data", QVariantList()}}));
  lobby->updateADListData();
  Settle::until([&] { return !lobby->isLoading(); });
  EXPECT_TRUE(lobby->adListArray().isEmpty());
  EXPECT_TRUE(lobby->cells().isEmpty());
  EXPECT_EQ(lobby->boAwardNeedCoin()->text(), "");
  EXPECT_EQ(lobby->boDiceTitle()->text(), "");
  ASSERT_TRUE(lobby->refreshBtn());
  // The buttons do nothing on an empty list.
  lobby->boAwardButton()->sendActionsForControlEvents(Button::TouchUpInside);
  lobby->ruleButton()->sendActionsForControlEvents(Button::TouchUpInside);
  EXPECT_TRUE(lobby->ruleView()->isHidden());
  EXPECT_EQ(newestAlert(), nullptr);

  server->clearScripts();
  lobby->refreshBtn()->refreshAction();
  Settle::until([&] { return !lobby->isLoading(); });
  EXPECT_EQ(lobby->adListArray().size(), 5);
  EXPECT_FALSE(lobby->refreshBtn());
}

// Kept at the menu's root while the account changes, the lobby loads the
// rooms again for the account signed in now; the same account again loads
// nothing. Signed out, it shows no rooms and asks nothing of the server; its
// history, reload and join buttons ask for a sign-in; a reply asked for before the
// sign-out is dropped.
TEST_F(LobbyTest, FollowsTheSignedInAccount) {
  signIn("13800138000", "sandbox123");  // has joined every open room
  BoAwardViewController* lobby = openLobby();
  EXPECT_EQ(lobby->boDiceTitle()->text(), "进入房间");
  const QString path = "/wlp/mobo_618/queryBoPrize.do";
  const int loads = requestsTo(path);
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.post(kFLNotificationForUserLogin);  // the same account
  EXPECT_EQ(requestsTo(path), loads);

  // Signed out while a reload is under way.
  lobby->updateADListData();
  EXPECT_TRUE(lobby->isLoading());
  UserInfoItem::sharedUser().logout();
  EXPECT_FALSE(lobby->isLoading());
  advance(0.5);
  // The reply asked for before the sign-out has come back.
  Settle::until([&] { return requestsTo(path) == loads + 1; });
  EXPECT_TRUE(lobby->adListArray().isEmpty());
  EXPECT_TRUE(lobby->cells().isEmpty());
  EXPECT_EQ(lobby->boDiceTitle()->text(), "");
  ASSERT_TRUE(lobby->refreshBtn());
  missing.clear();
  lobby->boAwardHistoryPressed();
  lobby->refreshBtn()->refreshAction();
  advance(0.5);
  EXPECT_TRUE(Touch::tap(lobby->boAwardButton()));  // the join button
  advance(0.5);
  EXPECT_EQ(missing, (QStringList{"Login/LoginNav", "Login/LoginNav", "Login/LoginNav"}));
  EXPECT_EQ(nav->viewControllers().size(), 1);
  EXPECT_EQ(requestsTo(path), loads + 1);

  signIn("13900139000", "sandbox456");  // joined none of the first rooms
  center.post(kFLNotificationForUserLogin);
  EXPECT_TRUE(lobby->isLoading());
  Settle::until([&] { return !lobby->isLoading(); });
  EXPECT_EQ(requestsTo(path), loads + 2);
  EXPECT_EQ(lobby->boDiceTitle()->text(), "点击博奖");
  EXPECT_FALSE(lobby->refreshBtn());
}

}  // namespace
