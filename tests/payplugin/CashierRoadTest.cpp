#include "CashierTestSupport.h"

#include "payplugin/screens/VXScreenRoute.h"
#include "server/SandboxTrades.h"

namespace {

class CashierRoadTest : public CashierTest {
 protected:
  QString tradeStatus(const QString& trade) {
    return SandboxTrades::find(*server, trade).value("tradeStatus").toString();
  }
  // Types into a field as the user does (through its filter).
  static void type(TextField* field, const QString& text) { field->setText(text); }

  bool waitForResult() {
    return pump(90, [&] { return !host->results.isEmpty(); });
  }
};

TEST_F(CashierRoadTest, BothRoadsPayAndNothingOfTheCardIsLogged) {
  LogCapture log;
  // The bound card of the first account: cashier, verification, mobileBindPay.
  VXPayViewController* cashier = openCashier();
  ASSERT_TRUE(cashier);
  Touch::tap(cashier->nextBtn());
  auto* verify = qobject_cast<VXVerifyBankPayViewController*>(topScreen());
  ASSERT_TRUE(verify);
  ASSERT_TRUE(pump(2, [&] { return !inFlight() && gatewayRequests() >= 3; }));
  type(verify->fieldPayPwd(), "000000");
  type(verify->fieldVerify(), "123456");
  server->clearReceived();
  Touch::tap(verify->nextBtn());
  EXPECT_FALSE(verify->nextBtn()->isEnabled());  // one request at a time
  ASSERT_TRUE(pump(2, [&] { return verify->nextBtn()->isEnabled(); }));
  // A wrong password is the gateway's text; the screen stays for another try.
  EXPECT_EQ(ProgressHUD::status(), "支付密码错误");
  EXPECT_EQ(tradeStatus("T100"), "WAIT_BUYER_PAY");
  type(verify->fieldPayPwd(), "123456");
  Touch::tap(verify->nextBtn());
  ASSERT_TRUE(waitForResult());
  EXPECT_EQ(host->code(), 200);
  EXPECT_EQ(tradeStatus("T100"), "TRADE_FINISHED");
  // Two status queries: DEDUCT_APPLY, then TRADE_FINISHED.
  int queries = 0;
  for (const auto& r : server->received()) {
    if (r.params.value("service") == "queryTradeInfo") ++queries;
    if (r.params.value("service") == "mobileBindPay") {
      // A debit card: no validity date and no CVN2 in the form.
      EXPECT_FALSE(r.params.contains("validDate"));
      EXPECT_FALSE(r.params.contains("cvv2"));
    }
  }
  EXPECT_EQ(queries, 2);
  advance(1.0);
  // Paid: the trade is no longer open to a new payment.
  host->results.clear();
  ASSERT_TRUE(VexaPayPlugin::startPay(params(), host, host));
  ASSERT_TRUE(waitForResult());
  EXPECT_EQ(host->code(), 401);
  EXPECT_EQ(host->message(), "交易状态不符");
  advance(1.0);

  // New cards of the second account: the outcomes of the sample cards, and
  // one bound with a new pay password.
  struct Case {
    QString trade, cardNo, holder, certNo, mobile, bankCode, type, validity, cvv;
    bool bind;
    const char* checkNum;
    int result;
    QString status;
  } cases[] = {
      {"T301", "6228482222222222", "李四", "11010119900101345X", "13800138002", "ABC", "DEBIT_CARD",
       "", "", false, nullptr, 400, "WAIT_BUYER_PAY"},
      {"T302", "6225883333333333", "王五", "110101199001014567", "13800138003", "CMB",
       "CREDIT_CARD", "2812", "123", false, nullptr, 400, "WAIT_BUYER_PAY"},
      {"T303", "6217004444444444", "赵六", "110101199001015678", "13800138004", "CCB", "DEBIT_CARD",
       "", "", false, "2", 201, "DEDUCT_APPLY"},
      // Last: binding it makes the card the account's bound card.
      {"T300", "6222021111111111", "张三", "110101199001012345", "13800138001", "ICBC",
       "DEBIT_CARD", "", "", true, nullptr, 200, "TRADE_FINISHED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cardNo.toStdString());
    SandboxTrades::add(*server, c.trade, 300, "金币充值", "10002");
    host->results.clear();
    QVariantMap p = params("10002", c.trade);
    if (c.checkNum) p.insert(VexaPayPluginKeys::kVxResultCheckNum, c.checkNum);
    ASSERT_TRUE(VexaPayPlugin::startPay(p, host, host));
    // Without a bound card the card-number check opens (a stand-in here);
    // the card form hands over to the new-card verification.
    ASSERT_TRUE(pump(5, [&] { return dynamic_cast<RoutedScreen*>(topScreen()); }));
    ASSERT_TRUE(Settle::settle());
    server->clearReceived();
    auto* newCard = pushScreen<VXVerifyPayMobileViewController>(
        PayPluginScreens::kVerifyPayMobileScreen, [&](VXVerifyPayMobileViewController* s) {
          // As the card form hands them over: by name, without this screen's header.
          EXPECT_TRUE(VXScreenRoute::setInputs(s, {{"sendMobile", c.mobile},
                                                   {"bankAccountNo", c.cardNo},
                                                   {"bankAccountName", c.holder},
                                                   {"certNo", c.certNo},
                                                   {"cardType", c.type},
                                                   {"bankCode", c.bankCode},
                                                   {"validityDate", c.validity},
                                                   {"cvv", c.cvv}}));
        });
    ASSERT_TRUE(newCard);
    ASSERT_TRUE(awaitVerificationCode());
    type(newCard->fieldVerify(), "123456");
    if (c.bind) {
      type(newCard->fieldSetPwed(), "654321");
      type(newCard->fieldConfigPwed(), "654321");
    } else {
      newCard->onSetPwdAction();
      advance(VXVerifyPayMobileViewController::kToggleSeconds);
    }
    server->clearReceived();
    Touch::tap(newCard->nextBtn());
    ASSERT_TRUE(waitForResult()) << ProgressHUD::status().toStdString();
    EXPECT_EQ(host->code(), c.result);
    EXPECT_EQ(tradeStatus(c.trade), c.status);
    for (const auto& r : server->received()) {
      if (r.params.value("service") != "mobilePay") continue;
      EXPECT_EQ(r.params.value("isBind"), c.bind ? "1" : "0");
      EXPECT_EQ(r.params.contains("payPassword"), c.bind);
    }
    advance(1.0);
  }
  // The bound card now serves the second account's next payment.
  SandboxTrades::add(*server, "T310", 300, "金币充值", "10002");
  VXPayViewController* second = openCashier(params("10002", "T310"));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->lbbankNo()->text(), "**1111");
  VXPayEngine::sharedEngine().doCancel();
  advance(1.0);

  // Nothing of the sample cards' data reached the log.
  EXPECT_FALSE(log.lines.isEmpty());
  const QStringList secrets{"6222020000001234",
                            "6222021111111111",
                            "110101199001012345",
                            "6225883333333333",
                            "13800138001",
                            "13800138000",
                            "654321",
                            "2812",
                            "张三"};
  for (const QString& line : log.lines)
    for (const QString& secret : secrets)
      EXPECT_FALSE(line.contains(secret)) << line.toStdString();
}

}  // namespace
