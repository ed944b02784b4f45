#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "PaymentSandbox.h"
#include "PaymentTestKeys.h"
#include "TestEnv.h"
#include "api/RMBTradeModel.h"
#include "api/UserInfoModel.h"
#include "core/net/ServerSettings.h"
#include "payments/AliOrderManage.h"
#include "platform/NetworkActivity.h"
#include "platform/payapp/AlipayDesktopService.h"
#include "server/SandboxServer.h"

namespace {

class Screen : public QObject, public AliOrderManageDelegate {
 public:
  void AliPayPluginResult(const QVariantMap& r, const QString& m, AliPayOutcome o) override {
    result = r;
    msg = m;
    outcome = o;
    ++calls;
  }
  QVariantMap result;
  QString msg;
  AliPayOutcome outcome = AliPayOutcome::Failed;
  int calls = 0;
};

// The desktop payment app (a web view) on the sandbox's payment page: signed
// orders of a signed-in user, checked by the page with the public key, answered
// by clicking the page's buttons.
class AlipayPageTest : public AppFilesTest {
 protected:
  void SetUp() override {
    AppFilesTest::SetUp();
    ASSERT_TRUE(pay.start());
    server = pay.server();
    desktop = pay.desktop();
    bool done = false, ok = false;
    UserInfoModel::sharedModel().loginWithPhone("13800138000", "sandbox123",
                                                [&](const QString&, ResultStatus success) {
                                                  done = true;
                                                  ok = success;
                                                });
    ASSERT_TRUE(sandboxWaitUntil([&] { return done; }));
    ASSERT_TRUE(ok);
  }
  void TearDown() override {
    pay.stop();
    AppFilesTest::TearDown();
  }
  QString createOrder(const QString& price) {
    QVariantMap order;
    bool done = false;
    RMBTradeModel::sharedModel().createOrder(
        "0", price, "1", "", "金币充值", "100金币", "1", "", "", "",
        [&](const MoneyOrderItem& data, const QString&, ResultStatus status) {
          if (status) order = data.getDictionaryByAttributes();
          done = true;
        });
    EXPECT_TRUE(sandboxWaitUntil([&] { return done; }));
    orders[order.value("orderId").toString()] = order;
    return order.value("orderId").toString();
  }
  // Pays the order through the manager: the page window opens on it.
  void pay_(const QString& orderId, Screen* screen) {
    auto* manager = new AliOrderManage;
    manager->setDelegate(screen);
    manager->manageOrder(Order(orders.value(orderId)));
  }
  QVariantMap serverOrder(const QString& orderId) {
    return server->state().value("wallet/orders").toMap().value(orderId).toMap();
  }
  PaymentSandbox pay;
  SandboxServer* server = nullptr;
  AlipayDesktopService* desktop = nullptr;
  QHash<QString, QVariantMap> orders;
};

TEST_F(AlipayPageTest, EachAnswerOfThePageEndsThePaymentAndLeavesTheOrderAsItSays) {
  const struct Case {
    const char* name;
    int choice;
    const char* msg;
    AliPayOutcome outcome;
    bool paid;        // on the server right after the answer
    bool processing;  // paid once the server's clock has moved on
    bool released;    // the release went out: the order is gone
  } cases[] = {
      {"pay", 9000, "订单支付成功", AliPayOutcome::Paid, true, false, false},
      {"processing", 8000, "正在处理中", AliPayOutcome::Processing, false, true, false},
      {"failed", 4000, "付款失败", AliPayOutcome::Failed, false, false, true},
      {"cancelled", 6001, "用户中途取消", AliPayOutcome::Failed, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString orderId = createOrder("1.00");
    ASSERT_FALSE(orderId.isEmpty());
    Screen screen;
    pay_(orderId, &screen);
    ASSERT_TRUE(pay.waitForOrderPage());
    EXPECT_TRUE(pay.waitForPageText("¥1.00"));
    EXPECT_TRUE(pay.waitForPageText("金币充值"));
    if (c.choice == 9000) {
      QDir().mkpath(TestEnv::outputDir() + "/usercentre");
      EXPECT_TRUE(pay.savePageWindow(TestEnv::outputDir() + "/usercentre/payment_page_window.png"));
    }
    ASSERT_TRUE(pay.choose(c.choice));
    ASSERT_TRUE(sandboxWaitUntil([&] { return screen.calls > 0; }, 15000));
    EXPECT_EQ(screen.calls, 1);
    EXPECT_EQ(screen.msg, c.msg);
    EXPECT_EQ(screen.outcome, c.outcome);
    EXPECT_EQ(screen.result.value("resultStatus").toString(), QString::number(c.choice));
    // The page hands back the signed order it was given.
    EXPECT_TRUE(screen.result.value("result").toString().contains("out_trade_no=\"" + orderId));
    EXPECT_FALSE(desktop->window());
    if (c.released) {
      ASSERT_TRUE(sandboxWaitUntil([&] { return serverOrder(orderId).isEmpty(); }));
      continue;
    }
    EXPECT_EQ(serverOrder(orderId).value("paid").toBool(), c.paid);
    EXPECT_EQ(serverOrder(orderId).value("processing").toBool(), c.processing);
    if (c.processing) {
      pay.advanceServerClock(2000);
      EXPECT_FALSE(serverOrder(orderId).value("paid").toBool());
      pay.advanceServerClock(1000);
      EXPECT_TRUE(serverOrder(orderId).value("paid").toBool());
      EXPECT_FALSE(serverOrder(orderId).value("processing").toBool());
    }
  }
}

// The reply page goes back to the app by itself, with nothing the user did
// starting that navigation: here the app loads the reply page straight
// away (no click), and goes back by its script or, with scripts off, by its
// refresh alone. The result arrives either way, once.
TEST_F(AlipayPageTest, TheReplyPageReturnsToTheAppWithoutAUserGesture) {
  for (const bool scripts : {true, false}) {
    SCOPED_TRACE(scripts ? "by script" : "by refresh");
    const QString orderId = createOrder("1.00");
    Screen screen;
    pay_(orderId, &screen);
    ASSERT_TRUE(pay.waitForOrderPage());
    const QUrl action(pay.evaluate("document.querySelector('form').action").toString());
    const QByteArray session =
        pay.evaluate("document.querySelector('input[name=session]').value").toString().toLatin1();
    ASSERT_TRUE(action.isValid());
    ASSERT_FALSE(session.isEmpty());
    ASSERT_TRUE(pay.pageView());
    QWebEnginePage* page = pay.pageView()->page();
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, scripts);
    QWebEngineHttpRequest reply(action, QWebEngineHttpRequest::Post);
    reply.setHeader("Content-Type", "application/x-www-form-urlencoded");
    reply.setPostData("session=" + session + "&choice=9000");
    page->load(reply);
    ASSERT_TRUE(sandboxWaitUntil([&] { return screen.calls > 0; }, 15000));
    EXPECT_EQ(screen.calls, 1);
    EXPECT_EQ(screen.msg, "订单支付成功");
    EXPECT_EQ(screen.outcome, AliPayOutcome::Paid);
    EXPECT_TRUE(screen.result.value("result").toString().contains("out_trade_no=\"" + orderId));
    EXPECT_FALSE(desktop->window());
  }
}

TEST_F(AlipayPageTest, ClosingTheWindowCancelsAndReleases) {
  const QString orderId = createOrder("1.00");
  Screen screen;
  pay_(orderId, &screen);
  ASSERT_TRUE(pay.waitForOrderPage());
  desktop->window()->close();
  ASSERT_EQ(screen.calls, 1);
  EXPECT_EQ(screen.outcome, AliPayOutcome::Failed);
  EXPECT_EQ(screen.result.value("resultStatus"), "6001");
  ASSERT_TRUE(sandboxWaitUntil([&] { return serverOrder(orderId).isEmpty(); }));
}

// The user confirms and the page's answer is lost on its way back (the server
// took the payment): the window says so in its own words, and closing it tells
// the app that the payment is being processed. The order is not released: it
// stays paid on the server.
TEST_F(AlipayPageTest, AConfirmationWhoseAnswerIsLostIsProcessingNeverCancelled) {
  const QString orderId = createOrder("1.00");
  Screen screen;
  pay_(orderId, &screen);
  ASSERT_TRUE(pay.waitForOrderPage());
  // Every answer, a resend of the form included.
  server->http().loseAnswers("/alipay/pay/confirm", -1);
  ASSERT_TRUE(pay.choose(9000));
  QLabel* notice = nullptr;
  ASSERT_TRUE(sandboxWaitUntil(
      [&] {
        notice = desktop->window() ? desktop->window()->findChild<QLabel*>() : nullptr;
        return notice && notice->isVisible();
      },
      15000));
  EXPECT_TRUE(notice->text().contains("正在确认支付结果"));
  EXPECT_FALSE(pay.pageView()->isVisible());
  QDir().mkpath(TestEnv::outputDir() + "/usercentre");
  desktop->window()->grab().save(TestEnv::outputDir() + "/usercentre/payment_page_answer_lost.png");
  EXPECT_GE(server->http().lostAnswers(), 1);
  EXPECT_EQ(screen.calls, 0);
  EXPECT_TRUE(serverOrder(orderId).value("paid").toBool());

  server->clearReceived();
  desktop->window()->close();
  ASSERT_EQ(screen.calls, 1);
  EXPECT_EQ(screen.outcome, AliPayOutcome::Processing);
  EXPECT_EQ(screen.msg, "正在处理中");
  EXPECT_EQ(screen.result.value("resultStatus"), "8000");
  EXPECT_FALSE(desktop->window());
  // Nothing asks the server to release it (a release would be out now): it
  // stays paid.
  ASSERT_TRUE(sandboxWaitUntil([] { return NetworkActivity::inFlight() == 0; }));
  for (const HttpRequest& r : server->received())
    EXPECT_FALSE(r.path.endsWith("releasePrice.do"));
  EXPECT_TRUE(serverOrder(orderId).value("paid").toBool());
  server->http().loseAnswers({}, 0);
}

TEST_F(AlipayPageTest, ThePageRefusesAWrongSignatureAndHandsTheReasonBack) {
  const QString orderId = createOrder("1.00");
  // The page checks with another key than the app signs with.
  QTemporaryDir other;
  QByteArray priv, pub;
  PaymentTestKeys::makePair(2048, &priv, &pub);
  QFile f(other.path() + "/public.pem");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(pub);
  f.close();
  ServerSettings::shared().setPlainValue("alipay", "public_key_file", other.path() + "/public.pem");
  Screen screen;
  pay_(orderId, &screen);
  ASSERT_TRUE(pay.waitForPageText("签名校验失败"));
  ASSERT_TRUE(pay.clickLink("返回"));
  ASSERT_TRUE(sandboxWaitUntil([&] { return screen.calls > 0; }, 15000));
  EXPECT_EQ(screen.calls, 1);
  EXPECT_EQ(screen.msg, "签名校验失败");
  EXPECT_EQ(screen.outcome, AliPayOutcome::Failed);
  EXPECT_FALSE(serverOrder(orderId).value("paid").toBool());
}

TEST_F(AlipayPageTest, APageThatCannotBeReachedFails) {
  const QString orderId = createOrder("1.00");
  // Nothing listens on the page's address any more.
  ServerSettings::shared().setBaseURL("http://127.0.0.1:1");
  Screen screen;
  pay_(orderId, &screen);
  ASSERT_TRUE(sandboxWaitUntil([&] { return screen.calls > 0; }, 15000));
  EXPECT_EQ(screen.msg, "支付页面无法打开");
  EXPECT_EQ(screen.outcome, AliPayOutcome::Failed);
}

}  // namespace
