#include "CashierTestSupport.h"

namespace {

class TradeStatusPollerTest : public CashierTest {
 protected:
  // The cashier of a fresh payment, with a poller on it.
  VXTradeStatusPoller* openPoller(const QVariantMap& p) {
    VXPayViewController* cashier = openCashier(p);
    if (!cashier) return nullptr;
    server->clearReceived();
    return new VXTradeStatusPoller(cashier, "T100");
  }
  static HttpResponse status(const QString& tradeStatus) {
    QVariantMap body{{"resultCode", "EXECUTE_SUCCESS"}, {"resultMessage", "查询成功"}};
    if (!tradeStatus.isNull()) body.insert("tradeStatus", tradeStatus);
    return SandboxServer::json(body, 200, "application/json");
  }
  static QString message(VXAlertView* alert) { return alert ? alert->messageText() : QString(); }
};

TEST_F(TradeStatusPollerTest, PaymentReplyCodes) {
  struct Case {
    int code;
    QString info;
    bool stays, polls;
    QString title, message;
    int tag, result;
    bool unanswered = false;
  } cases[] = {
      {0, "", false, true, "", "", -1, 0},
      {4, "处理中", false, true, "", "", -1, 0},
      {2, "", false, false, "支付失败", "支付失败", 3, 400},
      {2, "卡已冻结", false, false, "支付失败", "卡已冻结", 3, 400},
      // The trade no longer waits for the buyer: its status decides.
      {3, "交易状态不符", false, true, "", "", -1, 0},
      {5, "余额不足", false, false, "余额不足", "尊敬的用户您好!抱歉,交易处理失败", 8, 400},
      {-1, "验证码错误", true, false, "", "", -1, 0},
      {1, "未绑卡", true, false, "", "", -1, 0},
      // Sent, and its answer lost: the gateway may have taken the money, so
      // the trade's status decides. One that never left is said so.
      {-1, "网络错误,请检查网络设置!", false, true, "", "", -1, 0, true},
      {-1, "网络错误,请检查网络设置!", true, false, "", "", -1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    host->results.clear();
    VXTradeStatusPoller* poller = openPoller(params());
    ASSERT_TRUE(poller);
    EXPECT_EQ(poller->onPaymentReply({c.code, c.info, c.unanswered}), c.stays);
    EXPECT_EQ(poller->isPolling(), c.polls);
    VXAlertView* alert = paymentAlert();
    EXPECT_EQ(alert != nullptr, c.tag >= 0);
    if (alert) {
      EXPECT_EQ(alertTitle(alert), c.title);
      EXPECT_EQ(alert->messageText(), c.message);
      EXPECT_EQ(alert->status, c.tag);
    }
    poller->stop();
    pump(6.0);
    if (c.result) {
      EXPECT_EQ(host->code(), c.result);
      EXPECT_EQ(gatewayRequests(), 0);  // no polling after a failed payment
    }
    VXPayEngine::sharedEngine().doCancel();
    advance(1.0);
  }
}

// The status ends the payment, also after a payment request refused because
// the trade no longer waits for the buyer (a first request whose reply was
// lost took the money): paid when it is finished, not failed.
TEST_F(TradeStatusPollerTest, TradeStatusEndsThePayment) {
  const QString failed = "尊敬的用户您好!抱歉,交易处理失败";
  struct Case {
    QString status;
    QString title, message;
    int tag, result;
    bool afterMismatch = false;  // polled after "交易状态不符" (code 3)
  } cases[] = {
      {"TRADE_FINISHED", "支付成功", "尊敬的用户您好!您已成功支付1.00元", 0, 200},
      {"TRADE_FINISHED", "支付成功", "尊敬的用户您好!您已成功支付1.00元", 0, 200, true},
      {"TRADE_CLOSED", "交易关闭", failed, 2, 400, true},
      {"TRADE_CLOSED", "交易关闭", failed, 2, 400},
      {"TRADE_PAY_FAIL", "支付失败", failed, 3, 400},
      {"DEDUCT_FAIL", "支付失败", failed, 3, 400},
      {"WAIT_DEPOSIT_BACK_NOTIFY", "支付失败,等待充退通知", failed, 5, 400},
      {"DEPOSIT_BACK_SUCCESS", "支付失败,充退成功", failed, 6, 400},
      {"DEPOSIT_BACK_FAIL", "支付失败,充退失败", failed, 7, 400},
      {"trade_finished", "未知错误", failed, 4, 400},
      {QString(), "未知错误", failed, 4, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status.toStdString() + (c.afterMismatch ? " after 交易状态不符" : ""));
    host->results.clear();
    VXTradeStatusPoller* poller = openPoller(params());
    ASSERT_TRUE(poller);
    server->script("/gateway", status(c.status));
    if (c.afterMismatch)
      EXPECT_FALSE(poller->onPaymentReply({3, "交易状态不符"}));
    else
      poller->start();
    ASSERT_TRUE(pump(3, [] { return paymentAlert() != nullptr; }));
    EXPECT_EQ(poller->curRequest(), 1);
    EXPECT_EQ(gatewayRequests(), 1);
    EXPECT_EQ(alertTitle(paymentAlert()), c.title);
    EXPECT_EQ(message(paymentAlert()), c.message);
    EXPECT_EQ(paymentAlert()->status, c.tag);
    EXPECT_FALSE(ProgressHUD::isVisible());
    pump(6);
    EXPECT_EQ(host->code(), c.result);
    server->clearScripts();
  }
  // A failed status query ends as unknown, without a second query.
  host->results.clear();
  VXTradeStatusPoller* poller = openPoller(params());
  server->script("/gateway", SandboxServer::json(QVariantMap{{"resultCode", "SYSTEM_ERROR"}}, 200,
                                                 "application/json"));
  poller->start();
  ASSERT_TRUE(pump(3, [] { return paymentAlert() != nullptr; }));
  EXPECT_EQ(alertTitle(paymentAlert()), "未知错误");
  EXPECT_EQ(paymentAlert()->status, 4);
  EXPECT_EQ(gatewayRequests(), 1);
}

TEST_F(TradeStatusPollerTest, PendingTradeIsQueriedNTimesFiveSecondsApart) {
  struct Case {
    const char* count;  // "__kVxResultCheckNum__"; null for none (11)
    int queries;
  } cases[] = {{nullptr, 11}, {"3", 3}, {"1 2", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.queries);
    host->results.clear();
    QVariantMap p = params();
    if (c.count) p.insert(VexaPayPluginKeys::kVxResultCheckNum, c.count);
    VXTradeStatusPoller* poller = openPoller(p);
    ASSERT_TRUE(poller);
    server->script("/gateway", status("DEDUCT_APPLY"));
    const double start = MainQueue::main().now();
    poller->start();
    QList<double> steps;  // when each query's step ran
    ASSERT_TRUE(pump(80, [&] {
      if (poller && steps.size() < poller->curRequest()) steps << MainQueue::main().now() - start;
      return paymentAlert() != nullptr;
    }));
    EXPECT_EQ(gatewayRequests(), c.queries);
    ASSERT_EQ(steps.size(), c.queries);
    // The first 0.1 s after the payment reply; each next 5 s after the
    // previous reply, which comes after the task's 0.5 s start delay.
    EXPECT_NEAR(steps.first(), 0.1, 0.051);
    for (int i = 1; i < steps.size(); ++i)
      EXPECT_NEAR(steps[i] - steps[i - 1], 5.5, 0.11);
    EXPECT_EQ(alertTitle(paymentAlert()), "正在处理...");
    EXPECT_EQ(message(paymentAlert()), "尊敬的用户您好!交易正在处理,请等待");
    pump(6);
    EXPECT_EQ(host->code(), 201);
    EXPECT_EQ(gatewayRequests(), c.queries);
    server->clearScripts();
  }
}

// The settings bound the wait: each status query waits status_timeout for its
// answer, and status_wait after the payment request the payment ends as still
// being processed; an unusable value reads as the default.
TEST_F(TradeStatusPollerTest, TheWaitForAStatusIsBoundedByTheSettings) {
  struct Case {
    QString timeout, wait;  // [payplugin] status_timeout, status_wait
    double sentBefore;      // the payment request went out this long before its reply
    int queries;
    double endsAfter;  // the payment alert, after the payment reply
  } cases[] = {
      // Queries go at 0.6, 9.1 and 17.6 s (each gives up 3 s on, the next
      // step 5 s later); 20 s after the request went out the wait ends.
      {"3", "20", 0, 3, 20},
      {"3", "20", 5, 2, 15},
      // Answered after the bound: still being processed, without a query.
      {"3", "20", 25, 0, 0},
      // Unusable values: 10 s and 90 s (queries at 0.6, 16.1, ... 78.1 s).
      {"0", "-5", 0, 6, 90},
      {"abc", "", 0, 6, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.timeout + " " + c.wait).toStdString() + " " + std::to_string(c.sentBefore));
    host->results.clear();
    ServerSettings::shared().setPlainValue("payplugin", "status_timeout", c.timeout);
    ServerSettings::shared().setPlainValue("payplugin", "status_wait", c.wait);
    VXTradeStatusPoller* poller = openPoller(params());
    ASSERT_TRUE(poller);
    server->http().holdAnswers("/gateway", -1, {{"service", "queryTradeInfo"}});
    static_cast<void>(poller->paymentSent());
    advance(c.sentBefore);
    const double replied = MainQueue::main().now();
    EXPECT_FALSE(poller->onPaymentReply({0, {}}));
    ASSERT_TRUE(pump(100, [] { return paymentAlert() != nullptr; }));
    // Seen at the end of the pump's 0.1 s step it came in.
    EXPECT_NEAR(MainQueue::main().now() - replied, c.endsAfter, 0.11);
    EXPECT_EQ(gatewayRequests(), c.queries);
    EXPECT_EQ(alertTitle(paymentAlert()), "正在处理...");
    EXPECT_FALSE(ProgressHUD::isVisible());
    pump(6);
    EXPECT_EQ(host->code(), 201);
    server->http().holdAnswers({}, 0);
    server->http().releaseHeldAnswers();
  }
}

// The payment request waits for its answer what the wait's bound leaves once
// the first status query, its start and its time-out fit after it: never more
// than its own 120 s, never under a second.
TEST_F(TradeStatusPollerTest, ThePaymentRequestLeavesRoomForAStatusQuery) {
  struct Case {
    QString timeout, wait;  // [payplugin] status_timeout, status_wait
    int payTimeout;
  } cases[] = {
      {"10", "90", 78},  // 90 - (0.5 + 0.1 + 0.5 + 10) = 78.9
      {"3", "20", 15},
      {"10", "200", VXTaskManager::kPayTimeout},
      {"10", "5", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.timeout + " " + c.wait).toStdString());
    ServerSettings::shared().setPlainValue("payplugin", "status_timeout", c.timeout);
    ServerSettings::shared().setPlainValue("payplugin", "status_wait", c.wait);
    EXPECT_EQ(VXTradeStatusPoller::paymentTimeout(), c.payTimeout);
  }
}

TEST_F(TradeStatusPollerTest, ClosedPaymentNeitherSendsNorCallsBack) {
  VXTradeStatusPoller* poller = openPoller(params());
  ASSERT_TRUE(poller);
  server->script("/gateway", status("DEDUCT_APPLY"));
  poller->start();
  ASSERT_TRUE(pump(1, [&] { return gatewayRequests() == 1; }));
  // The user leaves while the trade is pending.
  VXPayEngine::sharedEngine().doCancel();
  pump(20);
  EXPECT_EQ(gatewayRequests(), 1);
  EXPECT_EQ(host->code(), 300);
  EXPECT_EQ(host->results.size(), 1);
  EXPECT_FALSE(VXPayEngine::sharedEngine().window());
}

}  // namespace
