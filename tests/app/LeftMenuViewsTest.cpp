/*
 * Exercises the left menu's view pieces under the shell fixture's manual clock: the highlight
 * cell's delayed sweep, the user cell's choice between a badge and an amount, the signed-in header
 * filling from the shared user record and from notifications, and the guest header's action
 * callbacks. Each test drives a view through its public setters and reads back visible state,
 * while HeaderCalls stands in as the delegate to record which taps were forwarded and in what
 * order.
 */
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "app/LeftMenuCell.h"
#include "app/LeftMenuUserInfoCell.h"
#include "app/UserLoginHeadView.h"
#include "app/UserNotLoginHeadView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

class LeftMenuViewsTest : public ShellTest {};

// Records what the header hands to its delegate.
struct HeaderCalls : UserLoginHeadViewDelegate {
  // One name is appended per delegate callback, so comparing the whole list checks both the
  // forwarded taps and their order.
  QStringList calls;
  void headTouched(UserLoginHeadView*) override { calls << "head"; }
  void showPoints(UserLoginHeadView*) override { calls << "points"; }
  void showPrizePool(UserLoginHeadView*) override { calls << "prizePool"; }
  void changeLeftContent(UserLoginHeadView*) override { calls << "switch"; }
};

}  // namespace

// The sweep image stays hidden right after setIsShowAnimate(true) and shows only once the clock
// passes the delay: 0.12 s is past it, and 0.3 s later the sweep has reached the cell's full
// 250-point width.
TEST_F(LeftMenuViewsTest, HighlightSweepsFromTheLeftAfterADelay) {
  auto* cell = new LeftMenuCell;
  cell->setFrame(QRectF(0, 0, 250, 55));
  window->addSubview(cell);
  cell->layoutIfNeeded();
  cell->setIsShowAnimate(true);
  EXPECT_TRUE(cell->animeImage()->isHidden());
  advance(0.12);
  EXPECT_FALSE(cell->animeImage()->isHidden());
  EXPECT_EQ(cell->animeImage()->frame().x(), 0);
  advance(0.3);
  // presentationFrame is the in-flight animated value rather than the model frame, so this checks
  // where the sweep has actually got to.
  EXPECT_DOUBLE_EQ(cell->animeImage()->presentationFrame().width(), 250);

  // On and off within 0.1 s: no sweep.
  cell->setIsShowAnimate(false);
  EXPECT_TRUE(cell->animeImage()->isHidden());
  cell->setIsShowAnimate(true);
  // Switching on and off with no clock advance in between cancels the pending sweep, so nothing
  // shows even 0.5 s later.
  cell->setIsShowAnimate(false);
  advance(0.5);
  EXPECT_TRUE(cell->animeImage()->isHidden());
}

// Badge and amount exclude each other: whichever setter ran last decides what shows, a zero tip
// count keeps the number hidden, and reset hides the amount.
TEST_F(LeftMenuViewsTest, UserCellShowsABadgeOrAnAmount) {
  LeftMenuUserInfoCell cell;
  EXPECT_TRUE(cell.tipBackground()->isHidden());
  EXPECT_TRUE(cell.tipNumber()->isHidden());
  EXPECT_TRUE(cell.rirCoinNum()->isHidden());
  cell.setTipCount(0);
  EXPECT_TRUE(cell.tipNumber()->isHidden());
  cell.setRirCoinCount("3.5 元");
  EXPECT_FALSE(cell.rirCoinNum()->isHidden());
  cell.setTipCount(5);
  EXPECT_TRUE(cell.rirCoinNum()->isHidden());
  EXPECT_FALSE(cell.tipBackground()->isHidden());
  EXPECT_EQ(cell.tipNumber()->text(), "5");
  cell.setRirCoinCount("1.0 元");
  EXPECT_TRUE(cell.tipNumber()->isHidden());
  EXPECT_TRUE(cell.tipBackground()->isHidden());
  EXPECT_EQ(cell.rirCoinNum()->text(), "1.0 元");
  cell.reset();
  EXPECT_TRUE(cell.rirCoinNum()->isHidden());
}

// Empty point and prize strings show as "0". The prize-pool count and the user-info-update
// notification reach the header without any direct call to it, which shows the header listens for
// both.
TEST_F(LeftMenuViewsTest, SignedInHeaderFillsFromTheRecordAndHandsOnTaps) {
  UserInfoItem& user = UserInfoItem::sharedUser();
  user.setSign("s");
  user.setNickname("阿蕨");
  user.setAllpoints("");
  user.setPrizecount("");
  UserLoginHeadView header;
  HeaderCalls delegate;
  header.updateUserInfo();
  EXPECT_EQ(header.nickNameLabel()->text(), "阿蕨");
  EXPECT_EQ(header.pointCountLabel()->text(), "0");
  EXPECT_EQ(header.prizeCountLabel()->text(), "0");
  EXPECT_TRUE(header.prizeNewCountView()->isHidden());
  FLClient::currentClient().setPrizePoolTipCount(3);  // posts the change
  EXPECT_FALSE(header.prizeNewCountView()->isHidden());
  EXPECT_EQ(header.prizeNewCountLabel()->text(), "3");
  user.setAllpoints("42");
  NotificationCenter::defaultCenter().post("kFLNotificationForUserInfoUpdate");
  EXPECT_EQ(header.pointCountLabel()->text(), "42");

  // Menu type 1 labels the switch "菜单" and type 0 labels it "我的".
  header.setMenuType(1);
  EXPECT_EQ(header.logLabel()->text(), "菜单");
  header.setMenuType(0);
  EXPECT_EQ(header.logLabel()->text(), "我的");

  header.headTouched();  // no delegate: nothing
  header.delegate = &delegate;
  header.headTouched();
  header.pointsTouched();
  header.prizePoolTouched();
  header.leftContentChangeTouched();
  EXPECT_EQ(delegate.calls, (QStringList{"head", "points", "prizePool", "switch"}));
}

// Calling an action that was never set does nothing; once set, each call runs its action exactly
// once.
TEST_F(LeftMenuViewsTest, GuestHeaderCallsItsActions) {
  UserNotLoginHeadView header;
  header.loginAc();  // unset: nothing
  int logins = 0, registers = 0;
  header.loginAction = [&] { ++logins; };
  header.registerAction = [&] { ++registers; };
  header.loginAc();
  header.registerAc();
  header.registerAc();
  EXPECT_EQ(logins, 1);
  EXPECT_EQ(registers, 2);
}
