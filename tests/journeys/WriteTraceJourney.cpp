// A write whose result is not known yet is judged by what the server keeps
// of that write itself, never by what another write left: not another
// seat bought in the same app or on another device, not phone credit for
// another number, not coins another device spent. What is not known yet is
// kept across a restart and judged at the next sign-in.
#include <cstdlib>

#include "JourneyRunner.h"
#include "JourneySteps.h"
#include "core/net/BaseAPI.h"
#include "payments/LostAnswerCheck.h"
#include "rooms/BoAwardFormat.h"
#include "rooms/BoAwardPaidJoin.h"
#include "rooms/BoAwardPendingJoins.h"
#include "server/HttpServer.h"
#include "server/SandboxRooms.h"
#include "server/SandboxWallet.h"

namespace {

const QString kAccount = QStringLiteral("10001");

const QString seatNotKnown() {
  return LostAnswerCheck::notKnownText("支付", LostAnswerCheck::kSeeBonus);
}

// Signed in, past the home's tips, the side menu open and still.
bool startOnTheMenu(JourneyApp& app) {
  return app.startSignedIn() && app.passHomeTips() && app.openMenu() && app.waitUntilSettled();
}

// The app's time-out of a request the server keeps back, and a little more.
double pastTheTimeOut() {
  return BaseAPI::sharedAPI().transferTimeout() / 1000.0 + 20;
}

// From a room: back to the lobby, still on that room's page, `pages` pages on
// (back when below 0), and into the room there.
bool intoTheRoomPagesAway(JourneyApp& app, int pages) {
  app.back();
  if (!app.waitUntilSettled()) return false;
  for (int page = 0; page < std::abs(pages); ++page) {
    if (pages > 0)
      app.drag({330, 300}, {40, 300}, 0.25, 8);
    else
      app.drag({40, 300}, {330, 300}, 0.25, 8);
    if (!app.waitUntilSettled()) return false;
  }
  return app.tapText("进入房间") && app.waitForText("博奖房间") && app.waitUntilSettled();
}

// The alert showing `text`, looked at and closed with `button`.
bool closeAlert(JourneyApp& app, const QString& text, const QString& shot,
                const QString& button = QStringLiteral("确定")) {
  if (!app.waitForText(text)) return false;
  app.run(0.5);
  app.shot(shot);
  return app.tapText(button) && app.waitForTextGone(text);
}

// Whether any alert the user sees says the write was paid.
bool toldPaid(JourneyApp& app) {
  return app.findContaining("已支付") != nullptr;
}

}  // namespace

// A seat of "小米充电宝" whose order never reached the server: "支付结果暂未
// 确认". Seats of "蓝牙耳机" bought from the bonus for the same price (1.00)
// leave rows of the same text in the bonus history: one in this app, which
// the later reads know for its own; one on another device of the account,
// which a later read takes for a sign that the seat may be paid. That only
// prompts a join of the room, which the server refuses ("请先支付博奖费用"):
// the room is never told paid, nothing is kept as paid, and its "再来一发"
// opens the pay pop-up. One seat order reached the server: the app's.
JOURNEY(ASeatNeverOrderedIsNeverFoundPaid, nullptr) {
  ASSERT_TRUE(startOnTheMenu(*app));
  SandboxServer& server = app->server();
  const qint64 bonus = SandboxWallet::bonusCents(server, kAccount);
  ASSERT_TRUE(app->tapText("博奖"));
  ASSERT_TRUE(JourneySteps::enterPaidRoom(*app));

  // Its order closed before the server read it.
  server.http().dropNextRequest("createOrder.do");
  ASSERT_TRUE(JourneySteps::orderSeatFromBonus(*app));
  ASSERT_TRUE(closeAlert(*app, seatNotKnown(), "seat-not-known"));
  EXPECT_EQ(server.http().droppedRequests(), 1);

  // A seat of "蓝牙耳机" in this app: paid from the bonus and joined.
  ASSERT_TRUE(intoTheRoomPagesAway(*app, 2));
  ASSERT_TRUE(JourneySteps::orderSeatFromBonus(*app));
  // The sandbox's "蓝牙耳机" is busy at its first join: tried again.
  ASSERT_TRUE(app->waitForText(BoAwardFormat::paidNotJoined("房间繁忙,请稍后重试")));
  ASSERT_TRUE(app->tapText("重试"));
  ASSERT_TRUE(app->waitForText(BoAwardFormat::paidResult("1000003"), 20))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  app->run(0.5);
  app->shot("other-room-joined");
  ASSERT_TRUE(app->tapText("进入房间"));
  ASSERT_TRUE(app->waitUntilSettled());
  EXPECT_EQ(SandboxWallet::bonusCents(server, kAccount), bonus - 100);

  // The first later read: the row is this app's own seat; nothing is told.
  app->run(LostAnswerCheck::recheckAfter().first() + 1);
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("first-later-read");
  EXPECT_FALSE(toldPaid(*app));
  EXPECT_FALSE(app->findContaining(BoAwardPaidJoin::kNoPaidSeatText));
  EXPECT_EQ(JourneySteps::requestsTo(*app, "shakeAndGoRoom.do"), 2);  // "蓝牙耳机"'s two

  // Another device of the account buys a seat of "蓝牙耳机" from the bonus.
  SandboxRooms::addPaidOrder(server, kAccount, "PM504");
  ASSERT_TRUE(SandboxWallet::changeBonus(server, kAccount, -100, SandboxWallet::BonusRow::kSpent,
                                         QStringLiteral("奖金支付：博奖")));

  // The next later read finds that row: the join it prompts is refused.
  ASSERT_TRUE(app->waitForText(BoAwardPaidJoin::kNoPaidSeatText,
                               LostAnswerCheck::recheckAfter().value(1) + 5))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  app->run(0.5);
  app->shot("join-refused");
  EXPECT_FALSE(toldPaid(*app));
  ASSERT_TRUE(app->tapText("确定"));
  ASSERT_TRUE(app->waitForTextGone(BoAwardPaidJoin::kNoPaidSeatText));
  EXPECT_TRUE(BoAwardPendingJoins::of(kAccount).isEmpty());

  // "小米充电宝" asks to pay again.
  ASSERT_TRUE(intoTheRoomPagesAway(*app, -2));
  EXPECT_FALSE(toldPaid(*app));
  ASSERT_TRUE(app->tapText("bo_room_shake_again"));
  EXPECT_TRUE(app->waitForText("使用账户余额"))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  app->run(0.5);
  app->shot("pay-again");
  EXPECT_EQ(JourneySteps::requestsTo(*app, "createOrder.do"), 1);
  EXPECT_EQ(SandboxWallet::bonusCents(server, kAccount), bonus - 200);
}

// Phone credit for number A (30 yuan, 3,000 coins) whose request never
// reached the server: "充值结果暂未确认". The same credit for number B is sent
// and done; its row names B, so no later read tells A done. One lottery bet
// (200 coins) kept back on its way past the app's time-out: not known yet;
// another device of the account spends as many coins on a prize meanwhile,
// and the later read tells nothing. Once the server carries the bet out, the
// next later read finds its row and tells it, wherever the user is.
JOURNEY(ATraceOfAnotherWriteNeverTellsThisOne, nullptr) {
  SandboxServer& server = app->server();
  ASSERT_TRUE(startOnTheMenu(*app));
  // Coins enough for two credits and a bet, earned as the server records it.
  ASSERT_TRUE(SandboxWallet::changeCoins(server, kAccount, 10000, SandboxWallet::CoinRow::kTask,
                                         QStringLiteral("完成每日任务")));
  const qint64 coins = SandboxWallet::coins(server, kAccount);
  const QString creditNotKnown = LostAnswerCheck::notKnownText("充值", LostAnswerCheck::kSeeCoins);
  const QString betNotKnown = LostAnswerCheck::notKnownText("购买", LostAnswerCheck::kSeeCoins);
  const QString applied = QStringLiteral("话费充值申请已提交");
  const QString numberA = QStringLiteral("13800138001");
  const QString numberB = QStringLiteral("13800138002");

  ASSERT_TRUE(app->tapText("兑换"));
  ASSERT_TRUE(app->tapText("话费", 10));
  ASSERT_TRUE(app->waitForText("立即充值"));
  ASSERT_TRUE(app->waitUntilSettled());
  ASSERT_TRUE(app->fill("请输入要充值的手机号码", numberA));
  server.http().dropNextRequest("applyBillPayment.do");
  ASSERT_TRUE(app->tapText("立即充值"));
  ASSERT_TRUE(closeAlert(*app, creditNotKnown, "credit-a-not-known", "好的"));
  ASSERT_TRUE(app->fill(numberA, numberB));
  ASSERT_TRUE(app->tapText("立即充值"));
  ASSERT_TRUE(closeAlert(*app, applied, "credit-b-done", "好的"));
  EXPECT_EQ(SandboxWallet::coinRowsNamed(server, kAccount, "话费充值：" + numberB), 1);

  // One bet, kept back by the server.
  ASSERT_TRUE(app->tapText("彩票", 10));
  ASSERT_TRUE(app->tapText("下一步"));
  ASSERT_TRUE(app->waitForText("确认支付"));
  ASSERT_TRUE(app->waitUntilSettled());
  server.http().delayRequests("saveCaipiao.do");
  ASSERT_TRUE(app->tapText("确认支付"));
  ASSERT_TRUE(app->waitFor([&] { return server.http().delayedRequests() == 1; }));
  // Another device buys a prize for as many coins.
  ASSERT_TRUE(SandboxWallet::changeCoins(server, kAccount, -200, SandboxWallet::CoinRow::kPrize,
                                         QStringLiteral("兑换奖品：电影票")));
  ASSERT_TRUE(app->waitForText(betNotKnown, pastTheTimeOut()))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  ASSERT_TRUE(closeAlert(*app, betNotKnown, "bet-not-known", "好的"));

  // The first later reads: neither A nor the bet is told done.
  app->run(LostAnswerCheck::recheckAfter().first() + 1);
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("first-later-reads");
  EXPECT_FALSE(app->findContaining(applied));
  EXPECT_FALSE(app->findContaining("彩票兑换成功"));

  // The server carries the bet out; the user goes back to the menu.
  server.http().handleDelayedRequests();
  app->back();
  ASSERT_TRUE(app->waitUntilSettled());
  ASSERT_TRUE(app->waitFor([&] { return app->findContaining("彩票兑换成功"); },
                           LostAnswerCheck::recheckAfter().value(1) + 5))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  app->run(0.5);
  app->shot("bet-told-later");
  EXPECT_FALSE(app->findContaining(applied));
  ASSERT_TRUE(app->tapText("好的"));

  // A was never credited; B and the bet once each.
  EXPECT_EQ(SandboxWallet::coinRowsNamed(server, kAccount, "话费充值：" + numberA), 0);
  EXPECT_EQ(SandboxWallet::coinRowsNamed(server, kAccount, "购买彩票"),
            1 + 1);  // the sample's, and this bet
  EXPECT_EQ(SandboxWallet::coins(server, kAccount), coins - 3000 - 200 - 200);
}

// A recharge of 1,000 coins and a seat of "小米充电宝", both from the bonus,
// both kept back by the server past the app's time-out: not known yet. The
// server carries both out, and the app is ended before any later read. At the
// next sign-in the seat's row prompts its join, made without a screen and told
// with its code; the recharge, its first read kept back past its time-out, is
// tapped again before the next read: judged before anything goes out, told
// done, never charged twice.
CRASH_JOURNEY(WritesNotKnownOutliveTheApp, nullptr) {
  ASSERT_TRUE(startOnTheMenu(*app));
  SandboxServer& server = app->server();
  const QString rechargeNotKnown =
      LostAnswerCheck::notKnownText("充值", LostAnswerCheck::kSeeCoinsAndBonus);

  ASSERT_TRUE(app->tapText("博奖"));
  ASSERT_TRUE(JourneySteps::enterPaidRoom(*app));
  server.http().delayRequests("createOrder.do");
  ASSERT_TRUE(JourneySteps::orderSeatFromBonus(*app));
  ASSERT_TRUE(app->waitForText(seatNotKnown(), pastTheTimeOut()))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  ASSERT_TRUE(closeAlert(*app, seatNotKnown(), "seat-not-known"));

  // Back to the menu, then the recharge.
  for (int i = 0; i < 3 && !app->shows("home_left_menu"); ++i) {
    app->back();
    ASSERT_TRUE(app->waitUntilSettled());
  }
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(JourneySteps::openCoinRecharge(*app));
  server.http().delayRequests("createOrder.do");
  for (const char* tap : {"充1,000个", "login_clause_no", "确认支付"})
    ASSERT_TRUE(app->tapText(tap)) << tap;
  ASSERT_TRUE(app->waitForText(rechargeNotKnown, pastTheTimeOut()))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  app->run(0.5);
  app->shot("recharge-not-known");

  // The server carries both out; the app is ended at once.
  const qint64 bonus = SandboxWallet::bonusCents(server, kAccount);
  server.http().handleDelayedRequests();
  ASSERT_EQ(SandboxWallet::bonusCents(server, kAccount), bonus - 100 - 1000);
  app->crash();
}

AFTER_THE_CRASH(WritesNotKnownOutliveTheApp) {
  SandboxServer& server = app->server();
  const qint64 bonus = SandboxWallet::bonusCents(server, kAccount);
  const qint64 coins = SandboxWallet::coins(server, kAccount);
  // The sandbox forgot its sign-ins: the app signs in again. The first read
  // of the coin history after that is kept back past its time-out.
  server.http().delayRequests("pointDateilByMonth.do", 1);
  ASSERT_TRUE(app->openMenu());
  ASSERT_FALSE(app->shows("我的"));
  ASSERT_TRUE(app->signInThroughMenu("13800138000", "sandbox123"));
  // The seat: joined at the sign-in, on no screen of its room.
  ASSERT_TRUE(app->waitForText(BoAwardFormat::paidResult("1000003"), 20))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  app->run(0.5);
  app->shot("seat-joined");
  EXPECT_FALSE(app->findShown("使用账户余额"));
  ASSERT_TRUE(app->tapText("确定"));
  ASSERT_TRUE(app->waitForTextGone(BoAwardFormat::paidResult("1000003")));
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("home");

  // The same recharge tapped again: judged first, told done, not sent.
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(JourneySteps::openCoinRecharge(*app));
  for (const char* tap : {"充1,000个", "login_clause_no", "确认支付"})
    ASSERT_TRUE(app->tapText(tap)) << tap;
  ASSERT_TRUE(closeAlert(*app, "充值摇币成功", "recharge-judged-first"));
  EXPECT_EQ(server.http().delayedRequests(), 1);
  EXPECT_EQ(JourneySteps::requestsTo(*app, "createOrder.do"), 0);
  EXPECT_EQ(SandboxWallet::bonusCents(server, kAccount), bonus);
  EXPECT_EQ(SandboxWallet::coins(server, kAccount), coins);

  // Nothing more is told by the later reads.
  app->run(LostAnswerCheck::recheckAfter().value(1) + 5);
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("after-the-later-reads");
  EXPECT_FALSE(app->findContaining("充值摇币成功"));
  EXPECT_FALSE(app->findContaining("恭喜您成功参与"));
  EXPECT_TRUE(BoAwardPendingJoins::of(kAccount).isEmpty());
}
