// Money that arrives: each kind of order paid through the payment app's page
// (a real web view) from the screen that sells it, checked by the figure the
// app then shows and by the sandbox's ledger.
#include <gtest/gtest.h>

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "PaymentSandbox.h"
#include "TestEnv.h"
#include "api/PrizeRecords.h"
#include "api/RMBTradeModel.h"
#include "api/UserInfoModel.h"
#include "app/UserInfoUpdateOption.h"
#include "app/UserLoginHeadView.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/FLAlertView.h"
#include "payments/AliOrderManage.h"
#include "payplugin/engine/VXPayEngine.h"
#include "payplugin/screens/PayPluginScreens.h"
#include "payplugin/screens/VXPayViewController.h"
#include "payplugin/screens/VXVerifyBankPayViewController.h"
#include "platform/MainQueue.h"
#include "platform/payapp/AlipayDesktopService.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Settle.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiTestSupport.h"
#include "prizes/PrizePayTableViewController.h"
#include "prizes/PrizeUseRMBPayViewController.h"
#include "server/SandboxLedger.h"
#include "server/SandboxMoney.h"
#include "server/SandboxRooms.h"
#include "server/SandboxServer.h"
#include "server/SandboxUsers.h"
#include "usercentre/ChargeAlertView.h"
#include "usercentre/FLRechargeRMBAlertView.h"
#include "usercentre/ReChargeTableViewController.h"
#include "usercentre/RewardViewController.h"
#include "usercentre/RewardViewHeader.h"

namespace {

// Acts as the order manager's delegate in place of a paying screen: it keeps only the message of
// the plugin's result, so the room-seat test waits until `msg` is no longer empty.
class PayingScreen : public QObject, public AliOrderManageDelegate {
 public:
  void AliPayPluginResult(const QVariantMap&, const QString& m, AliPayOutcome) override { msg = m; }
  QString msg;
};

using Entry = SandboxLedger::Entry;
using Status = SandboxLedger::Status;

// Each test starts signed in as account 10001 with the menu header on screen and an empty sandbox
// ledger; the expected figures below start from that account's 1280 coins and 56.50 bonus.
class PaymentsArriveTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The sandbox must be running before its server is taken or anyone logs in; if it fails to
    // start, the test ends here.
    ASSERT_TRUE(pay.start());
    server = pay.server();
    updater = std::make_unique<UserInfoUpdateOption>();
    PayPluginScreens::registerScreens();
    // A plain root controller under a navigation controller gives later screens a stack to join
    // and gives the header a view to sit in.
    nav = new NavigationController(new ViewController);
    window->setRootViewController(nav);
    // The menu's header: the coins the user sees.
    head = new UserLoginHeadView;
    nav->viewControllers().first()->view()->addSubview(head);
    advance(0.5);
    // The callback only flags that login finished, whatever its status; the isLogin check after it
    // decides whether the session is usable.
    bool done = false;
    UserInfoModel::sharedModel().loginWithPhone("13800138000", "sandbox123",
                                                [&](const QString&, ResultStatus) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
    ASSERT_TRUE(UserInfoItem::sharedUser().isLogin());
    // A live pointer into the sandbox's user record, so coins() and bonusCents() read the server's
    // current figures each time they are called.
    account = SandboxUsers::of(*server).byAccountId("10001");
    ASSERT_TRUE(account);
  }
  void TearDown() override {
    // The card plugin, the alerts and the HUD are closed, with time to animate, before the window
    // goes; the window goes before the sandbox stops, so no screen outlives the server it talks
    // to.
    VXPayEngine::sharedEngine().doCancel();
    advance(1.0);
    for (FLAlertView* alert : FLAlertView::alertsOnScreen())
      alert->dispose();
    ProgressHUD::dismiss();
    advance(1.0);
    window.reset();
    updater.reset();
    pay.stop();
    UiTest::TearDown();
  }

  // Polls `done` for at most 400 rounds. Each round drains the main queue, steps the clock by 0.05
  // and then waits on the sandbox's loop, which bounds the advanced time at 400 × 0.05 = 20
  // seconds. The queue is drained again inside the sandbox wait so that replies posted back to the
  // main queue are seen.
  bool runUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 400; ++i) {
      MainQueue::main().drain();
      if (done()) return true;
      advance(0.05);
      sandboxWaitUntil(
          [&] {
            MainQueue::main().drain();
            return done();
          },
          30);
    }
    // One last check after the rounds run out, so a condition that turned true during the final
    // wait still counts.
    return done();
  }
  // The last widget of type T that findChildren returns, or nullptr if there is none; the tests
  // use it for the pop-up that a tap has just opened.
  template <typename T>
  T* front() {
    const auto all = window->findChildren<T*>();
    return all.isEmpty() ? nullptr : all.last();
  }
  // Gives a null string when no alert is up, so waits can treat any non-empty text as the screen's
  // answer; when several alerts are up, the last one listed wins.
  static QString alertMessage() {
    const QList<FLAlertView*> alerts = FLAlertView::alertsOnScreen();
    return alerts.isEmpty() ? QString() : alerts.last()->msgLabel()->text();
  }
  // Dismisses each alert, unlike TearDown's dispose, and then settles, so the next case starts
  // with no alert text left over.
  static void closeAlerts() {
    for (FLAlertView* alert : FLAlertView::alertsOnScreen())
      alert->dismiss();
    Settle::settle();
  }
  // Pushes `screen` and returns once the screen has settled.
  void push(ViewController* screen) {
    nav->pushViewController(screen, false);
    Settle::settle();
  }
  // Saves the window under build/screens/payments/ once it has settled.
  void shoot(const QString& name) {
    const QString dir = TestEnv::outputDir() + "/payments";
    QDir().mkpath(dir);
    Settle::settle();
    EXPECT_TRUE(window->grab().toImage().save(dir + "/" + name + ".png"));
  }

  // Read from the sandbox on every call, so a check made after a step sees that step's effect.
  QList<Entry> ledger() const { return SandboxLedger::of(*server).entries(); }
  qint64 coins() const { return account->value("allpoints").toLongLong(); }
  // The bonus in cents: 56.50 on screen is compared here as 5650.
  qint64 bonusCents() const { return SandboxMoney::centsOrZero(account->value("totalbonus")); }

  // Pays the page now open with `choice`; waits for the screen's alert, and
  // for the screen to settle.
  void answerPage(int choice, const QString& amount) {
    // First the payment app's window must exist, then its order page must load. Only then is the
    // amount checked, with EXPECT, so a wrong figure is reported but the payment still goes on.
    ASSERT_TRUE(runUntil([&] { return pay.desktop()->window() != nullptr; }));
    ASSERT_TRUE(pay.waitForOrderPage());
    EXPECT_TRUE(pay.waitForPageText(amount));
    // `choice` is the result code the page answers with; the tests pair 9000 with "订单支付成功", 6001
    // with a cancel, 4000 with a failure and 8000 with "正在处理中".
    ASSERT_TRUE(pay.choose(choice));
    ASSERT_TRUE(runUntil([] { return !alertMessage().isEmpty(); }));
    ASSERT_TRUE(Settle::settle());
  }
  // Lets the page's notification arrive (it follows the page's answer).
  void deliverNotifications() { pay.advanceServerClock(0); }
  // Posts the notification the page sent for `orderId` once more.
  QByteArray replayNotification(const QString& orderId) {
    // The sandbox stores each sent notification as notify id → order id, so the id is found by its
    // value; if none is found, the EXPECT fails and an empty id is posted anyway.
    const QVariantMap notifies = server->state().value("alipay/notifies").toMap();
    const QString id = notifies.key(orderId);
    EXPECT_FALSE(id.isEmpty());
    // A form post marked TRADE_SUCCESS, shaped like the page's own notification; the returned body
    // is the server's answer to a repeat, "success" in the first test.
    QNetworkAccessManager net;
    QNetworkRequest request(QUrl(server->baseURL() + "/wlp/alipay/notifys.do"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QNetworkReply* reply = net.post(
        request,
        ("notify_id=" + id + "&out_trade_no=" + orderId + "&trade_status=TRADE_SUCCESS").toUtf8());
    // The reply is waited on through the sandbox's loop, then read and deleted before the access
    // manager on the stack goes away.
    EXPECT_TRUE(sandboxWaitUntil([reply] { return reply->isFinished(); }));
    const QByteArray body = reply->readAll();
    delete reply;
    return body;
  }

  // The recharge screen: option `row` confirmed, then "支付宝".
  void rechargeByPaymentApp(ReChargeTableViewController* screen, int row) {
    TableView* table = screen->tableView();
    ASSERT_TRUE(table->cellForRow({0, row}));
    ASSERT_TRUE(Touch::tap(table->cellForRow({0, row})));
    ASSERT_TRUE(Settle::settle());
    ChargeAlertView* confirm = front<ChargeAlertView>();
    ASSERT_TRUE(confirm);
    ASSERT_TRUE(Touch::tap(confirm->toCharge()));
    ASSERT_TRUE(Settle::settle());
    ActionSheet* sheet = front<ActionSheet>();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(Touch::tap(sheet->buttonAtIndex(0)));
    ASSERT_TRUE(Settle::settle());
  }

  // The account's unpaid prize `payid` as the pool's detail hands it over.
  PrizeDetailItem unpaidPrize(const QString& payid) {
    // The sandbox loads the prizes on first use.
    if (!server->state().contains("prizes"))
      server->state().insert("prizes", server->sampleData("prizes/prizes.json"));
    // Only account 10001's list is searched; if nothing matches, a failure is recorded and a
    // default item is returned.
    for (const QVariant& p : server->state().value("prizes").toMap().value("10001").toList())
      if (p.toMap().value("payid") == payid) return PrizeDetailItem::initWithDataDic(p.toMap());
    ADD_FAILURE() << "no unpaid prize " << payid.toStdString();
    return {};
  }
  // Its pay screen on the stack, "确认支付" and the pay way `way` tapped.
  PrizeUseRMBPayViewController* payUnpaid(const PrizeDetailItem& prize, const QString& payid,
                                          int way) {
    auto* screen = new PrizeUseRMBPayViewController;
    screen->setPrizeInfo(prize);
    screen->setPayID(payid);
    push(screen);
    EXPECT_TRUE(Touch::tap(screen->payBtn()));
    EXPECT_TRUE(Settle::settle());
    if (!screen->payModeSheet()) return nullptr;
    EXPECT_TRUE(Touch::tap(screen->payModeSheet()->buttonAtIndex(way)));
    EXPECT_TRUE(Settle::settle());
    return screen;
  }

  // Owns the sandbox for the whole test; `server` and `account` are borrowed from it and are valid
  // only between start and stop.
  PaymentSandbox pay;
  SandboxServer* server = nullptr;
  std::unique_ptr<UserInfoUpdateOption> updater;
  NavigationController* nav = nullptr;
  UserLoginHeadView* head = nullptr;
  QVariantMap* account = nullptr;
};

TEST_F(PaymentsArriveTest, ACoinRechargeCreditsItsCoinsOnceAndTheHeaderShowsThem) {
  // The header must first show the starting 1280, so that the later 4380 is known to come from
  // this payment.
  EXPECT_TRUE(runUntil([&] { return head->pointCountLabel()->text() == "1280"; }));
  auto* screen = new ReChargeTableViewController;
  push(screen);
  ASSERT_TRUE(Settle::until([&] { return !screen->chargeList().isEmpty(); }));
  // 30 yuan: 3,000 coins and 100 given.
  rechargeByPaymentApp(screen, 1);
  answerPage(9000, "¥30.00");
  EXPECT_EQ(alertMessage(), "订单支付成功");
  // 1280 + 3000 + 100 = 4380 is what the header shows once the page's success has been handled.
  ASSERT_TRUE(runUntil([&] { return head->pointCountLabel()->text() == "4380"; }))
      << head->pointCountLabel()->text().toStdString();
  shoot("coin_recharge_paid");
  EXPECT_EQ(coins(), 4380);
  ASSERT_EQ(ledger().size(), 1);
  const Entry entry = ledger().first();
  EXPECT_EQ(entry.kind, SandboxLedger::Kind::CoinRecharge);
  EXPECT_EQ(entry.amountCents, 3000);
  EXPECT_EQ(entry.coins, 3100);
  EXPECT_EQ(entry.status, Status::Settled);
  EXPECT_EQ(entry.settlements, 1);
  // The page's answer settles the order by itself, before any notification has been delivered.
  EXPECT_EQ(entry.settledBy, "page");

  // The page's notification, and a replay of it, find the order paid.
  deliverNotifications();
  EXPECT_EQ(replayNotification(entry.id), "success");
  // The late notification and its replay both count as repeats (2), and neither settles the order
  // again, so coins and bonus stay unchanged.
  EXPECT_EQ(SandboxLedger::of(*server).find(entry.id)->settlements, 1);
  EXPECT_EQ(SandboxLedger::of(*server).find(entry.id)->repeats, 2);
  EXPECT_EQ(coins(), 4380);
  EXPECT_EQ(bonusCents(), 5650);
}

TEST_F(PaymentsArriveTest, ACancelledFailedOrProcessingRechargeCreditsNothingYet) {
  auto* screen = new ReChargeTableViewController;
  push(screen);
  ASSERT_TRUE(Settle::until([&] { return !screen->chargeList().isEmpty(); }));
  // Each case pays the 10-yuan row with an answer other than success: a ledger entry is still
  // opened with the matching status and no settlement, and the coins stay at 1280.
  const struct {
    int choice;
    const char* msg;
    Status status;
  } cases[] = {{6001, "用户中途取消", Status::Cancelled},
               {4000, "付款失败", Status::Failed},
               {8000, "正在处理中", Status::Processing}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    const qsizetype before = ledger().size();
    rechargeByPaymentApp(screen, 0);
    answerPage(c.choice, "¥10.00");
    EXPECT_EQ(alertMessage(), c.msg);
    ASSERT_EQ(ledger().size(), before + 1);
    EXPECT_EQ(ledger().last().status, c.status);
    EXPECT_EQ(ledger().last().settlements, 0);
    EXPECT_EQ(coins(), 1280);
    EXPECT_EQ(bonusCents(), 5650);
    // The alert has to be closed because answerPage waits for a non-empty alert, and a leftover
    // one would satisfy that wait at once.
    closeAlerts();
  }
  // The processing payment goes through on the server's clock, once.
  const QString processing = ledger().last().id;
  // The processing order settles only after the server's clock moves, and it adds the row's 1000
  // coins once.
  pay.advanceServerClock(3000);
  deliverNotifications();
  EXPECT_EQ(SandboxLedger::of(*server).find(processing)->status, Status::Settled);
  EXPECT_EQ(SandboxLedger::of(*server).find(processing)->settlements, 1);
  EXPECT_EQ(coins(), 1280 + 1000);
  // The cancelled and failed ones were released and stay unpaid.
  EXPECT_EQ(ledger().at(0).settlements + ledger().at(1).settlements, 0);
}

TEST_F(PaymentsArriveTest, ATopUpRaisesTheBonusShownByWhatWasPaid) {
  auto* screen = new RewardViewController;
  push(screen);
  RewardViewHeader* header = screen->rewardHeader();
  ASSERT_TRUE(header);
  // Waiting for 56.50 first makes sure the header has loaded before the recharge button is tapped.
  ASSERT_TRUE(runUntil([&] { return header->rewardCount()->text() == "56.50"; }));
  ASSERT_TRUE(Touch::tap(header->rechargeButton()));
  ASSERT_TRUE(Settle::settle());
  FLRechargeRMBAlertView* popup = front<FLRechargeRMBAlertView>();
  ASSERT_TRUE(popup);
  popup->rechargeCount()->setText("12");
  ASSERT_TRUE(Touch::tap(popup->confirmButton()));
  ASSERT_TRUE(Settle::settle());
  answerPage(9000, "¥12.00");
  EXPECT_EQ(alertMessage(), "订单支付成功");
  // 56.50 + 12 = 68.50 on screen, and 5650 + 1200 = 6850 cents on the server.
  ASSERT_TRUE(runUntil([&] { return header->rewardCount()->text() == "68.50"; }))
      << header->rewardCount()->text().toStdString();
  shoot("bonus_topup_paid");
  deliverNotifications();
  ASSERT_EQ(ledger().size(), 1);
  EXPECT_EQ(ledger().first().kind, SandboxLedger::Kind::BonusTopUp);
  EXPECT_EQ(ledger().first().amountCents, 1200);
  EXPECT_EQ(ledger().first().settlements, 1);
  EXPECT_EQ(bonusCents(), 6850);
  EXPECT_EQ(coins(), 1280);
}

// A prize's note is its note, a line break and the rights sentence: the
// order still goes out, signed, and the page (checking the signature with
// its public key) takes it; paying it pays the unpaid order once.
TEST_F(PaymentsArriveTest, AnUnpaidPrizeWithANoteIsPaidThroughThePaymentApp) {
  // PAY7001 is a sample unpaid prize of account 10001 whose note contains a line break; the assert
  // checks that the sample still has one.
  const PrizeDetailItem prize = unpaidPrize("PAY7001");
  ASSERT_TRUE(prize.note().contains('\n'));
  PrizeUseRMBPayViewController* screen = payUnpaid(prize, "PAY7001", 0);
  ASSERT_TRUE(screen);
  // Waits for either outcome, the page opening or an alert; a failed order creation would show an
  // alert instead of the page, and the next assert names that case.
  ASSERT_TRUE(
      runUntil([&] { return pay.desktop()->window() != nullptr || !alertMessage().isEmpty(); }));
  ASSERT_NE(alertMessage(), "订单创建失败");
  ASSERT_TRUE(pay.waitForOrderPage());
  EXPECT_TRUE(pay.waitForPageText("蓝牙耳机"));
  QDir().mkpath(TestEnv::outputDir() + "/payments");
  EXPECT_TRUE(pay.savePageWindow(TestEnv::outputDir() + "/payments/unpaid_prize_page.png"));
  answerPage(9000, "¥59.00");
  EXPECT_EQ(alertMessage(), "购买成功，请到我的奖池里查看");
  shoot("unpaid_prize_paid");
  deliverNotifications();
  ASSERT_EQ(ledger().size(), 1);
  EXPECT_EQ(ledger().first().kind, SandboxLedger::Kind::UnpaidPrize);
  EXPECT_EQ(ledger().first().amountCents, 5900);
  EXPECT_EQ(ledger().first().settlements, 1);
  // Once paid, PAY7001 must no longer appear in the account's prize list under that payid.
  bool stillUnpaid = false;
  for (const QVariant& p : server->state().value("prizes").toMap().value("10001").toList())
    stillUnpaid |= p.toMap().value("payid") == "PAY7001";
  EXPECT_FALSE(stillUnpaid);
  EXPECT_EQ(bonusCents(), 5650);
}

// A paid room's code: the order the room prices, paid on the page, is one
// seat; the join takes it once.
TEST_F(PaymentsArriveTest, APaidRoomOrderIsOneSeat) {
  // The order is created straight through the model, not through a screen; only a successful
  // status fills `order`, so an empty map fails the price check.
  QVariantMap order;
  bool done = false;
  RMBTradeModel::sharedModel().createOrder(
      "0", QString(), QString(), QString(), "博奖", "小米充电宝", "1", QString(), "PM502",
      QString(), [&](const MoneyOrderItem& data, const QString&, ResultStatus status) {
        if (status) order = data.getDictionaryByAttributes();
        done = true;
      });
  ASSERT_TRUE(runUntil([&] { return done; }));
  ASSERT_EQ(order.value("price"), "1.00");  // the room's price, not the app's
  // The manager reports to PayingScreen, and its `msg` is the only sign here of the page's answer.
  PayingScreen screen;
  auto* manager = new AliOrderManage;
  manager->setDelegate(&screen);
  manager->manageOrder(Order(order));
  ASSERT_TRUE(pay.waitForOrderPage());
  ASSERT_TRUE(pay.choose(9000));
  ASSERT_TRUE(runUntil([&] { return !screen.msg.isEmpty(); }));
  EXPECT_EQ(screen.msg, "订单支付成功");
  deliverNotifications();
  ASSERT_EQ(ledger().size(), 1);
  EXPECT_EQ(ledger().first().kind, SandboxLedger::Kind::RoomSeat);
  // 100 cents is the room's price of 1.00.
  EXPECT_EQ(ledger().first().amountCents, 100);
  EXPECT_EQ(ledger().first().settlements, 1);
  // The first join takes the paid order and a second one finds none: one payment gives one seat.
  EXPECT_EQ(SandboxRooms::takePaidOrder(*server, "10001", "PM502"), SandboxRooms::PaidJoin::Taken);
  EXPECT_EQ(SandboxRooms::takePaidOrder(*server, "10001", "PM502"),
            SandboxRooms::PaidJoin::NoOrder);
}

// The card plugin from the recharge screen: the bound card's cashier and
// verification, the gateway's status queries, then the coins shown.
TEST_F(PaymentsArriveTest, ACoinRechargeByTheBoundCardRaisesTheCoinsShown) {
  EXPECT_TRUE(runUntil([&] { return head->pointCountLabel()->text() == "1280"; }));
  auto* screen = new ReChargeTableViewController;
  push(screen);
  ASSERT_TRUE(Settle::until([&] { return !screen->chargeList().isEmpty(); }));
  ASSERT_TRUE(Touch::tap(screen->tableView()->cellForRow({0, 0})));  // 10 yuan
  ASSERT_TRUE(Settle::settle());
  ASSERT_TRUE(front<ChargeAlertView>());
  ASSERT_TRUE(Touch::tap(front<ChargeAlertView>()->toCharge()));
  ASSERT_TRUE(Settle::settle());
  ASSERT_TRUE(front<ActionSheet>());
  ASSERT_TRUE(Touch::tap(front<ActionSheet>()->buttonAtIndex(1)));  // "维克付"
  // The card plugin runs in its own navigation controller, so its screens are reached through the
  // engine; this gives nullptr until the engine has one.
  auto top = [] {
    NavigationController* plugin = VXPayEngine::sharedEngine().VXNav();
    return plugin ? plugin->topViewController() : nullptr;
  };
  ASSERT_TRUE(runUntil([&] { return qobject_cast<VXPayViewController*>(top()); }));
  ASSERT_TRUE(Settle::settle());
  auto* cashier = qobject_cast<VXPayViewController*>(top());
  ASSERT_TRUE(Touch::tap(cashier->nextBtn()));
  ASSERT_TRUE(runUntil([&] { return qobject_cast<VXVerifyBankPayViewController*>(top()); }));
  auto* verify = qobject_cast<VXVerifyBankPayViewController*>(top());
  ASSERT_TRUE(Settle::settle());
  verify->fieldPayPwd()->setText("123456");
  verify->fieldVerify()->setText("123456");
  ASSERT_TRUE(Touch::tap(verify->nextBtn()));
  ASSERT_TRUE(runUntil([] { return !alertMessage().isEmpty(); }));
  // 1280 + 1000 = 2280, the 10-yuan row's coins, settled here by the gateway's status queries
  // rather than by a page.
  ASSERT_TRUE(runUntil([&] { return head->pointCountLabel()->text() == "2280"; }))
      << head->pointCountLabel()->text().toStdString();
  shoot("coin_recharge_card_paid");
  ASSERT_EQ(ledger().size(), 1);
  EXPECT_EQ(ledger().first().kind, SandboxLedger::Kind::CoinRecharge);
  EXPECT_EQ(ledger().first().amountCents, 1000);
  EXPECT_EQ(ledger().first().settlements, 1);
  EXPECT_EQ(ledger().first().settledBy, "gateway");
  EXPECT_EQ(coins(), 2280);
  EXPECT_EQ(bonusCents(), 5650);
}

// A prize bought with money on the payment page: its units join the pool
// and its stock goes down, once.
TEST_F(PaymentsArriveTest, APrizeBoughtThroughThePaymentAppJoinsThePoolOnce) {
  // The buy screen is handed prize 9002's record from the deal sample data, together with pay type
  // 3, directly.
  QVariantMap record;
  for (const QVariant& p : server->sampleData("deal/prizes.json").toList())
    if (p.toMap().value("prizeid") == "9002") record = p.toMap();
  ASSERT_FALSE(record.isEmpty());
  auto* screen = new PrizePayTableViewController;
  screen->setPrizeInfo(PrizeDetailItem::initWithDataDic(record));
  screen->setPrizeID("9002");
  screen->setPaytype(3);
  push(screen);
  ASSERT_TRUE(Touch::tap(screen->addPrizeBtn()));  // two of them
  ASSERT_TRUE(Settle::settle());
  ASSERT_TRUE(Touch::tap(screen->payBtn()));
  ASSERT_TRUE(Settle::settle());
  ASSERT_TRUE(screen->payModeSheet());
  ASSERT_TRUE(Touch::tap(screen->payModeSheet()->buttonAtIndex(0)));
  ASSERT_TRUE(Settle::settle());
  // Two units cost ¥20.00 in total, which the ledger records as 2000 cents.
  answerPage(9000, "¥20.00");
  EXPECT_EQ(alertMessage(), "购买成功，请到我的奖池里查看");
  shoot("prize_bought_paid");
  deliverNotifications();
  ASSERT_EQ(ledger().size(), 1);
  EXPECT_EQ(ledger().first().kind, SandboxLedger::Kind::Prize);
  EXPECT_EQ(ledger().first().amountCents, 2000);
  EXPECT_EQ(ledger().first().settlements, 1);
  // Counts every entry for 9002 in the account's pool; buying two units must leave exactly two
  // entries.
  int held = 0;
  for (const QVariant& p : server->state().value("prizes").toMap().value("10001").toList())
    held += p.toMap().value("prizeid") == "9002";
  EXPECT_EQ(held, 2);
  // The purchase stock of 9002 drops by the two units bought, to 98.
  EXPECT_EQ(server->state().value("purchases/stock/9002/rmbcount").toInt(), 98);
}

// A payment of an unpaid order under way (the page's "处理中"): paying it
// again from a pay screen, by either way, is refused with the server's
// message on that screen; the order is paid once, by the first payment.
TEST_F(PaymentsArriveTest, AnOrderBeingPaidIsNotPaidAgain) {
  const PrizeDetailItem prize = unpaidPrize("PAY7001");
  ASSERT_TRUE(payUnpaid(prize, "PAY7001", 0));
  // The first payment is answered with 8000, which leaves the order processing on the server.
  answerPage(8000, "¥59.00");
  EXPECT_EQ(alertMessage(), "正在处理中");
  closeAlerts();
  // Each pay way, 0 and 1, is tried against the processing order; the server refuses before any
  // page opens, so the payment app's window stays closed.
  for (int way : {0, 1}) {
    SCOPED_TRACE(way);
    ASSERT_TRUE(payUnpaid(prize, "PAY7001", way));
    ASSERT_TRUE(runUntil([] { return !alertMessage().isEmpty(); }));
    EXPECT_EQ(alertMessage(), "该订单正在支付中，请稍后再试");
    shoot(QStringLiteral("unpaid_prize_refused_%1").arg(way));
    closeAlerts();
    EXPECT_FALSE(pay.desktop()->window());
  }
  ASSERT_EQ(ledger().size(), 1);
  EXPECT_EQ(ledger().first().status, Status::Processing);
  // The first payment goes through, once; after it the order is paid.
  pay.advanceServerClock(3000);
  deliverNotifications();
  EXPECT_EQ(ledger().first().status, Status::Settled);
  EXPECT_EQ(ledger().first().settlements, 1);
  ASSERT_TRUE(payUnpaid(prize, "PAY7001", 1));
  ASSERT_TRUE(runUntil([] { return !alertMessage().isEmpty(); }));
  EXPECT_EQ(alertMessage(), "订单不存在或已支付");
  EXPECT_EQ(ledger().size(), 1);
  EXPECT_EQ(bonusCents(), 5650);
}

}  // namespace
