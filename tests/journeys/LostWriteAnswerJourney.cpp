#include "JourneyRunner.h"
#include "JourneySteps.h"
#include "core/net/BaseAPI.h"
#include "payments/LostAnswerCheck.h"
#include "rooms/BoAwardFormat.h"
#include "rooms/BoAwardJoin.h"
#include "rooms/BoAwardPendingJoins.h"
#include "server/HttpServer.h"
#include "server/SandboxWallet.h"

// A write that spends coins or the bonus (a purchase, a recharge, a room
// join) that ends without an answer is not told as failed on a guess: the app
// reads where its trace stands on the server right before it (the histories,
// the room's joins) and again before the user can try once more, and says
// what its trace shows. Every such write meets the same two
// cases, in this order: the request never reached the server (its connection
// closed before it was read): the result not known yet, nothing taken; the
// server carried it out and its answer was lost: told done, taken once.

namespace {

const QString kAccount = QStringLiteral("10001");

enum class Fault { NotReached, AnswerLost };

using HistoryPage = QVariantMap (*)(SandboxServer&, const QString&, int);

// A write as the journeys send it, and what it does when it is carried out.
struct Write {
  QString action;         // the end of its request's path
  QStringList taps;       // what the user taps, in turn, to send it
  QString doneText;       // what its success step says
  QString notKnownText;   // what the user reads when its trace does not show it
  qint64 coins = 0;       // the change of the coins
  qint64 bonusCents = 0;  // the change of the bonus
  QString historyName;    // its row of the history holds this
  HistoryPage history = SandboxWallet::coinPage;  // the coins' or the bonus's
  // The kind of the one ledger entry it makes, paid from the bonus (none: a
  // write the ledger does not hold).
  QString ledgerKind = QString();
};

// The rows of the account's history (`history`) whose name holds `name`.
int historyRowsNamed(JourneyApp& app, HistoryPage history, const QString& name) {
  int n = 0;
  for (int number = 0;; ++number) {
    const QVariantMap page = history(app.server(), kAccount, number);
    for (const QVariant& month : page.value("monthArr").toList())
      for (const QVariant& row : month.toMap().value("pointArr").toList())
        n += row.toMap().value("fromname").toString().contains(name) ? 1 : 0;
    if (number + 1 >= page.value("totalpages").toInt()) return n;
  }
}

// Sends `write` from the screen it starts on once for each case, alike for
// every write: its request closed before the server read it (not known yet,
// nothing taken), then carried out with its answer lost (its success
// step, taken once, settled once in the ledger when it holds it). Ends with
// the success step's alert up.
void sendThroughTheCases(JourneyApp& app, const Write& write) {
  const struct {
    const char* name;
    Fault fault;
    QString told;  // what the user reads once the app has looked
    bool done;     // whether the server carried it out
  } cases[] = {{"not-reached", Fault::NotReached, write.notKnownText, false},
               {"answer-lost", Fault::AnswerLost, write.doneText, true}};
  SandboxServer& server = app.server();
  const qint64 coins = SandboxWallet::coins(server, kAccount);
  const qint64 bonus = SandboxWallet::bonusCents(server, kAccount);
  const int rows = historyRowsNamed(app, write.history, write.historyName);
  int handled = 0;
  for (const auto& c : cases) {
    if (c.fault == Fault::NotReached)
      server.http().dropNextRequest(write.action);
    else
      server.http().loseAnswers(write.action, 1);
    for (const QString& tap : write.taps)
      ASSERT_TRUE(app.tapText(tap)) << c.name;
    ASSERT_TRUE(app.waitForText(c.told, 20))
        << c.name << "; visible: " << app.visibleTexts().join(" | ").toStdString();
    app.run(0.5);
    app.shot(c.name);
    handled += c.done ? 1 : 0;
    EXPECT_EQ(SandboxWallet::coins(server, kAccount), coins + (c.done ? write.coins : 0)) << c.name;
    EXPECT_EQ(SandboxWallet::bonusCents(server, kAccount), bonus + (c.done ? write.bonusCents : 0))
        << c.name;
    EXPECT_EQ(JourneySteps::requestsTo(app, write.action), handled) << c.name;
    if (c.done) break;
    ASSERT_TRUE(app.tapText("确定"));
    ASSERT_TRUE(app.waitForTextGone(c.told));
  }
  EXPECT_EQ(server.http().droppedRequests(), 1);
  EXPECT_EQ(server.http().lostAnswers(), 1);
  // Told; nothing more goes out by itself.
  app.run(3);
  EXPECT_EQ(JourneySteps::requestsTo(app, write.action), 1);
  EXPECT_EQ(historyRowsNamed(app, write.history, write.historyName), rows + 1);
  if (write.ledgerKind.isEmpty()) return;
  const QVariantList entries = app.ledger();
  ASSERT_EQ(entries.size(), 1);
  const QVariantMap entry = entries.value(0).toMap();
  EXPECT_EQ(entry.value("kind").toString(), write.ledgerKind);
  EXPECT_EQ(entry.value("heldCents").toLongLong(), -write.bonusCents);
  EXPECT_EQ(entry.value("settlements").toInt(), 1);
}

// Signed in, past the home's tips, the side menu open and still.
bool startOnTheMenu(JourneyApp& app) {
  return app.startSignedIn() && app.passHomeTips() && app.openMenu() && app.waitUntilSettled();
}

// Back to the side menu from a screen opened from it.
bool backToMenu(JourneyApp& app) {
  for (int i = 0; i < 5 && !app.shows("home_left_menu") && !app.shows("设置"); ++i) {
    app.back();
    app.shot("back");
  }
  if (!app.shows("设置") && !app.openMenu()) return false;
  return app.waitUntilSettled();
}

// The sandbox's ledger holds `count` entries, all of `kind`, each settled once.
void expectEachSettledOnce(JourneyApp& app, const QString& kind, int count) {
  const QVariantList entries = app.ledger();
  ASSERT_EQ(entries.size(), count);
  for (const QVariant& entry : entries) {
    EXPECT_EQ(entry.toMap().value("kind").toString(), kind);
    EXPECT_EQ(entry.toMap().value("settlements").toInt(), 1);
  }
}

const QString kPaidRoom = QStringLiteral("PM502");  // "小米充电宝", 1 yuan a code

// The lobby loaded anew, as the user has it: through the menu to the home
// and back to "博奖". Ends with its list in (what it offers over it).
bool reloadLobby(JourneyApp& app) {
  if (!app.tapText("home_left_menu") || !app.waitUntilSettled() || !app.tapText("蕨光"))
    return false;
  if (!app.waitUntilSettled() || !app.openMenu() || !app.tapText("博奖")) return false;
  return app.waitFor([&] { return app.findShown("进入房间"); }) && app.waitUntilSettled();
}

// How often each of the account's seat orders of the room bought a code,
// as the server's room records it: one entry per paid order.
QList<int> codesPerSeatOrder(SandboxServer& server, const QString& room) {
  QVariantMap codeOrders;
  for (const QVariant& r : server.state().value("rooms").toList())
    if (r.toMap().value("prizemessageid") == room)
      codeOrders = r.toMap().value("codeorders").toMap();
  QList<int> out;
  const QVariantMap orders = server.state().value("wallet/orders").toMap();
  for (auto it = orders.cbegin(); it != orders.cend(); ++it) {
    const QVariantMap order = it->toMap();
    if (order.value("userId") != kAccount || order.value("awardId") != room) continue;
    int codes = 0;
    for (const QVariant& orderId : codeOrders)
      codes += orderId.toString() == it.key() ? 1 : 0;
    out << codes;
  }
  return out;
}

}  // namespace

// A coin purchase of an ad's prize ("星河手机代金券", 120 coins) from its
// purchase screen; the pool then lists it.
JOURNEY(LostCoinPurchaseAnswer, nullptr) {
  ASSERT_TRUE(startOnTheMenu(*app));
  const qint64 coins = SandboxWallet::coins(app->server(), kAccount);
  ASSERT_EQ(JourneySteps::coinsShown(*app), coins);
  ASSERT_TRUE(JourneySteps::openPrizePurchase(*app, "摇币购买"));
  sendThroughTheCases(*app, {.action = "buyExchangePrize.do",
                             .taps = {"确认支付"},
                             .doneText = "购买成功，请到我的奖池里查看",
                             .notKnownText = LostAnswerCheck::notKnownText(
                                 "购买", LostAnswerCheck::kSeePoolAndCoins),
                             .coins = -120,
                             .historyName = "星河手机代金券"});
  ASSERT_FALSE(HasFatalFailure());

  ASSERT_TRUE(app->tapText("去奖池"));
  app->run(2);
  if (app->shows("恭喜你获得新奖品")) {
    ASSERT_TRUE(app->tapText("确定"));
  }
  EXPECT_TRUE(app->waitFor([&] { return app->findContaining("星河手机代金券"); }, 5))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  app->shot("pool");
  for (int i = 0; i < 4 && !app->shows("home_left_menu"); ++i) {
    ASSERT_TRUE(app->tapText("back_btn_w"));
    app->waitUntilSettled();
  }
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("menu-after");
  EXPECT_EQ(JourneySteps::coinsShown(*app), coins - 120);
}

// A recharge of 1,000 coins for 10 yuan paid from the bonus (56.50 yuan):
// the balance ticked on the confirmation, which then reads "确认支付". The
// ledger holds one order, paid from the bonus, settled once.
JOURNEY(LostRechargeAnswer, nullptr) {
  ASSERT_TRUE(startOnTheMenu(*app));
  const qint64 coins = SandboxWallet::coins(app->server(), kAccount);
  ASSERT_EQ(JourneySteps::coinsShown(*app), coins);
  ASSERT_GE(SandboxWallet::bonusCents(app->server(), kAccount), 1000);
  ASSERT_TRUE(JourneySteps::openCoinRecharge(*app));
  sendThroughTheCases(*app, {.action = "createOrder.do",
                             .taps = {"充1,000个", "login_clause_no", "确认支付"},
                             .doneText = "充值摇币成功",
                             .notKnownText = LostAnswerCheck::notKnownText(
                                 "充值", LostAnswerCheck::kSeeCoinsAndBonus),
                             .coins = 1000,
                             .bonusCents = -1000,
                             .historyName = "摇币充值",
                             .ledgerKind = "coins"});
  ASSERT_FALSE(HasFatalFailure());

  ASSERT_TRUE(app->tapText("确定"));
  ASSERT_TRUE(backToMenu(*app));
  app->shot("menu-after");
  EXPECT_EQ(JourneySteps::coinsShown(*app), coins + 1000);
}

// A prize bought with money from its purchase screen ("星河手机代金券", 10
// yuan), the bonus (56.50 yuan) ticked: the balance covers it, so the order
// goes out at once and the server settles it from the bonus. The ledger holds
// one order, paid from the bonus, settled once; the pool lists the prize.
JOURNEY(LostMoneyOrderAnswer, nullptr) {
  ASSERT_TRUE(startOnTheMenu(*app));
  ASSERT_GE(SandboxWallet::bonusCents(app->server(), kAccount), 1000);
  ASSERT_TRUE(JourneySteps::openPrizePurchase(*app, "现金购买"));
  ASSERT_TRUE(app->tapText("login_clause_no"));
  ASSERT_TRUE(app->waitForText("还需支付"));
  app->shot("bonus-ticked");
  sendThroughTheCases(*app, {.action = "createOrder.do",
                             .taps = {"确认支付"},
                             .doneText = "购买成功，请到我的奖池里查看",
                             .notKnownText = LostAnswerCheck::notKnownText(
                                 "购买", LostAnswerCheck::kSeePoolAndBonus),
                             .bonusCents = -1000,
                             .historyName = "星河手机代金券",
                             .history = SandboxWallet::bonusPage,
                             .ledgerKind = "prize"});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(JourneySteps::prizeUnitsAfterPurchase(*app), 1);
}

// One more throw in the first room of the lobby (a coin room, 10 coins), from
// the room: the coins read again show the join made, and the room, reloaded
// behind the message, counts it, with one more join left.
JOURNEY(LostRoomJoinAnswer, nullptr) {
  ASSERT_TRUE(startOnTheMenu(*app));
  ASSERT_TRUE(app->tapText("博奖"));
  ASSERT_TRUE(app->tapText("进入房间", 10));
  ASSERT_TRUE(app->waitForText("博奖房间"));
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("room");
  EXPECT_TRUE(app->shows("2人参与/还差4人"));
  sendThroughTheCases(
      *app, {.action = "shakeAndGoRoom.do",
             .taps = {"bo_room_shake_again", "再来一发"},
             .doneText = BoAwardJoin::kJoinCheckedText,
             .notKnownText = LostAnswerCheck::notKnownText("参与", LostAnswerCheck::kSeeRooms),
             .coins = -10,
             .historyName = "参与博奖：iPhone 6 手机"});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(app->tapText("确定"));
  ASSERT_TRUE(app->waitForTextGone(BoAwardJoin::kJoinCheckedText));
  EXPECT_TRUE(app->waitForText("3人参与/还差3人"))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  EXPECT_TRUE(app->shows("bo_room_shake_again"));
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("room-after");
}

// One more code in the paid room "小米充电宝" (1 yuan), from the room, its
// seat paid from the bonus (56.50 yuan), then the join. Its answer lost: the
// room read again shows the join made: the code told, nothing kept pending,
// the lobby's next load offers nothing. Its request closed before the server
// read it: kept pending, its result not known yet; "稍后", the lobby's next
// load offers it again, and "重试" joins once. Each paid seat buys one code.
JOURNEY(LostPaidRoomJoinAnswer, nullptr) {
  ASSERT_TRUE(startOnTheMenu(*app));
  SandboxServer& server = app->server();
  const qint64 bonus = SandboxWallet::bonusCents(server, kAccount);
  ASSERT_TRUE(app->tapText("博奖"));
  ASSERT_TRUE(JourneySteps::enterPaidRoom(*app));
  app->shot("room");
  EXPECT_TRUE(app->shows("2人参与/还差4人"));

  // The answer lost.
  server.http().loseAnswers("shakeAndGoRoom.do", 1);
  ASSERT_TRUE(JourneySteps::orderSeatFromBonus(*app));
  ASSERT_TRUE(app->waitForText(BoAwardFormat::paidResult("1000003"), 20))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  app->run(0.5);
  app->shot("answer-lost-told");
  EXPECT_FALSE(app->findContaining("参与失败"));
  EXPECT_EQ(server.http().lostAnswers(), 1);
  EXPECT_EQ(JourneySteps::requestsTo(*app, "shakeAndGoRoom.do"), 1);
  EXPECT_EQ(SandboxWallet::bonusCents(server, kAccount), bonus - 100);
  EXPECT_TRUE(BoAwardPendingJoins::of(kAccount).isEmpty());
  ASSERT_TRUE(app->tapText("进入房间"));
  EXPECT_TRUE(app->waitForText("3人参与/还差3人"))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("room-after-lost");

  // Nothing is offered again; nothing more went out.
  app->back();
  ASSERT_TRUE(reloadLobby(*app));
  app->run(2);
  app->shot("lobby-reloaded");
  EXPECT_FALSE(app->findContaining("参与失败"));
  EXPECT_EQ(JourneySteps::requestsTo(*app, "shakeAndGoRoom.do"), 1);

  // The request closed before the server read it: kept, told, offered again.
  ASSERT_TRUE(JourneySteps::enterPaidRoom(*app));
  server.http().dropNextRequest("shakeAndGoRoom.do");
  ASSERT_TRUE(JourneySteps::orderSeatFromBonus(*app));
  const QString notJoined = LostAnswerCheck::notKnownText("参与", LostAnswerCheck::kSeeRooms);
  ASSERT_TRUE(app->waitForText(notJoined, 20))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  app->run(0.5);
  app->shot("not-reached-told");
  EXPECT_EQ(server.http().droppedRequests(), 1);
  EXPECT_EQ(JourneySteps::requestsTo(*app, "shakeAndGoRoom.do"), 1);
  EXPECT_EQ(SandboxWallet::bonusCents(server, kAccount), bonus - 200);
  EXPECT_EQ(BoAwardPendingJoins::of(kAccount).size(), 1);
  ASSERT_TRUE(app->tapText("稍后"));
  ASSERT_TRUE(app->waitForTextGone(notJoined));
  app->back();
  ASSERT_TRUE(reloadLobby(*app));
  ASSERT_TRUE(app->waitForText(notJoined));
  app->run(0.5);
  app->shot("offered-again");
  ASSERT_TRUE(app->tapText("重试"));
  ASSERT_TRUE(app->waitForText(BoAwardFormat::paidResult("1000004"), 20))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  app->run(0.5);
  app->shot("retried");
  EXPECT_EQ(JourneySteps::requestsTo(*app, "shakeAndGoRoom.do"), 2);
  EXPECT_TRUE(BoAwardPendingJoins::of(kAccount).isEmpty());
  ASSERT_TRUE(app->tapText("进入房间"));
  EXPECT_TRUE(app->waitForText("4人参与/还差2人"))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  EXPECT_TRUE(app->waitForText("等待开奖"));
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("room-after-retry");

  // Paid twice, two codes: one for each seat.
  EXPECT_EQ(SandboxWallet::bonusCents(server, kAccount), bonus - 200);
  EXPECT_EQ(codesPerSeatOrder(server, kPaidRoom), (QList<int>{1, 1}));
}

// A lost answer is judged by the write's own rows in the histories, newer than
// the read right before it, never by the figures the app last held. Here,
// before each recharge of 1,000 coins from the bonus, the app's figures go
// stale behind its back (another device spends 100 coins and a room's refund
// adds 1.00 yuan to the bonus, each with its row):
// - its request closed before the server read it: not known yet (never told
//   recharged), nothing taken;
// - tried again, its answer lost: recharged, taken once;
// - a server slower than the app's time-out: not known yet; the server then
//   carries it out, and the user, told to look before trying again, taps it
//   again at once: the read before the retry shows the first done, so it is
//   told recharged and not sent again;
// - once more as slow, the user back on the menu: the app's later read finds
//   it done, tells the user and the menu's coins show it.
// Each recharge is taken and settled in the ledger once.
JOURNEY(LostAnswerOnStaleFigures, nullptr) {
  ASSERT_TRUE(startOnTheMenu(*app));
  SandboxServer& server = app->server();
  const qint64 coins = SandboxWallet::coins(server, kAccount);
  const qint64 bonus = SandboxWallet::bonusCents(server, kAccount);
  ASSERT_EQ(JourneySteps::coinsShown(*app), coins);
  ASSERT_GE(bonus, 4000);
  // What another device and a refund do between two of the app's reads.
  int changesElsewhere = 0;
  auto changeBehindTheApp = [&] {
    ++changesElsewhere;
    return SandboxWallet::changeCoins(server, kAccount, -100, SandboxWallet::CoinRow::kPrize,
                                      QStringLiteral("另一台设备兑换")) &&
           SandboxWallet::changeBonus(server, kAccount, 100, SandboxWallet::BonusRow::kRefund,
                                      QStringLiteral("博奖退款：小米充电宝"));
  };
  auto coinsNow = [&](int recharges) { return coins - 100 * changesElsewhere + 1000 * recharges; };
  auto bonusNow = [&](int recharges) { return bonus + 100 * changesElsewhere - 1000 * recharges; };
  ASSERT_TRUE(JourneySteps::openCoinRecharge(*app));
  const QString notKnown =
      LostAnswerCheck::notKnownText("充值", LostAnswerCheck::kSeeCoinsAndBonus);
  const QStringList taps{"充1,000个", "login_clause_no", "确认支付"};
  auto recharge = [&](const char* name) {
    for (const QString& tap : taps)
      if (!app->tapText(tap)) return false;
    app->shot(name);
    return true;
  };
  auto told = [&](const QString& text, const char* name, double within = 20) {
    const bool shown = app->waitForText(text, within);
    EXPECT_TRUE(shown) << name << "; visible: " << app->visibleTexts().join(" | ").toStdString();
    app->run(0.5);
    app->shot(name);
    return shown;
  };
  auto closeAlert = [&](const QString& text) {
    return app->tapText("确定") && app->waitForTextGone(text);
  };

  // Never reached the server.
  ASSERT_TRUE(changeBehindTheApp());
  server.http().dropNextRequest("createOrder.do");
  ASSERT_TRUE(recharge("not-reached"));
  ASSERT_TRUE(told(notKnown, "not-reached-told"));
  EXPECT_FALSE(app->findContaining("成功"));
  EXPECT_FALSE(app->findContaining(BaseAPI::kNetworkFailureText));
  EXPECT_EQ(SandboxWallet::coins(server, kAccount), coinsNow(0));
  EXPECT_EQ(SandboxWallet::bonusCents(server, kAccount), bonusNow(0));
  EXPECT_EQ(JourneySteps::requestsTo(*app, "createOrder.do"), 0);
  ASSERT_TRUE(closeAlert(notKnown));

  // Tried again; its answer lost.
  ASSERT_TRUE(changeBehindTheApp());
  server.http().loseAnswers("createOrder.do", 1);
  ASSERT_TRUE(recharge("answer-lost"));
  ASSERT_TRUE(told("充值摇币成功", "answer-lost-told"));
  EXPECT_EQ(SandboxWallet::coins(server, kAccount), coinsNow(1));
  EXPECT_EQ(SandboxWallet::bonusCents(server, kAccount), bonusNow(1));
  EXPECT_EQ(JourneySteps::requestsTo(*app, "createOrder.do"), 1);
  ASSERT_TRUE(closeAlert("充值摇币成功"));

  // A server slower than the app's time-out; the user taps it again at once.
  const double slowest = BaseAPI::sharedAPI().transferTimeout() / 1000.0 + 20;
  ASSERT_TRUE(changeBehindTheApp());
  server.http().delayRequests("createOrder.do");
  ASSERT_TRUE(recharge("slow-server"));
  ASSERT_TRUE(app->waitFor([&] { return server.http().delayedRequests() == 1; }));
  ASSERT_TRUE(told(notKnown, "slow-server-told", slowest));
  EXPECT_FALSE(app->findContaining(BaseAPI::kNetworkFailureText));
  server.http().handleDelayedRequests();
  EXPECT_EQ(SandboxWallet::coins(server, kAccount), coinsNow(2));
  ASSERT_TRUE(closeAlert(notKnown));
  ASSERT_TRUE(recharge("retried"));
  ASSERT_TRUE(told("充值摇币成功", "retry-told-done"));
  EXPECT_EQ(JourneySteps::requestsTo(*app, "createOrder.do"), 2);
  EXPECT_EQ(SandboxWallet::bonusCents(server, kAccount), bonusNow(2));
  ASSERT_TRUE(closeAlert("充值摇币成功"));

  // As slow again, the user back on the menu meanwhile: told by the later read.
  ASSERT_TRUE(changeBehindTheApp());
  server.http().delayRequests("createOrder.do");
  ASSERT_TRUE(recharge("slow-again"));
  ASSERT_TRUE(app->waitFor([&] { return server.http().delayedRequests() == 2; }));
  ASSERT_TRUE(told(notKnown, "slow-again-told", slowest));
  server.http().handleDelayedRequests();
  ASSERT_TRUE(closeAlert(notKnown));
  ASSERT_TRUE(backToMenu(*app));
  ASSERT_TRUE(told("充值摇币成功", "told-later", LostAnswerCheck::recheckAfter().first() + 5));
  ASSERT_TRUE(closeAlert("充值摇币成功"));
  EXPECT_TRUE(app->waitFor([&] { return JourneySteps::coinsShown(*app) == coinsNow(3); }))
      << "coins shown: " << JourneySteps::coinsShown(*app);
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("menu-after");

  // Three recharges taken, each settled once from the bonus; nothing told
  // twice (past the time of the next read).
  app->run(LostAnswerCheck::recheckAfter().value(1) + 5);
  EXPECT_FALSE(app->findContaining("充值摇币成功"));
  EXPECT_EQ(JourneySteps::requestsTo(*app, "createOrder.do"), 3);
  EXPECT_EQ(SandboxWallet::bonusCents(server, kAccount), bonusNow(3));
  expectEachSettledOnce(*app, "coins", 3);
}

namespace {

// A seat of the paid room "小米充电宝" (1 yuan) ordered from the room, paid
// from the bonus by a server slower than the app's time-out: the user reads
// that the payment is not known yet (`seat` more seat orders reached the
// server before), the server settles the seat and the user closes the alert.
bool seatSettledAfterTheTimeOut(JourneyApp& app, const char* name, int seat) {
  SandboxServer& server = app.server();
  const qint64 bonus = SandboxWallet::bonusCents(server, kAccount);
  const double slowest = BaseAPI::sharedAPI().transferTimeout() / 1000.0 + 20;
  const QString seatNotKnown = LostAnswerCheck::notKnownText("支付", LostAnswerCheck::kSeeBonus);
  server.http().delayRequests("createOrder.do");
  if (!JourneySteps::orderSeatFromBonus(app)) return false;
  if (!app.waitFor([&] { return server.http().delayedRequests() == seat + 1; })) return false;
  if (!app.waitForText(seatNotKnown, slowest)) {
    ADD_FAILURE() << name << "; visible: " << app.visibleTexts().join(" | ").toStdString();
    return false;
  }
  app.run(0.5);
  app.shot(name);
  EXPECT_EQ(SandboxWallet::bonusCents(server, kAccount), bonus) << name;
  server.http().handleDelayedRequests();
  EXPECT_EQ(SandboxWallet::bonusCents(server, kAccount), bonus - 100) << name;
  return app.tapText("确定") && app.waitForTextGone(seatNotKnown);
}

double laterRead() {
  return LostAnswerCheck::recheckAfter().value(1) + 10;
}

}  // namespace

// One more code in the paid room "小米充电宝" (1 yuan), its seat paid from
// the bonus by a server slower than the app's time-out: the user reads that
// the payment is not known yet, and the server settles the seat after that.
// The user still in the room, the app's later read finds the seat paid and
// joins with it there, the code told and counted in the room. The seat order
// is settled once and bought one code.
JOURNEY(SeatPaidAfterTheTimeOut, nullptr) {
  ASSERT_TRUE(startOnTheMenu(*app));
  SandboxServer& server = app->server();
  const qint64 bonus = SandboxWallet::bonusCents(server, kAccount);
  ASSERT_TRUE(app->tapText("博奖"));
  ASSERT_TRUE(JourneySteps::enterPaidRoom(*app));
  EXPECT_TRUE(app->shows("2人参与/还差4人"));

  ASSERT_TRUE(seatSettledAfterTheTimeOut(*app, "seat-not-known", 0));
  ASSERT_TRUE(app->waitForText(BoAwardFormat::paidResult("1000003"), laterRead()))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  app->run(0.5);
  app->shot("joined-later");
  ASSERT_TRUE(app->tapText("进入房间"));
  EXPECT_TRUE(app->waitForText("3人参与/还差3人"))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("room-joined-later");

  EXPECT_EQ(SandboxWallet::bonusCents(server, kAccount), bonus - 100);
  EXPECT_EQ(JourneySteps::requestsTo(*app, "createOrder.do"), 1);
  EXPECT_EQ(codesPerSeatOrder(server, kPaidRoom), QList<int>{1});
  EXPECT_TRUE(BoAwardPendingJoins::of(kAccount).isEmpty());
  expectEachSettledOnce(*app, "roomSeat", 1);
}

// The same, the user back in the lobby when the seat shows paid, and the join
// the app then sends for the seat lost on its way: told not known yet. The
// room, opened again, offers that join at once, and its "重试" joins with the
// seat, no pay pop-up. The seat order is settled once and bought one code.
JOURNEY(SeatPaidAfterTheTimeOutAwayFromTheRoom, nullptr) {
  ASSERT_TRUE(startOnTheMenu(*app));
  SandboxServer& server = app->server();
  const qint64 bonus = SandboxWallet::bonusCents(server, kAccount);
  const QString joinNotKnown = LostAnswerCheck::notKnownText("参与", LostAnswerCheck::kSeeRooms);
  ASSERT_TRUE(app->tapText("博奖"));
  ASSERT_TRUE(JourneySteps::enterPaidRoom(*app));
  EXPECT_TRUE(app->shows("2人参与/还差4人"));

  ASSERT_TRUE(seatSettledAfterTheTimeOut(*app, "seat-not-known", 0));
  server.http().dropNextRequest("shakeAndGoRoom.do");
  app->back();
  ASSERT_TRUE(app->waitForText("进入房间"));
  app->shot("lobby");
  ASSERT_TRUE(app->waitForText(joinNotKnown, laterRead()))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  app->run(0.5);
  app->shot("join-not-known");
  EXPECT_EQ(server.http().droppedRequests(), 1);
  EXPECT_EQ(BoAwardPendingJoins::of(kAccount).size(), 1);
  ASSERT_TRUE(app->tapText("稍后"));
  ASSERT_TRUE(app->waitForTextGone(joinNotKnown));

  // The room (the lobby is still on its page) offers it at once; "重试"
  // joins with the seat, with no pay pop-up.
  EXPECT_TRUE(app->shows("需支付\n1.00元"));
  ASSERT_TRUE(app->tapText("进入房间"));
  ASSERT_TRUE(app->waitForText(joinNotKnown));
  app->run(0.5);
  app->shot("room-offers-it");
  EXPECT_TRUE(app->findShown("2人参与/还差4人"));
  ASSERT_TRUE(app->tapText("重试"));
  ASSERT_TRUE(app->waitForText(BoAwardFormat::paidResult("1000003"), 20))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  EXPECT_FALSE(app->findShown("使用账户余额"));
  app->run(0.5);
  app->shot("joined-with-the-seat");
  ASSERT_TRUE(app->tapText("进入房间"));
  EXPECT_TRUE(app->waitForText("3人参与/还差3人"))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("room-after");

  // The seat paid once and bought one code; nothing left pending.
  EXPECT_EQ(SandboxWallet::bonusCents(server, kAccount), bonus - 100);
  EXPECT_EQ(JourneySteps::requestsTo(*app, "createOrder.do"), 1);
  EXPECT_EQ(codesPerSeatOrder(server, kPaidRoom), QList<int>{1});
  EXPECT_TRUE(BoAwardPendingJoins::of(kAccount).isEmpty());
  expectEachSettledOnce(*app, "roomSeat", 1);
}

// One more code in the paid room "小米充电宝", paid on the payment page,
// which answers that the payment is still being processed (8000): the join
// waits, kept, and is never told as paid. The lobby loaded anew offers it as
// a payment not confirmed yet; "重试" while the payment has not arrived (the
// server's clock held) is refused by the server, and still not told as paid.
// Once the payment has gone through, the lobby offers it again and "重试"
// joins with the seat paid, no pay pop-up. Nothing is paid again.
JOURNEY(PaidSeatStillProcessingIsNeverToldPaid, nullptr) {
  ASSERT_TRUE(startOnTheMenu(*app));
  SandboxServer& server = app->server();
  const qint64 bonus = SandboxWallet::bonusCents(server, kAccount);
  ASSERT_TRUE(app->tapText("博奖"));
  ASSERT_TRUE(JourneySteps::enterPaidRoom(*app));
  ASSERT_TRUE(app->tapText("bo_room_shake_again"));
  ASSERT_TRUE(app->waitForText("使用账户余额"));
  ASSERT_TRUE(app->tapText("确定"));
  ASSERT_TRUE(app->answerPaymentPage(8000));
  ASSERT_TRUE(app->waitForText("正在处理中", 20))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  app->run(0.5);
  app->shot("processing");
  EXPECT_EQ(BoAwardPendingJoins::of(kAccount).size(), 1);
  ASSERT_TRUE(app->tapText("稍后"));
  ASSERT_TRUE(app->waitForTextGone("正在处理中"));

  // The lobby loaded anew: offered as not confirmed, never as paid.
  app->back();
  ASSERT_TRUE(reloadLobby(*app));
  const QString offered = BoAwardFormat::unpaidNotJoined("正在处理中");
  ASSERT_TRUE(app->waitForText(offered))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  app->run(0.5);
  app->shot("offered-not-paid");
  EXPECT_FALSE(app->findContaining("已支付"));
  ASSERT_TRUE(app->tapText("重试"));
  const QString refused = BoAwardFormat::unpaidNotJoined("请先支付博奖费用");
  ASSERT_TRUE(app->waitForText(refused, 20))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  app->run(0.5);
  app->shot("retry-refused");
  EXPECT_FALSE(app->findContaining("已支付"));
  EXPECT_EQ(BoAwardPendingJoins::of(kAccount).size(), 1);
  ASSERT_TRUE(app->tapText("稍后"));
  ASSERT_TRUE(app->waitForTextGone(refused));
  EXPECT_EQ(SandboxWallet::bonusCents(server, kAccount), bonus);
  EXPECT_EQ(JourneySteps::requestsTo(*app, "createOrder.do"), 1);
  EXPECT_EQ(codesPerSeatOrder(server, kPaidRoom), QList<int>{0});

  // A few seconds later the payment has gone through; the lobby loaded anew
  // offers the join again, and "重试" joins with the seat: the dice and the
  // code, no pay pop-up.
  app->passServerTime(10);
  ASSERT_TRUE(reloadLobby(*app));
  ASSERT_TRUE(app->waitFor([&] { return app->findContaining("暂未参与"); }))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  ASSERT_TRUE(app->tapText("重试"));
  ASSERT_TRUE(app->waitForText(BoAwardFormat::paidResult("1000003"), 20))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  EXPECT_FALSE(app->findShown("使用账户余额"));
  app->run(0.5);
  app->shot("joined-once-paid");
  ASSERT_TRUE(app->tapText("进入房间"));
  EXPECT_TRUE(app->waitForText("3人参与/还差3人"))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("room-after");

  // One seat order, paid on the page and settled once, bought one code.
  EXPECT_EQ(SandboxWallet::bonusCents(server, kAccount), bonus);
  EXPECT_EQ(JourneySteps::requestsTo(*app, "createOrder.do"), 1);
  EXPECT_EQ(codesPerSeatOrder(server, kPaidRoom), QList<int>{1});
  EXPECT_TRUE(BoAwardPendingJoins::of(kAccount).isEmpty());
  expectEachSettledOnce(*app, "roomSeat", 1);
}
