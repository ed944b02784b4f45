// Money that arrives by card: orders opened by the app's own routes, paid
// through the plugin's screens and the gateway, checked in the sandbox's
// ledger and the account.
#include "CashierTestSupport.h"
#include "core/model/UserInfoItem.h"
#include "core/net/ApiEndpoint.h"
#include "core/net/BaseAPI.h"
#include "payplugin/screens/VXScreenRoute.h"
#include "platform/MainQueue.h"
#include "server/SandboxLedger.h"
#include "server/SandboxMoney.h"
#include "server/SandboxTrades.h"
#include "server/SandboxUsers.h"

namespace {

using Status = SandboxLedger::Status;

const ApiEndpoint kCoinOrder{"wallet", "wlp/mousercenter_618", "createRechangePointsOrder.do"};
const ApiEndpoint kPrizeOrder{"prizes", "wlp/mouserprize_618", "createPrizeOrder.do"};

class CardPaymentsArriveTest : public CashierTest {
 protected:
  void SetUp() override {
    CashierTest::SetUp();
    // The gateway's own time (a taken payment that nobody asks after
    // finishes by itself) runs on the manual clock with the app's, and a held
    // answer stays held however long the app waits for it.
    server->http().setIdleTimeout(0);
    server->http().setClock([] { return qint64(MainQueue::main().now() * 1000); });
  }
  void TearDown() override {
    CashierTest::TearDown();
    UserInfoItem::resetSharedUser();
  }
  // Asks the server for a trade as the app does, signed in as `phone`.
  QString openTrade(const ApiEndpoint& endpoint, const QString& phone, const QString& password,
                    QVariantMap encrypted) {
    QVariantMap* user = SandboxUsers::of(*server).signIn(phone, password);
    EXPECT_TRUE(user);
    if (!user) return {};
    // The app's requests carry the signed-in user's sign in their header.
    UserInfoItem::sharedUser().setAccountId(user->value("accountId"));
    UserInfoItem::sharedUser().setSign(user->value("sign"));
    encrypted.insert("appid", "1");
    encrypted.insert("accountId", user->value("accountId"));
    QString trade;
    bool done = false;
    ApiRequest::sendForData(endpoint, encrypted, {{"isreduce", "0"}},
                            user->value("sign").toString(),
                            [&](const std::optional<QVariantMap>& json, const QString& msg) {
                              if (!json) lastMsg = msg;
                              if (json)
                                trade = json->value("data").toMap().value("tradepayid").toString();
                              done = true;
                            });
    EXPECT_TRUE(sandboxWaitUntil([&] {
      MainQueue::main().drain();
      return done;
    }));
    return trade;
  }
  QString lastMsg;
  const SandboxLedger::Entry* entry(const QString& id) {
    return SandboxLedger::of(*server).find(id);
  }
  qint64 coinsOf(const QString& accountId) {
    return SandboxUsers::of(*server).byAccountId(accountId)->value("allpoints").toLongLong();
  }
  // The bound card's cashier and verification, up to the typed form.
  VXVerifyBankPayViewController* verifyBoundCard(const QString& trade) {
    VXPayViewController* cashier = openCashier(params("10001", trade));
    if (!cashier) return nullptr;
    Touch::tap(cashier->nextBtn());
    auto* verify = qobject_cast<VXVerifyBankPayViewController*>(topScreen());
    if (!verify) return nullptr;
    pump(2, [&] { return !inFlight() && gatewayRequests() >= 3; });
    verify->fieldPayPwd()->setText("123456");
    verify->fieldVerify()->setText("123456");
    return verify;
  }
  // A payment without a bound card, up to the new-card verification with its
  // code typed and a pay password set.
  VXVerifyPayMobileViewController* verifyNewCard(const QString& member, const QString& trade) {
    if (!VexaPayPlugin::startPay(params(member, trade), host, host)) return nullptr;
    // Without a bound card the card-number check opens (a stand-in here); the
    // card form hands over to the new-card verification.
    if (!pump(5, [&] { return dynamic_cast<RoutedScreen*>(topScreen()); })) return nullptr;
    if (!Settle::settle()) return nullptr;
    server->clearReceived();
    auto* newCard = pushScreen<VXVerifyPayMobileViewController>(
        PayPluginScreens::kVerifyPayMobileScreen, [&](VXVerifyPayMobileViewController* s) {
          VXScreenRoute::setInputs(s, {{"sendMobile", "13800138001"},
                                       {"bankAccountNo", "6222021111111111"},
                                       {"bankAccountName", "张三"},
                                       {"certNo", "110101199001012345"},
                                       {"cardType", "DEBIT_CARD"},
                                       {"bankCode", "ICBC"},
                                       {"validityDate", ""},
                                       {"cvv", ""}});
        });
    if (!newCard || !awaitVerificationCode()) return nullptr;
    newCard->fieldVerify()->setText("123456");
    newCard->onSetPwdAction();
    advance(VXVerifyPayMobileViewController::kToggleSeconds);
    return newCard;
  }
  bool waitForResult() {
    return pump(90, [&] { return !host->results.isEmpty(); });
  }
  int sent(const QString& service) const {
    int n = 0;
    for (const auto& r : server->received())
      n += r.params.value("service") == service ? 1 : 0;
    return n;
  }
};

TEST_F(CardPaymentsArriveTest, ACoinRechargeByTheBoundCardCreditsItsCoinsOnce) {
  const QString trade = openTrade(kCoinOrder, "13800138000", "sandbox123", {{"points", "3000"}});
  ASSERT_TRUE(trade.startsWith("TP")) << lastMsg.toStdString();
  ASSERT_TRUE(entry(trade));
  EXPECT_EQ(entry(trade)->amountCents, 3000);
  EXPECT_EQ(SandboxTrades::find(*server, trade).value("tradeAmount"), "30.00");
  VXVerifyBankPayViewController* verify = verifyBoundCard(trade);
  ASSERT_TRUE(verify);
  Touch::tap(verify->nextBtn());
  ASSERT_TRUE(waitForResult());
  EXPECT_EQ(host->code(), 200);
  ASSERT_TRUE(entry(trade));
  EXPECT_EQ(entry(trade)->status, Status::Settled);
  EXPECT_EQ(entry(trade)->settlements, 1);
  EXPECT_EQ(entry(trade)->settledBy, "gateway");
  EXPECT_EQ(coinsOf("10001"), 1280 + 3100);
  advance(1.0);

  // Paying the trade again is refused and grants nothing.
  host->results.clear();
  ASSERT_TRUE(VexaPayPlugin::startPay(params("10001", trade), host, host));
  ASSERT_TRUE(waitForResult());
  EXPECT_EQ(host->code(), 401);
  EXPECT_EQ(entry(trade)->settlements, 1);
  EXPECT_EQ(coinsOf("10001"), 1280 + 3100);
}

TEST_F(CardPaymentsArriveTest, ACoinRechargeByANewCardCreditsItsCoinsOnce) {
  const QString trade = openTrade(kCoinOrder, "13900139000", "sandbox456", {{"points", "1000"}});
  ASSERT_FALSE(trade.isEmpty());
  VXVerifyPayMobileViewController* newCard = verifyNewCard("10002", trade);
  ASSERT_TRUE(newCard);
  Touch::tap(newCard->nextBtn());
  ASSERT_TRUE(waitForResult()) << ProgressHUD::status().toStdString();
  EXPECT_EQ(host->code(), 200);
  EXPECT_EQ(entry(trade)->settlements, 1);
  EXPECT_EQ(coinsOf("10002"), 300 + 1000);
}

TEST_F(CardPaymentsArriveTest, AnUnpaidPrizePaidByCardBecomesPaidOnce) {
  const QString trade = openTrade(kPrizeOrder, "13800138000", "sandbox123", {{"payid", "PAY7003"}});
  ASSERT_TRUE(trade.startsWith("T"));
  EXPECT_EQ(entry(trade)->kind, SandboxLedger::Kind::UnpaidPrize);
  EXPECT_EQ(entry(trade)->amountCents, 5900);
  VXVerifyBankPayViewController* verify = verifyBoundCard(trade);
  ASSERT_TRUE(verify);
  Touch::tap(verify->nextBtn());
  ASSERT_TRUE(waitForResult());
  EXPECT_EQ(host->code(), 200);
  EXPECT_EQ(entry(trade)->settlements, 1);
  bool unpaid = false;
  bool held = false;
  for (const QVariant& p : server->state().value("prizes").toMap().value("10001").toList()) {
    unpaid |= p.toMap().value("payid") == "PAY7003";
    held |= p.toMap().value("name") == "电影兑换券";
  }
  EXPECT_FALSE(unpaid);  // no longer "马上支付"
  EXPECT_TRUE(held);
  // A second order for it is refused: it is paid.
  EXPECT_TRUE(
      openTrade(kPrizeOrder, "13800138000", "sandbox123", {{"payid", "PAY7003"}}).isEmpty());
}

// Leaving the verification right after "确认支付" wipes its form while the
// request still waits to start: the request sends what was typed.
TEST_F(CardPaymentsArriveTest, LeavingRightAfterPayingSendsWhatWasTyped) {
  const QString trade = openTrade(kCoinOrder, "13800138000", "sandbox123", {{"points", "1000"}});
  QPointer<VXVerifyBankPayViewController> verify = verifyBoundCard(trade);
  ASSERT_TRUE(verify);
  server->clearReceived();
  Touch::tap(verify->nextBtn());
  verify->leftButtonPress();
  advance(0.5);
  EXPECT_TRUE(!verify || verify->fieldPayPwd()->text().isEmpty());  // the form was wiped
  ASSERT_TRUE(pump(3, [&] {
    for (const auto& r : server->received())
      if (r.params.value("service") == "mobileBindPay") return true;
    return false;
  }));
  for (const auto& r : server->received()) {
    if (r.params.value("service") != "mobileBindPay") continue;
    EXPECT_EQ(r.params.value("payPassword").toString(), "123456");
    EXPECT_EQ(r.params.value("verifyCode").toString(), "123456");
  }
  EXPECT_EQ(SandboxTrades::find(*server, trade).value("tradeStatus").toString(), "DEDUCT_APPLY");
}

// An answer lost on its way back (the gateway took the request, then the
// connection closed) or held (the connection stays open, nothing comes)
// decides nothing: the plugin asks for the trade's status again, and only a
// status the gateway answered ends the payment. A status query gives up after
// its own time-out, and the wait from the tap to the outcome is bounded: then
// the payment is still being processed. The payment request gives up in time
// for a status query to be asked and answered within that bound. The money is
// taken once; the user is never told of a failure, nor offered to pay again.
TEST_F(CardPaymentsArriveTest, UnansweredRequestsAreAskedAgainNeverTakenAsAFailure) {
  const struct Case {
    const char* name;
    const char* service;  // whose answers go unanswered (null: every gateway answer)
    int count;            // how many (-1: every one)
    bool held;            // held (the connection stays open), else lost
    const char* title;    // the payment alert
    int code;             // the host's result
    int queries;          // status queries sent
  } cases[] = {
      {"first status answer lost", "queryTradeInfo", 1, false, "支付成功", 200, 2},
      // The second query settles the trade; its answer is lost, the third tells.
      {"settling status answer lost", "queryTradeInfo", 2, false, "支付成功", 200, 3},
      {"payment answer lost", "mobileBindPay", 1, false, "支付成功", 200, 2},
      {"every status answer lost", "queryTradeInfo", -1, false, "正在处理...", 201, 11},
      // The first query gives up after its time-out; the second is answered.
      {"first status answer held", "queryTradeInfo", 1, true, "支付成功", 200, 2},
      // Each query gives up after 10 s and the next goes 5 s later: six fit
      // in the 90 s from the tap.
      {"every status answer held", "queryTradeInfo", -1, true, "正在处理...", 201, 6},
      // The payment request gives up 78 s after it went out; the status
      // query that follows is answered: paid (the gateway finished the
      // deduction meanwhile).
      {"payment answer held", "mobileBindPay", 1, true, "支付成功", 200, 1},
      // The query after it gives up too, and the bound is reached.
      {"payment and status answers held", nullptr, -1, true, "正在处理...", 201, 1},
  };
  HttpServer& http = server->http();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host->results.clear();
    const QString trade = openTrade(kCoinOrder, "13800138000", "sandbox123", {{"points", "1000"}});
    ASSERT_FALSE(trade.isEmpty());
    const qint64 coins = coinsOf("10001");
    server->clearReceived();
    VXVerifyBankPayViewController* verify = verifyBoundCard(trade);
    ASSERT_TRUE(verify);
    server->clearReceived();
    const QVariantMap matching = c.service ? QVariantMap{{"service", c.service}} : QVariantMap{};
    if (c.held)
      http.holdAnswers("/gateway", c.count, matching);
    else
      http.loseAnswers("/gateway", c.count, matching);
    const int unansweredBefore = c.held ? http.heldAnswers() : http.lostAnswers();
    Touch::tap(verify->nextBtn());
    const double tapped = MainQueue::main().now();
    ASSERT_TRUE(pump(VXTaskManager::kPayTimeout + 10, [&] { return paymentAlert() != nullptr; }));
    EXPECT_LE(MainQueue::main().now() - tapped, VXPayMeta::kDefaultStatusWait + 1e-6);
    ASSERT_TRUE(Settle::settle());
    EXPECT_TRUE(paymentAlert()->isVisible());
    EXPECT_EQ(alertTitle(paymentAlert()), c.title);
    EXPECT_NE(ProgressHUD::status(), BaseAPI::kNetworkFailureText);
    ASSERT_TRUE(waitForResult());
    http.loseAnswers({}, 0);
    http.holdAnswers({}, 0);
    const int unanswered = (c.held ? http.heldAnswers() : http.lostAnswers()) - unansweredBefore;
    const int payments = sent("mobileBindPay");
    const int queries = sent("queryTradeInfo");
    const int matched = c.service ? sent(c.service) : payments + queries;
    EXPECT_EQ(unanswered, c.count > 0 ? c.count : matched);
    EXPECT_EQ(payments, 1);  // never sent twice
    EXPECT_EQ(queries, c.queries);
    // The gateway took the money once and the coins came once, also where
    // the app could only say that the payment is being processed.
    ASSERT_TRUE(entry(trade));
    EXPECT_EQ(entry(trade)->status, Status::Settled);
    EXPECT_EQ(entry(trade)->settlements, 1);
    EXPECT_EQ(coinsOf("10001"), coins + 1000);
    http.releaseHeldAnswers();
    advance(1.0);
  }
}

// The new card's payment request gives up within the wait as the bound
// card's does: held, it is followed by a status query, which tells it paid.
TEST_F(CardPaymentsArriveTest, ANewCardPaymentWithoutAnAnswerIsAskedAboutWithinTheWait) {
  const QString trade = openTrade(kCoinOrder, "13900139000", "sandbox456", {{"points", "1000"}});
  ASSERT_FALSE(trade.isEmpty());
  VXVerifyPayMobileViewController* newCard = verifyNewCard("10002", trade);
  ASSERT_TRUE(newCard);
  server->clearReceived();
  server->http().holdAnswers("/gateway", 1, {{"service", "mobilePay"}});
  Touch::tap(newCard->nextBtn());
  const double tapped = MainQueue::main().now();
  ASSERT_TRUE(pump(VXTaskManager::kPayTimeout + 10, [&] { return paymentAlert() != nullptr; }));
  EXPECT_LE(MainQueue::main().now() - tapped, VXPayMeta::kDefaultStatusWait + 1e-6);
  ASSERT_TRUE(Settle::settle());
  EXPECT_TRUE(Touch::isVisibleToUser(paymentAlert()));
  EXPECT_EQ(alertTitle(paymentAlert()), "支付成功");
  ASSERT_TRUE(waitForResult());
  EXPECT_EQ(host->code(), 200);
  EXPECT_EQ(server->http().heldAnswers(), 1);
  EXPECT_EQ(sent("mobilePay"), 1);
  EXPECT_EQ(sent("queryTradeInfo"), 1);
  ASSERT_TRUE(entry(trade));
  EXPECT_EQ(entry(trade)->settlements, 1);
  EXPECT_EQ(coinsOf("10002"), 300 + 1000);
  server->http().releaseHeldAnswers();
}

// While the plugin waits for the payment's answer or the trade's status
// (held), the HUD holds the screen: the back arrow takes no tap, so nothing
// leads to leaving the payment as cancelled. When the wait's bound is reached
// the result alert shows, and the host hears that the payment is being
// processed.
TEST_F(CardPaymentsArriveTest, WhileWaitingNothingOffersAWayOut) {
  ProgressHUD::setDefaultMaskType(ProgressHUD::MaskType::Clear);  // as the app styles it
  const struct Case {
    const char* name;
    QVariantMap held;  // the gateway answers held
    const char* picture;
  } cases[] = {
      {"status answers held", {{"service", "queryTradeInfo"}}, "card_wait_bound_reached"},
      {"payment and status answers held", {}, "card_wait_bound_reached_payment_held"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host->results.clear();
    const QString trade = openTrade(kCoinOrder, "13800138000", "sandbox123", {{"points", "1000"}});
    VXVerifyBankPayViewController* verify = verifyBoundCard(trade);
    ASSERT_TRUE(verify);
    Window* plugin = VXPayEngine::sharedEngine().window();
    View* back = verify->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(back);
    // The code's "短信发送成功" goes first.
    ASSERT_TRUE(pump(5, [&] { return Touch::isVisibleToUser(back); }));
    const QPointF arrow = back->convertRect(back->bounds(), plugin).center();
    server->http().holdAnswers("/gateway", -1, c.held);
    Touch::tap(verify->nextBtn());
    const double tapped = MainQueue::main().now();
    // The user taps the back arrow all along the wait.
    const bool ended = pump(VXTaskManager::kPayTimeout + 10, [&] {
      if (paymentAlert() || topScreen() != verify) return true;
      Touch::tap(plugin, arrow);
      return false;
    });
    ASSERT_TRUE(ended);
    EXPECT_EQ(topScreen(), verify);
    EXPECT_TRUE(host->results.isEmpty());
    ASSERT_TRUE(paymentAlert());
    EXPECT_LE(MainQueue::main().now() - tapped, VXPayMeta::kDefaultStatusWait + 1e-6);
    ASSERT_TRUE(Settle::settle());
    EXPECT_TRUE(Touch::isVisibleToUser(paymentAlert()));
    EXPECT_EQ(alertTitle(paymentAlert()), "正在处理...");
    save(c.picture);
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(host->code(), 201);
    EXPECT_EQ(host->results.size(), 1);
    EXPECT_EQ(entry(trade)->settlements, 1);
    server->http().holdAnswers({}, 0);
    server->http().releaseHeldAnswers();
    advance(1.0);
  }
  ProgressHUD::setDefaultMaskType(ProgressHUD::MaskType::None);
}

}  // namespace
