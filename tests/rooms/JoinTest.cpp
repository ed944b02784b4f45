#include <QPointer>

#include "RoomsTestSupport.h"
#include "api/BoAwardModel.h"
#include "core/net/BaseAPI.h"
#include "payments/LostAnswerCheck.h"
#include "payments/PrizeAmountLabel.h"
#include "platform/NetworkActivity.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "rooms/BoAwardFormat.h"
#include "rooms/BoAwardNotOpendViewController.h"
#include "rooms/BoAwardPaidJoin.h"
#include "rooms/BoAwardPayCodeForRMBAlartView.h"
#include "rooms/BoAwardPendingJoins.h"
#include "server/HttpServer.h"
#include "server/SandboxRooms.h"
#include "server/SandboxUsers.h"
#include "server/SandboxWallet.h"

namespace {

const QString kJoin = "/wlp/moshake_618/shakeAndGoRoom.do";
const QString kOrder = "/wlp/alipay/createOrder.do";
const QString kPending = "kUserDefaultsBoAwardPendingJoins";

class JoinTest : public RoomsTest {
 protected:
  // The lobby on the page of `room`, its join button pressed and what it
  // shows settled.
  BoAwardViewController* pressJoin(const QString& room) {
    BoAwardViewController* lobby = openLobby();
    const int page = pageOf(lobby, room);
    EXPECT_GE(page, 0);
    showPage(lobby, page);
    lobby->boAwardButton()->sendActionsForControlEvents(Button::TouchUpInside);
    Settle::settle();
    return lobby;
  }
  // The pay pop-up of a paid room confirmed, the toggle as asked.
  void confirmPay(BoAwardViewController* lobby, bool useBalance) {
    BoAwardPayCodeForRMBAlartView* pay = lobby->join()->payView();
    ASSERT_NE(pay, nullptr);
    if (useBalance) pay->balanceUseBtn()->sendActionsForControlEvents(Button::TouchUpInside);
    pay->confirmButton()->sendActionsForControlEvents(Button::TouchUpInside);
    advance(BoAwardPayCodeForRMBAlartView::kCloseFade + 0.1);
  }
  void setBalance(const QString& yuan) {
    SandboxUsers::of(*server).byAccountId("10002")->insert("totalbonus", yuan);
    UserInfoItem::sharedUser().setTotalbonus(yuan);
  }
  // Waits for the throw to start and lets the dice land.
  void land(BoAwardViewController* lobby) {
    ASSERT_TRUE(waitUntil([&] { return lobby->join()->diceView() != nullptr; }));
    advance(BoAwardDiceView::kDuration + 0.1);
  }
  int pendingCount() const { return UserDefaults::standard().array(kPending).size(); }
  // A join of the paid room made with a paid order given to the user, as
  // the app sends it.
  void joinOnTheServer(const QString& room) {
    SandboxRooms::addPaidOrder(*server, "10002", room);
    bool answered = false;
    BoAwardModel::shareModel().getBoAwardShakeGoRoom(
        room, [&](const BoAwardShakeResult&, const QString&, ResultStatus status) {
          answered = true;
          EXPECT_TRUE(status);
        });
    ASSERT_TRUE(waitUntil([&] { return answered; }));
  }
  // The room's time has come on the server: it ends, and gives back what
  // its end owes.
  void endOnTheServer(const QString& room) {
    QVariantList rooms = server->state().value("rooms").toList();
    for (QVariant& v : rooms) {
      QVariantMap r = v.toMap();
      if (r.value("prizemessageid") != room) continue;
      r.insert("closeatms", server->http().now());
      v = r;
    }
    SandboxRooms::storeRooms(*server, rooms);
    SandboxRooms::endDue(*server);
  }
};

TEST_F(JoinTest, CoinJoinThrowsTheServersDiceAndOpensTheJoinedRoom) {
  BoAwardViewController* lobby = pressJoin("PM501");
  EXPECT_EQ(alertText(), "参与博奖需要消耗 20个摇币,确定参与吗?\n参与此次博奖每人最多三次!");
  EXPECT_EQ(alertButtons(), (QStringList{"下一次", "参与博奖"}));
  pressAlert(1);
  land(lobby);
  BoAwardDiceView* dice = lobby->join()->diceView();
  ASSERT_NE(dice, nullptr);
  ASSERT_EQ(dice->dice().size(), 3);
  EXPECT_TRUE(dice->animateEnded());
  // The dice the server threw, landed on the first row.
  EXPECT_EQ(dice->dice().at(2)->center(), BoAwardDiceView::target(dice->bounds().size(), 2));
  EXPECT_EQ(alertText(), BoAwardFormat::coinResult(dice->dicesNum()));
  EXPECT_EQ(alertButtons(), (QStringList{"取消", "去查看"}));
  EXPECT_EQ(dicePlays, 1);
  EXPECT_EQ(FLClient::currentClient().boAwardRoomTipCount(), 1);
  EXPECT_EQ(infoChanged, 1);
  EXPECT_EQ(entriesOf("PM501", "10002"), 1);
  pressAlert(1);  // "去查看"
  EXPECT_EQ(lobby->join()->diceView(), nullptr);
  auto* room = qobject_cast<BoAwardNotOpendViewController*>(nav->topViewController());
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->prizemessageid(), "PM501");
}

TEST_F(JoinTest, RefusedCoinJoinAlertsAndChangesNothing) {
  SandboxUsers::of(*server).byAccountId("10002")->insert("allpoints", "3");
  BoAwardViewController* lobby = pressJoin("PM501");
  pressAlert(1);
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertText(), "金币不足,快去摇奖赚金币吧");
  EXPECT_EQ(lobby->join()->diceView(), nullptr);
  EXPECT_EQ(FLClient::currentClient().boAwardRoomTipCount(), 0);
  EXPECT_EQ(infoChanged, 0);
}

TEST_F(JoinTest, PayPopupRowsForBalancesAboveAndBelowThePrice) {
  struct Case {
    QString balance;
    bool rowShown;
    QString fromBalance, toPay;
  };
  const QList<Case> cases{{"56.50", true, "3.00", "0.00"},
                          {"1.25", true, "1.25", "1.75"},
                          {"3.00", true, "3.00", "0.00"},
                          {"", false, "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balance.toStdString());
    UserInfoItem::sharedUser().setTotalbonus(c.balance);
    auto* pay = new BoAwardPayCodeForRMBAlartView;
    pay->setPrice("3.00");
    pay->show();
    advance(0.4);
    EXPECT_EQ(pay->contentLabel()->text(),
              "参与此博奖房间需支付3.00元获得博奖机会一次，确定参与吗？");
    EXPECT_EQ(pay->balanceBackground()->isHidden(), !c.rowShown);
    EXPECT_TRUE(pay->factPayRMBbackground()->isHidden());
    if (c.rowShown) {
      EXPECT_EQ(pay->balanceLabel()->text(), c.fromBalance + "元");
      EXPECT_EQ(pay->factPayLabel()->text(), c.toPay + "元");
    }
    pay->balanceUseBtn()->sendActionsForControlEvents(Button::TouchUpInside);
    EXPECT_TRUE(pay->useBalance());
    EXPECT_FALSE(pay->factPayRMBbackground()->isHidden());
    EXPECT_EQ(pay->balanceUseBtn()->image().name(), "login_clause_yes");
    QList<bool> bought;
    pay->setBuyBoAwardCode([&](bool b) { bought << b; });
    pay->confirmButton()->sendActionsForControlEvents(Button::TouchUpInside);
    EXPECT_TRUE(bought.isEmpty());  // after the fade
    advance(0.6);
    EXPECT_EQ(bought, QList<bool>{true});
  }
}

TEST_F(JoinTest, PaidFromTheBalanceThrowsSixSixesAndTellsTheCode) {
  setBalance("5.00");
  BoAwardViewController* lobby = pressJoin("PM502");
  confirmPay(lobby, true);
  land(lobby);
  const auto order = lastRequest(kOrder);
  ASSERT_TRUE(order);
  EXPECT_EQ(order->params.value("isreduce"), "1");
  EXPECT_EQ(order->params.value("orderType"), "1");
  EXPECT_EQ(order->params.value("awardId"), "PM502");
  EXPECT_EQ(order->params.value("subject"), "博奖");
  EXPECT_EQ(order->params.value("body"), "小米充电宝");
  EXPECT_TRUE(payApp->orders.isEmpty());  // the balance paid it all
  BoAwardDiceView* dice = lobby->join()->diceView();
  ASSERT_NE(dice, nullptr);
  EXPECT_EQ(dice->dice().size(), 6);
  EXPECT_EQ(dice->dicesNum(), 36);
  EXPECT_EQ(dice->dice().at(3)->center(), BoAwardDiceView::target(dice->bounds().size(), 3));
  EXPECT_TRUE(alertText().startsWith("恭喜您成功参与,获得博奖码:\n100000"));
  EXPECT_EQ(alertButtons(), QStringList{"进入房间"});
  EXPECT_EQ(pendingCount(), 0);
  EXPECT_EQ(SandboxUsers::of(*server).byAccountId("10002")->value("totalbonus"), "4.00");
  pressAlert(0);
  auto* room = qobject_cast<BoAwardNotOpendViewController*>(nav->topViewController());
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->prizemessageid(), "PM502");
}

TEST_F(JoinTest, PaymentAppOutcomes) {
  // 9000: paid, then joined.
  BoAwardViewController* lobby = pressJoin("PM502");
  confirmPay(lobby, false);
  ASSERT_TRUE(waitUntil([&] { return !payApp->orders.isEmpty(); }));
  EXPECT_EQ(lastRequest(kOrder)->params.value("isreduce"), "0");
  markPaid(payApp->lastOrderId());
  payApp->answer("9000");
  land(lobby);
  EXPECT_TRUE(alertText().startsWith("恭喜您成功参与,获得博奖码:"));
  EXPECT_EQ(entriesOf("PM502", "10002"), 1);
  EXPECT_EQ(pendingCount(), 0);
  pressAlert(0);

  // 6001: cancelled, nothing joined, nothing kept.
  lobby->join()->start(BoAwardJoinRoom::fromPrize(lobby->adListArray().at(pageOf(lobby, "PM502"))));
  advance(0.4);
  confirmPay(lobby, false);
  ASSERT_TRUE(waitUntil([&] { return payApp->orders.size() == 2; }));
  const int joins = requestsTo(kJoin);
  payApp->answer("6001");
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(requestsTo(kJoin), joins);
  EXPECT_EQ(pendingCount(), 0);
  EXPECT_EQ(lobby->join()->diceView(), nullptr);
  pressAlert(0);

  // 8000: still processing; the join waits, kept, until tried again once paid.
  lobby->join()->start(BoAwardJoinRoom::fromPrize(lobby->adListArray().at(pageOf(lobby, "PM502"))));
  advance(0.4);
  confirmPay(lobby, false);
  ASSERT_TRUE(waitUntil([&] { return payApp->orders.size() == 3; }));
  payApp->answer("8000");
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertButtons(), (QStringList{"稍后", "重试"}));
  EXPECT_EQ(pendingCount(), 1);
  markPaid(payApp->lastOrderId());
  pressAlert(1);  // "重试"
  land(lobby);
  EXPECT_TRUE(alertText().startsWith("恭喜您成功参与,获得博奖码:"));
  EXPECT_EQ(entriesOf("PM502", "10002"), 2);
  EXPECT_EQ(pendingCount(), 0);
}

TEST_F(JoinTest, AJoinRefusedAfterPaymentIsKeptOfferedAgainAndRetried) {
  setBalance("5.00");
  BoAwardViewController* lobby = pressJoin(SandboxRooms::kRefusingRoom);
  confirmPay(lobby, true);
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertText(), "已支付，但参与失败：房间繁忙,请稍后重试");
  EXPECT_EQ(alertButtons(), (QStringList{"稍后", "重试"}));
  EXPECT_EQ(pendingCount(), 1);
  pressAlert(0);  // "稍后": kept

  // The next lobby load offers it again; "重试" joins with the paid order.
  window->setRootViewController(nullptr);
  advance(0.5);
  lobby = openLobby();
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertText(), "已支付，但参与失败：房间繁忙,请稍后重试");
  const QString balance =
      SandboxUsers::of(*server).byAccountId("10002")->value("totalbonus").toString();
  pressAlert(1);
  land(lobby);
  EXPECT_TRUE(alertText().startsWith("恭喜您成功参与,获得博奖码:"));
  EXPECT_EQ(pendingCount(), 0);
  EXPECT_EQ(entriesOf(SandboxRooms::kRefusingRoom, "10002"), 1);
  // Paid once only.
  EXPECT_EQ(SandboxUsers::of(*server).byAccountId("10002")->value("totalbonus").toString(),
            balance);
  EXPECT_EQ(requestsTo(kOrder), 1);
}

// A pending join is offered under its room's name: in the lobby, whatever
// room's page it shows, and in its own room, the same alert.
TEST_F(JoinTest, APendingJoinIsOfferedUnderItsRoomsName) {
  BoAwardPendingJoins::add(
      {"10002", "PM502", "小米充电宝", "", "房间繁忙,请稍后重试", std::nullopt, true});
  BoAwardViewController* lobby = openLobby();
  ASSERT_TRUE(waitForAlert());
  ASSERT_NE(lobby->adListArray().value(lobby->oldSelectedIndex()).prizemessageid(), "PM502");
  const QString offered = "已支付，但参与失败：房间繁忙,请稍后重试";
  for (const char* where : {"lobby", "room"}) {
    SCOPED_TRACE(where);
    FLAlertView* offer = newestAlert();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->titleLabel()->text().toStdString(), "小米充电宝");
    EXPECT_TRUE(Touch::isVisibleToUser(offer->titleLabel()));
    EXPECT_EQ(alertText(), offered);
    EXPECT_EQ(alertButtons(), (QStringList{"稍后", "重试"}));
    save(QStringLiteral("join_pending_offer_%1").arg(where));
    pressAlert(0);  // "稍后"
    if (QLatin1String(where) == "room") break;
    BoAwardJoin::openUnopenedRoom(lobby, "PM502");
    ASSERT_TRUE(Settle::until([&] {
      return qobject_cast<BoAwardNotOpendViewController*>(nav->topViewController()) &&
             alertText() == offered;
    }));
  }
  EXPECT_EQ(pendingCount(), 1);
}

// A join from the lobby whose answer was lost is told as the server read
// again shows, before the user can join again: a coin join by its own trace
// (one join of the account more in the room: joined, its dice not known: the
// message, no throw); a seat with the bonus ticked by the bonus (gone: paid,
// and the join follows). One that the server never read, or held on its way
// and never carried out, takes nothing and is never told made, even when
// another device spent as much meanwhile: the result is not known yet.
TEST_F(JoinTest, ALostAnswerIsToldAsTheServerReadAgainShows) {
  setBalance("5.00");
  QVariantMap* account = SandboxUsers::of(*server).byAccountId("10002");
  HttpServer& http = server->http();
  const QString joinNotKnown = LostAnswerCheck::notKnownText("参与", LostAnswerCheck::kSeeRooms);
  const QString seatNotKnown = LostAnswerCheck::notKnownText("支付", LostAnswerCheck::kSeeBonus);
  enum class Fault { Dropped, Lost, HeldForEver };
  const struct Case {
    const char* name;
    QString room;
    QString action;  // the request whose answer goes missing
    Fault fault;
    // Coins another device spent, unread by the app: before the tap, or
    // while the request is held.
    int spentElsewhere;
    QString told;  // what the alert begins with
    QString coins, bonus;
    int entries;  // the user's entries in the room
  } cases[] = {
      {"coin join, spent elsewhere, closed before it was read", "PM501", "shakeAndGoRoom.do",
       Fault::Dropped, 20, joinNotKnown, "280", "5.00", 0},
      {"coin join, held for ever, as much spent elsewhere meanwhile", "PM501", "shakeAndGoRoom.do",
       Fault::HeldForEver, 20, joinNotKnown, "260", "5.00", 0},
      {"coin join, answer lost", "PM501", "shakeAndGoRoom.do", Fault::Lost, 0,
       BoAwardJoin::kJoinCheckedText, "240", "5.00", 1},
      {"seat from the bonus, closed before it was read", "PM502", "createOrder.do", Fault::Dropped,
       0, seatNotKnown, "240", "5.00", 0},
      {"seat from the bonus, answer lost", "PM502", "createOrder.do", Fault::Lost, 0,
       "恭喜您成功参与,获得博奖码:\n", "240", "4.00", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoAwardViewController* lobby = openLobby();
    showPage(lobby, pageOf(lobby, c.room));
    // The app holds the coins as they were; another device may spend some.
    UserInfoItem::sharedUser().setAllpoints(account->value("allpoints").toString());
    auto spendElsewhere = [&] {
      account->insert("allpoints", account->value("allpoints").toLongLong() - c.spentElsewhere);
    };
    if (c.fault == Fault::Lost) http.loseAnswers(c.action, 1);
    if (c.fault == Fault::Dropped) {
      http.dropNextRequest(c.action);
      spendElsewhere();
    }
    if (c.fault == Fault::HeldForEver) http.delayRequests(c.action);
    ASSERT_TRUE(Touch::tap(lobby->boAwardButton()));
    advance(0.4);
    if (BoAwardPayCodeForRMBAlartView* pay = lobby->join()->payView()) {
      ASSERT_TRUE(Touch::tap(pay->balanceUseBtn()));
      ASSERT_TRUE(Touch::tap(pay->confirmButton()));
      advance(BoAwardPayCodeForRMBAlartView::kCloseFade + 0.1);
    } else {
      ASSERT_NE(newestAlert(), nullptr);
      ASSERT_TRUE(Touch::tap(newestAlert()->buttons().value(1)));  // "参与博奖"
      advance(0.5);
    }
    if (c.fault == Fault::HeldForEver) {
      ASSERT_TRUE(waitUntil([&] { return http.delayedRequests() == 1; }));
      spendElsewhere();
      advance(BaseAPI::sharedAPI().transferTimeout() / 1000.0 + 1);
    }
    ASSERT_TRUE(waitUntil([&] {
      advance(0.1);  // the dice of a paid join land
      return alertText().startsWith(c.told);
    })) << alertText().toStdString();
    EXPECT_EQ(account->value("allpoints").toString(), c.coins);
    EXPECT_EQ(account->value("totalbonus").toString(), c.bonus);
    EXPECT_EQ(entriesOf(c.room, "10002"), c.entries);
    EXPECT_EQ(pendingCount(), 0);
    save(QStringLiteral("join_lost_answer_%1").arg(&c - cases));
    for (FLAlertView* a : FLAlertView::alertsOnScreen())
      a->dismiss();
    advance(0.5);
  }
  EXPECT_EQ(http.droppedRequests(), 2);
  EXPECT_EQ(http.lostAnswers(), 2);
  // Each handled once: the joins of the two rooms and the seat's order; the
  // held join never.
  EXPECT_EQ(requestsTo(kJoin), 2);
  EXPECT_EQ(requestsTo(kOrder), 1);
  EXPECT_TRUE(payApp->orders.isEmpty());
}

// A coin join's reads of the room wait no longer than the read time-out,
// well within the transfer's: the read right before the join held, the join
// is not sent and the network text shows; the read after a lost answer held,
// the result is not known yet. Either way the HUD lets the room go then.
TEST_F(JoinTest, ARoomReadHeldPastTheReadTimeOutCountsAsUnreadable) {
  ASSERT_LT(LostAnswerCheck::readTimeout() + 1, BaseAPI::sharedAPI().transferTimeout() / 1000.0);
  HttpServer& http = server->http();
  const struct Case {
    const char* name;
    bool answerLost;  // the join's answer lost: the read held is the one after it
    QString told;
    int joins;    // join requests the server has had so far
    int entries;  // the user's entries in the room
  } cases[] = {
      {"the read before the join", false, BaseAPI::kNetworkFailureText, 0, 0},
      {"the read after a lost answer", true,
       LostAnswerCheck::notKnownText("参与", LostAnswerCheck::kSeeRooms), 1, 1},
  };
  BoAwardViewController* lobby = openLobby();
  showPage(lobby, pageOf(lobby, "PM501"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int held = http.heldAnswers();
    if (c.answerLost) http.loseAnswers("shakeAndGoRoom.do", 1);
    http.holdAnswers("queryPrizeRoom2.do", 1, {}, c.answerLost ? 1 : 0);
    ASSERT_TRUE(Touch::tap(lobby->boAwardButton()));
    advance(0.4);
    ASSERT_NE(newestAlert(), nullptr);
    ASSERT_TRUE(Touch::tap(newestAlert()->buttons().value(1)));  // "参与博奖"
    ASSERT_TRUE(waitUntil([&] { return http.heldAnswers() == held + 1; }));
    EXPECT_TRUE(ProgressHUD::isVisible());
    if (c.answerLost) {
      EXPECT_EQ(ProgressHUD::status(), LostAnswerCheck::kCheckingJoinText);
    }
    advance(LostAnswerCheck::readTimeout() + 0.5);
    ASSERT_TRUE(waitUntil([&] { return alertText() == c.told; })) << alertText().toStdString();
    EXPECT_FALSE(ProgressHUD::isVisible());
    EXPECT_EQ(requestsTo(kJoin), c.joins);
    EXPECT_EQ(entriesOf("PM501", "10002"), c.entries);
    save(QStringLiteral("join_room_read_held_%1").arg(&c - cases));
    http.releaseHeldAnswers();
    for (FLAlertView* a : FLAlertView::alertsOnScreen())
      a->dismiss();
    advance(0.5);
  }
}

// A pending join the server can no longer make is not offered for ever: its
// retry refused, the room is read again. More joins of the account than the
// pending joins started from: one was made, its answer lost and not checked
// then (told joined, it goes). The room ended, its unused seats given back:
// they all go, with the server's message. Refused for want of a paid seat: a
// seat whose payment is still processing stays, never told as paid; a seat
// only a history row suggested paid (no order known) goes, with the server's
// message, and the pay pop-up is offered again.
TEST_F(JoinTest, ARefusedRetryDropsAPendingJoinTheServerCanNoLongerMake) {
  const QString room = "PM502";
  enum class Server { JoinMade, NoPaidOrder, RoomEnded };
  const struct Case {
    const char* name;
    Server server;
    // The count the kept entry holds: the user's joins read before its join
    // went out; none when its join has not gone out.
    std::optional<qint64> joinsBefore;
    bool paid;        // its payment known to be done
    QString orderId;  // its order, when known
    QString offered;  // what the lobby's offer begins with
    QString told;     // what the alert after "重试" says
    int pending;      // the entries left
    int entries;      // the user's entries in the room
    // The bonus given back, in cents: the room closed undrawn gives back
    // the code of the first case and the seat never used.
    qint64 refund;
  } cases[] = {
      {"its join made, the answer lost", Server::JoinMade, 0, true, "FL0000000091",
       BoAwardFormat::paidNotJoined(""), BoAwardJoin::kPaidJoinCheckedText, 0, 1, 0},
      {"a seat only its row suggested paid", Server::NoPaidOrder, std::nullopt, false, "",
       BoAwardFormat::unpaidNotJoined(""), BoAwardPaidJoin::kNoPaidSeatText, 0, 1, 0},
      {"its payment still processing", Server::NoPaidOrder, std::nullopt, false, "FL0000000092",
       BoAwardFormat::unpaidNotJoined(""), BoAwardFormat::unpaidNotJoined("请先支付博奖费用"), 1, 1,
       0},
      // The entry the case before left is the oldest: offered first.
      {"the room ended", Server::RoomEnded, std::nullopt, true, "FL0000000093",
       BoAwardFormat::unpaidNotJoined(""), "该房间已开奖", 0, 1, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qint64 bonus = SandboxWallet::bonusCents(*server, "10002");
    if (c.server == Server::JoinMade) joinOnTheServer(room);
    if (c.server == Server::RoomEnded) SandboxRooms::addPaidOrder(*server, "10002", room);
    BoAwardPendingJoins::add({"10002", room, "小米充电宝", c.orderId, BaseAPI::kNetworkFailureText,
                              c.joinsBefore, c.paid});
    if (c.server == Server::RoomEnded) endOnTheServer(room);
    const int joins = requestsTo(kJoin);

    BoAwardViewController* lobby = openLobby();
    ASSERT_TRUE(waitForAlert());
    EXPECT_TRUE(alertText().startsWith(c.offered)) << alertText().toStdString();
    EXPECT_FALSE(!c.paid && alertText().contains("已支付")) << alertText().toStdString();
    ASSERT_TRUE(Touch::tap(newestAlert()->buttons().value(1)));  // "重试"
    ASSERT_TRUE(waitUntil([&] {
      advance(0.1);
      return alertText() == c.told;
    })) << alertText().toStdString();
    save(QStringLiteral("join_refused_retry_%1").arg(&c - cases));
    EXPECT_EQ(requestsTo(kJoin), joins + 1);
    EXPECT_EQ(pendingCount(), c.pending);
    EXPECT_EQ(entriesOf(room, "10002"), c.entries);
    EXPECT_EQ(SandboxWallet::bonusCents(*server, "10002"), bonus + c.refund);
    EXPECT_EQ(lobby->join()->diceView(), nullptr);
    for (FLAlertView* a : FLAlertView::alertsOnScreen())
      a->dismiss();
    advance(0.5);

    // The lobby's next load offers what is left, as it stands.
    openLobby();
    advance(0.5);
    EXPECT_EQ(newestAlert() != nullptr, c.pending > 0);
    if (c.pending > 0) {
      EXPECT_TRUE(alertText().startsWith(c.offered)) << alertText().toStdString();
    }
    for (FLAlertView* a : FLAlertView::alertsOnScreen())
      a->dismiss();
    advance(0.5);
  }
}

// A coin join the server carries out only after the app gave up on it: told
// not known yet. Tapped again at once, it is judged first on the room read
// before it goes out: made, it is told joined and not sent again, and no
// later read tells it twice. Once more as slow, left alone: the app's later
// read finds it made and tells the user, whatever screen is up.
TEST_F(JoinTest, ACoinJoinMadeAfterTheTimeOutIsNeverMadeTwice) {
  HttpServer& http = server->http();
  const QString notKnown = LostAnswerCheck::notKnownText("参与", LostAnswerCheck::kSeeRooms);
  BoAwardViewController* lobby = openLobby();
  showPage(lobby, pageOf(lobby, "PM501"));
  auto joinSlowly = [&](int delayed) {
    http.delayRequests("shakeAndGoRoom.do");
    ASSERT_TRUE(Touch::tap(lobby->boAwardButton()));
    advance(0.4);
    ASSERT_NE(newestAlert(), nullptr);
    ASSERT_TRUE(Touch::tap(newestAlert()->buttons().value(1)));  // "参与博奖"
    ASSERT_TRUE(waitUntil([&] { return http.delayedRequests() == delayed; }));
    advance(BaseAPI::sharedAPI().transferTimeout() / 1000.0 + 1);
    ASSERT_TRUE(waitUntil([&] { return alertText() == notKnown; })) << alertText().toStdString();
    http.handleDelayedRequests();
    EXPECT_EQ(entriesOf("PM501", "10002"), delayed);
    for (FLAlertView* a : FLAlertView::alertsOnScreen())
      a->dismiss();
    advance(0.5);
  };

  joinSlowly(1);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Touch::tap(lobby->boAwardButton()));
  advance(0.4);
  ASSERT_TRUE(Touch::tap(newestAlert()->buttons().value(1)));
  ASSERT_TRUE(waitUntil([] { return alertText() == BoAwardJoin::kJoinCheckedText; }))
      << alertText().toStdString();
  EXPECT_EQ(requestsTo(kJoin), 1);
  EXPECT_EQ(entriesOf("PM501", "10002"), 1);
  for (FLAlertView* a : FLAlertView::alertsOnScreen())
    a->dismiss();
  // Past the time of the later read: nothing more is read or told.
  advance(LostAnswerCheck::recheckAfter().first() + 1);
  EXPECT_TRUE(Settle::settle());
  EXPECT_EQ(newestAlert(), nullptr);

  joinSlowly(2);
  ASSERT_FALSE(HasFatalFailure());
  advance(LostAnswerCheck::recheckAfter().first() + 1);
  EXPECT_TRUE(waitUntil([] { return alertText() == BoAwardJoin::kJoinCheckedText; }))
      << alertText().toStdString();
  EXPECT_EQ(requestsTo(kJoin), 2);
  EXPECT_EQ(entriesOf("PM501", "10002"), 2);
}

TEST_F(JoinTest, ScrollingWhileTheDiceFlyStillOpensTheJoinedRoom) {
  QStringList opened;
  BoAwardViewController* lobby = pressJoin("PM501");
  lobby->join()->openRoom = [&](const BoAwardJoinRoom& room) { opened << room.prizemessageid; };
  pressAlert(1);
  ASSERT_TRUE(waitUntil([&] { return lobby->join()->diceView() != nullptr; }));
  showPage(lobby, 3);  // another room is selected when the dice land
  advance(BoAwardDiceView::kDuration);
  ASSERT_EQ(alertButtons(), (QStringList{"取消", "去查看"}));
  pressAlert(1);
  EXPECT_EQ(opened, QStringList{"PM501"});
}

}  // namespace

namespace {

TEST_F(JoinTest, AJoinReplyWithoutDiceCountsAsJoinedAndThrowsNothing) {
  server->script(kJoin, SandboxServer::success(QVariantMap{}, "参与成功"));
  BoAwardViewController* lobby = pressJoin("PM501");
  pressAlert(1);
  ASSERT_TRUE(waitUntil([] { return alertText() == "参与成功"; }));
  EXPECT_EQ(lobby->join()->diceView(), nullptr);
  EXPECT_EQ(dicePlays, 0);
  EXPECT_EQ(FLClient::currentClient().boAwardRoomTipCount(), 1);
  EXPECT_EQ(infoChanged, 1);
}

}  // namespace

namespace {

// Joining again from a room: its own question, the room's hooks before and
// as the dice fly, no lobby badge, and the dice view gone with the alert.
TEST_F(JoinTest, JoiningAgainFromARoomCallsTheRoomsHooks) {
  auto* host = new ViewController;
  nav = new NavigationController(host);
  window->setRootViewController(nav);
  advance(0.1);
  auto* join = new BoAwardJoin(host, BoAwardJoin::Origin::Room);
  QStringList steps;
  join->joined = [&](const BoAwardJoinRoom& r) { steps << "joined " + r.prizemessageid; };
  join->throwStarted = [&](const BoAwardJoinRoom& r) {
    steps << "throw " + r.prizemessageid + (join->diceView() ? " flying" : "");
  };
  BoAwardRoomModel room;
  room.initWithDic(
      {{"data",
        QVariantMap{{"jointype", 0}, {"shakepoints", "20"}, {"prizename", "55寸液晶电视"}}}});
  join->start(BoAwardJoinRoom::fromRoom(room, "PM501"));
  advance(0.4);
  EXPECT_EQ(alertText(), "再掷一次需要消耗20个摇币,并获得博奖机会一次，确定参与吗？");
  EXPECT_EQ(alertButtons(), (QStringList{"下次吧", "再来一发"}));
  pressAlert(1);
  ASSERT_TRUE(waitUntil([&] { return join->diceView() != nullptr; }));
  EXPECT_EQ(steps, (QStringList{"joined PM501", "throw PM501 flying"}));
  EXPECT_EQ(join->diceView()->superview(), host->view());
  advance(BoAwardDiceView::kDuration + 0.1);
  EXPECT_EQ(FLClient::currentClient().boAwardRoomTipCount(), 0);
  EXPECT_EQ(infoChanged, 1);
  pressAlert(1);  // "去查看": the room stays where it is
  EXPECT_EQ(join->diceView(), nullptr);
  EXPECT_TRUE(missing.isEmpty());
}

}  // namespace
