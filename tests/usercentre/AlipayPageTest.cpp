#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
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
#include "platform/MainQueue.h"
#include "platform/NetworkActivity.h"
#include "platform/payapp/AlipayDesktopService.h"
#include "server/SandboxLedger.h"
#include "server/SandboxServer.h"

namespace {

// A tester's proxy in front of the payment page: every connection is passed
// on to the server as it is. Stopping it closes its listener and every
// connection through it, so the page's next request is refused.
class PageProxy : public QObject {
 public:
  bool start(quint16 target) {
    connect(&m_listener, &QTcpServer::newConnection, this, [this, target] {
      while (QTcpSocket* client = m_listener.nextPendingConnection()) {
        auto* upstream = new QTcpSocket(client);
        m_sockets << client << upstream;
        client->setProperty("idle", true);
        connect(client, &QTcpSocket::readyRead, upstream, [client, upstream] {
          client->setProperty("idle", false);
          upstream->write(client->readAll());
        });
        connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] {
          client->setProperty("idle", true);
          client->write(upstream->readAll());
        });
        connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        // Written before it connects, a request waits in its buffer.
        upstream->connectToHost(QHostAddress::LocalHost, target);
      }
    });
    return m_listener.listen(QHostAddress::LocalHost);
  }
  quint16 port() const { return m_listener.serverPort(); }
  void stop() {
    m_listener.close();
    for (const QPointer<QTcpSocket>& socket : std::as_const(m_sockets))
      if (socket) socket->abort();
  }
  // Refuses new connections and closes the idle ones; a connection whose
  // request awaits its answer stays.
  void refuseNewConnections() {
    m_listener.close();
    for (const QPointer<QTcpSocket>& socket : std::as_const(m_sockets))
      if (socket && socket->property("idle").toBool()) socket->abort();
  }

 private:
  QTcpServer m_listener;
  QList<QPointer<QTcpSocket>> m_sockets;
};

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
  // Becomes true once a page has loaded for the confirmation's post (its
  // answer, or what came back in its place), for as long as `context` lives.
  std::shared_ptr<bool> watchConfirmationLoads(QObject* context) {
    auto loaded = std::make_shared<bool>(false);
    QObject::connect(pay.pageView()->page(), &QWebEnginePage::loadingChanged, context,
                     [loaded](const QWebEngineLoadingInfo& info) {
                       if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus &&
                           info.url().path().endsWith("/confirm"))
                         *loaded = true;
                     });
    return loaded;
  }
  SandboxLedger::Entry ledgerEntry(const QString& orderId) {
    const SandboxLedger::Entry* entry = SandboxLedger::of(*server).find(orderId);
    return entry ? *entry : SandboxLedger::Entry{};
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

// How a payment ends once the user did something on the page, or nothing.
// Once the user posted one of the page's forms, the server may have taken
// the payment, and only the page's return tells what became of it: closing
// the window before it (the answer held, lost, or a garbled or empty page in
// its place), or starting another payment over it, tells the app that the
// payment is being processed (8000), and the order is not released; a lost
// answer makes the window say so in its own words. Only a window closed
// before anything was posted is cancelled. A post that could not leave the
// machine (the connection refused) is a network failure: nothing was paid
// and the order is released; but not once an earlier post may have reached
// the server.
TEST_F(AlipayPageTest, AnAnswerPostedOnThePageIsNeverCancelledUnlessItCouldNotLeave) {
  enum class Fault {
    None,
    HoldAnswer,
    LoseAnswer,
    GarbleAnswer,
    EmptyAnswer,
    RefuseConnection,
    RefuseSecondPost
  };
  enum class Ending { CloseWindow, PayAnother, ByItself };
  const struct Case {
    const char* name;
    Fault fault;
    Ending ending;
    const char* status;
    const char* msg;
    AliPayOutcome outcome;
  } cases[] = {
      {"closed before posting", Fault::None, Ending::CloseWindow, "6001", "用户中途取消",
       AliPayOutcome::Failed},
      {"closed while the confirmation's answer is held", Fault::HoldAnswer, Ending::CloseWindow,
       "8000", "正在处理中", AliPayOutcome::Processing},
      {"another payment over a held confirmation", Fault::HoldAnswer, Ending::PayAnother, "8000",
       "正在处理中", AliPayOutcome::Processing},
      {"closed once the confirmation's answer was lost", Fault::LoseAnswer, Ending::CloseWindow,
       "8000", "正在处理中", AliPayOutcome::Processing},
      {"closed on a garbled page in place of the answer", Fault::GarbleAnswer, Ending::CloseWindow,
       "8000", "正在处理中", AliPayOutcome::Processing},
      {"closed on an empty page in place of the answer", Fault::EmptyAnswer, Ending::CloseWindow,
       "8000", "正在处理中", AliPayOutcome::Processing},
      {"the confirmation's connection refused", Fault::RefuseConnection, Ending::ByItself, "6002",
       "网络错误,请检查网络设置!", AliPayOutcome::Failed},
      {"a second post refused while the first one's answer is held", Fault::RefuseSecondPost,
       Ending::CloseWindow, "8000", "正在处理中", AliPayOutcome::Processing},
  };
  HttpServer& http = server->http();
  const QString pageAddress = ServerSettings::shared().plainValue("alipay", "pay_page");
  QDir().mkpath(TestEnv::outputDir() + "/usercentre");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString orderId = createOrder("1.00");
    ASSERT_FALSE(orderId.isEmpty());
    // The page through a tester's proxy, stopped once the page has loaded.
    PageProxy proxy;
    const bool throughProxy =
        c.fault == Fault::RefuseConnection || c.fault == Fault::RefuseSecondPost;
    if (throughProxy) {
      ASSERT_TRUE(proxy.start(server->port()));
      ServerSettings::shared().setPlainValue(
          "alipay", "pay_page", QStringLiteral("http://127.0.0.1:%1/alipay/pay").arg(proxy.port()));
    }
    Screen screen;
    pay_(orderId, &screen);
    ASSERT_TRUE(pay.waitForOrderPage());
    ServerSettings::shared().setPlainValue("alipay", "pay_page", pageAddress);
    server->clearReceived();
    if (c.fault == Fault::HoldAnswer || c.fault == Fault::RefuseSecondPost)
      http.holdAnswers("/alipay/pay/confirm", -1);
    // Every answer, a resend of the form included.
    if (c.fault == Fault::LoseAnswer) http.loseAnswers("/alipay/pay/confirm", -1);
    if (c.fault == Fault::GarbleAnswer)
      http.garbleAnswers("/alipay/pay/confirm", -1, "\xef\xbf\xbd\xe4\xb8 \xff\xfe {\"sta");
    if (c.fault == Fault::EmptyAnswer) http.garbleAnswers("/alipay/pay/confirm", -1, {});
    const int garbledBefore = http.garbledAnswers();
    if (c.fault == Fault::RefuseConnection) proxy.stop();
    // What loaded for the confirmation.
    const std::shared_ptr<bool> answerLoaded = watchConfirmationLoads(&screen);
    if (c.fault != Fault::None) {
      ASSERT_TRUE(pay.choose(9000));
    }

    if (c.fault == Fault::GarbleAnswer || c.fault == Fault::EmptyAnswer) {
      // A page came back in place of the answer, and it says nothing.
      ASSERT_TRUE(sandboxWaitUntil([&] { return *answerLoaded; }, 15000));
      EXPECT_EQ(http.garbledAnswers(), garbledBefore + 1);
      EXPECT_EQ(pay.evaluate("document.querySelectorAll('button').length").toInt(), 0);
      EXPECT_TRUE(serverOrder(orderId).value("paid").toBool());
    }
    if (c.fault == Fault::RefuseSecondPost) {
      // The first post taken and its answer held; the page, still showing
      // the form, posts again ("取消"), and that one cannot leave.
      ASSERT_TRUE(sandboxWaitUntil([&] { return http.connectionsHeld() == 1; }, 15000));
      proxy.refuseNewConnections();
      ASSERT_TRUE(pay.choose(6001));
    }
    if (c.fault == Fault::HoldAnswer) {
      // The server took the confirmation; the page still shows the form.
      ASSERT_TRUE(sandboxWaitUntil([&] { return http.connectionsHeld() == 1; }, 15000));
      EXPECT_EQ(ledgerEntry(orderId).status, SandboxLedger::Status::Settled);
      EXPECT_TRUE(pay.pageView()->isVisible());
      if (c.ending == Ending::CloseWindow) {
        EXPECT_TRUE(
            pay.savePageWindow(TestEnv::outputDir() + "/usercentre/payment_page_answer_held.png"));
      }
    }
    if (c.fault == Fault::LoseAnswer || c.fault == Fault::RefuseSecondPost) {
      QLabel* notice = nullptr;
      ASSERT_TRUE(sandboxWaitUntil(
          [&] {
            notice = desktop->window() ? desktop->window()->findChild<QLabel*>() : nullptr;
            return notice && notice->isVisible();
          },
          15000));
      EXPECT_TRUE(notice->text().contains("正在确认支付结果"));
      EXPECT_TRUE(notice->text().contains("没有返回"));
      EXPECT_FALSE(pay.pageView()->isVisible());
      if (c.fault == Fault::LoseAnswer) {
        desktop->window()->grab().save(TestEnv::outputDir() +
                                       "/usercentre/payment_page_answer_lost.png");
        EXPECT_GE(http.lostAnswers(), 1);
      }
      EXPECT_TRUE(serverOrder(orderId).value("paid").toBool());
    }
    if (c.ending != Ending::ByItself) {
      EXPECT_EQ(screen.calls, 0);
    }

    Screen next;
    QString nextOrderId;
    switch (c.ending) {
      case Ending::CloseWindow:
        desktop->window()->close();
        break;
      case Ending::PayAnother:
        nextOrderId = createOrder("1.00");
        pay_(nextOrderId, &next);
        break;
      case Ending::ByItself:
        ASSERT_TRUE(sandboxWaitUntil([&] { return screen.calls > 0; }, 15000));
        break;
    }
    ASSERT_EQ(screen.calls, 1);
    EXPECT_EQ(screen.result.value("resultStatus"), c.status);
    EXPECT_EQ(screen.msg, c.msg);
    EXPECT_EQ(screen.outcome, c.outcome);
    if (c.ending == Ending::PayAnother) {
      // The second payment's page is up, for its own order.
      ASSERT_TRUE(pay.waitForOrderPage());
      desktop->window()->close();
      EXPECT_EQ(next.result.value("resultStatus"), "6001");
    } else {
      EXPECT_FALSE(desktop->window());
    }
    ASSERT_TRUE(sandboxWaitUntil([] { return NetworkActivity::inFlight() == 0; }));
    int releases = 0;
    for (const HttpRequest& r : server->received())
      releases += r.path.endsWith("releasePrice.do");
    if (c.outcome == AliPayOutcome::Failed) {
      // Released: the order is gone, nothing paid.
      EXPECT_EQ(releases, 1);
      ASSERT_TRUE(sandboxWaitUntil([&] { return serverOrder(orderId).isEmpty(); }));
      EXPECT_EQ(ledgerEntry(orderId).settlements, 0);
    } else {
      // Nothing asks the server to release it (the second payment's order
      // alone is released): it stays paid, once.
      if (c.ending == Ending::PayAnother) {
        EXPECT_EQ(releases, 1);
        ASSERT_TRUE(sandboxWaitUntil([&] { return serverOrder(nextOrderId).isEmpty(); }));
      } else {
        EXPECT_EQ(releases, 0);
      }
      EXPECT_TRUE(serverOrder(orderId).value("paid").toBool());
      EXPECT_EQ(ledgerEntry(orderId).settlements, 1);
      EXPECT_EQ(ledgerEntry(orderId).status, SandboxLedger::Status::Settled);
    }
    if (c.fault == Fault::RefuseSecondPost) {
      // The one post that left was the first.
      int confirmations = 0;
      for (const HttpRequest& r : server->received())
        confirmations += r.path.endsWith("/alipay/pay/confirm");
      EXPECT_EQ(confirmations, 1);
    }
    if (c.fault == Fault::RefuseConnection) {
      // The confirmation never reached the server.
      for (const HttpRequest& r : server->received())
        EXPECT_FALSE(r.path.endsWith("/alipay/pay/confirm"));
    }
    http.holdAnswers({}, 0);
    http.releaseHeldAnswers();
    http.loseAnswers({}, 0);
    http.garbleAnswers({}, 0);
  }
}

// A posted form whose page does not return: the wait for it has an end. A
// few seconds on (a setting) the window says the result is being confirmed
// in place of the page; at the bound (a setting) it closes by itself and the
// payment is being processed (8000): nothing is released, and the server's
// one settlement stands. The page's return ends the wait with its result
// until then, the notice up or not.
TEST_F(AlipayPageTest, APostedFormWhosePageDoesNotReturnIsToldAsBeingConfirmedThenAsProcessing) {
  enum class Fault { HoldAnswer, GarbleAnswer };
  const struct Case {
    const char* name;
    Fault fault;
    const char* noticeSetting;  // [alipay] result_notice, result_wait (empty: default)
    const char* waitSetting;
    double notice, wait;  // seconds the app waits by them
    bool answerReleased;  // the held answer comes once the notice is up
  } cases[] = {
      {"held, the default bounds", Fault::HoldAnswer, "", "", 5, 60, false},
      {"a garbled page, bounds of the settings", Fault::GarbleAnswer, "2", "15", 2, 15, false},
      {"held, answered once the notice is up", Fault::HoldAnswer, "", "", 5, 60, true},
  };
  HttpServer& http = server->http();
  MainQueue& queue = MainQueue::main();
  QDir().mkpath(TestEnv::outputDir() + "/usercentre");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerSettings::shared().setPlainValue("alipay", "result_notice", c.noticeSetting);
    ServerSettings::shared().setPlainValue("alipay", "result_wait", c.waitSetting);
    const QString orderId = createOrder("1.00");
    ASSERT_FALSE(orderId.isEmpty());
    Screen screen;
    pay_(orderId, &screen);
    ASSERT_TRUE(pay.waitForOrderPage());
    server->clearReceived();
    http.setIdleTimeout(0);
    if (c.fault == Fault::HoldAnswer) http.holdAnswers("/alipay/pay/confirm", -1);
    if (c.fault == Fault::GarbleAnswer) http.garbleAnswers("/alipay/pay/confirm", -1, "\x81\xff");
    const auto notice = [&]() -> QLabel* {
      QLabel* label = desktop->window() ? desktop->window()->findChild<QLabel*>() : nullptr;
      return label && label->isVisible() ? label : nullptr;
    };
    const std::shared_ptr<bool> answerLoaded = watchConfirmationLoads(&screen);
    ASSERT_TRUE(pay.choose(9000));
    if (c.fault == Fault::HoldAnswer) {
      ASSERT_TRUE(sandboxWaitUntil([&] { return http.connectionsHeld() == 1; }, 15000));
    } else {
      // The page in its place has loaded, and it says nothing.
      ASSERT_TRUE(sandboxWaitUntil([&] { return *answerLoaded; }, 15000));
      EXPECT_EQ(http.garbledAnswers(), 1);
      EXPECT_EQ(pay.evaluate("document.querySelectorAll('button').length").toInt(), 0);
    }
    EXPECT_EQ(ledgerEntry(orderId).status, SandboxLedger::Status::Settled);

    // The clock stood still since the click: the page shows, nothing told.
    queue.advance(c.notice - 0.5);
    EXPECT_FALSE(notice());
    EXPECT_TRUE(pay.pageView()->isVisible());
    queue.advance(0.5);
    ASSERT_TRUE(notice());
    EXPECT_TRUE(notice()->text().contains("正在确认支付结果"));
    EXPECT_TRUE(notice()->text().contains("请勿重复付款"));
    EXPECT_FALSE(pay.pageView()->isVisible());
    EXPECT_EQ(screen.calls, 0);
    if (c.fault == Fault::HoldAnswer && !c.answerReleased)
      desktop->window()->grab().save(TestEnv::outputDir() +
                                     "/usercentre/payment_page_result_pending.png");

    if (c.answerReleased) {
      // The page, hidden behind the notice, takes its answer and returns.
      http.releaseHeldAnswers();
      ASSERT_TRUE(sandboxWaitUntil([&] { return screen.calls > 0; }, 15000));
      EXPECT_EQ(screen.result.value("resultStatus"), "9000");
      EXPECT_EQ(screen.outcome, AliPayOutcome::Paid);
      queue.advance(c.wait);
      EXPECT_EQ(screen.calls, 1);
    } else {
      queue.advance(c.wait - c.notice - 0.5);
      EXPECT_EQ(screen.calls, 0);
      EXPECT_TRUE(desktop->window());
      queue.advance(0.5);
      ASSERT_EQ(screen.calls, 1);
      EXPECT_EQ(screen.result.value("resultStatus"), "8000");
      EXPECT_EQ(screen.msg, "正在处理中");
      EXPECT_EQ(screen.outcome, AliPayOutcome::Processing);
    }
    EXPECT_FALSE(desktop->window());
    ASSERT_TRUE(sandboxWaitUntil([] { return NetworkActivity::inFlight() == 0; }));
    for (const HttpRequest& r : server->received())
      EXPECT_FALSE(r.path.endsWith("releasePrice.do"));
    EXPECT_TRUE(serverOrder(orderId).value("paid").toBool());
    EXPECT_EQ(ledgerEntry(orderId).settlements, 1);
    http.holdAnswers({}, 0);
    http.releaseHeldAnswers();
    http.garbleAnswers({}, 0);
    http.setIdleTimeout(HttpServer::kDefaultIdleTimeoutMs);
  }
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
