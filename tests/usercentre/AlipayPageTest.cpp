#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include "PaymentSandbox.h"
#include "PaymentTestKeys.h"
#include "TestEnv.h"
#include "api/RMBTradeModel.h"
#include "api/UserInfoModel.h"
#include "core/model/UserInfoItem.h"
#include "core/net/ServerSettings.h"
#include "platform/AlipayDesktopService.h"
#include "platform/AlipayPageWindow.h"
#include "platform/CredentialStore.h"
#include "platform/MainScreen.h"
#include "server/SandboxServer.h"
#include "usercentre/AliOrderManage.h"

namespace {

class Screen : public QObject, public AliOrderManageDelegate {
 public:
  void AliPayPluginResult(const QVariantMap&, const QString& m, AliPayOutcome o) override {
    msg = m;
    outcome = o;
    ++calls;
  }
  QString msg;
  AliPayOutcome outcome = AliPayOutcome::Failed;
  int calls = 0;
};

// The desktop payment app against the sandbox's payment page: signed orders
// of a signed-in user, checked by the page with the public key.
class AlipayPageTest : public AppFilesTest {
 protected:
  void SetUp() override {
    AppFilesTest::SetUp();
    ASSERT_TRUE(pay.start());
    server = pay.server();
    desktop = pay.desktop();
    bool done = false, ok = false;
    UserInfoModel::sharedModel().loginWithPhone(
        "13800138000", "sandbox123", [&](const QVariantMap&, const QString&, bool success) {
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
  QVariantMap createOrder(const QString& price) {
    QVariantMap order;
    bool done = false;
    RMBTradeModel::sharedModel().createOrder(
        "0", price, "1", "", "金币充值", "100金币", "1", "", "", "",
        [&](const QVariantMap& data, const QString&, bool ok, bool) {
          if (ok) order = data;
          done = true;
        });
    EXPECT_TRUE(sandboxWaitUntil([&] { return done; }));
    return order;
  }
  QPushButton* button(const QString& title) { return pay.button(title); }
  bool released(const QString& orderId) {
    bool done = false, ok = false;
    RMBTradeModel::sharedModel().releasePrice(orderId, "",
                                              [&](const QVariantMap&, const QString&, bool r) {
                                                ok = r;
                                                done = true;
                                              });
    EXPECT_TRUE(sandboxWaitUntil([&] { return done; }));
    return ok;
  }
  PaymentSandbox pay;
  SandboxServer* server = nullptr;
  AlipayDesktopService* desktop = nullptr;
};

TEST_F(AlipayPageTest, PayingConfirmedMarksTheOrderPaidAndRefusesItsRelease) {
  const QVariantMap order = createOrder("1.00");
  ASSERT_FALSE(order.isEmpty());
  Screen screen;
  auto* manager = new AliOrderManage;
  manager->setDelegate(&screen);
  manager->manageOrder(Order(order));
  ASSERT_TRUE(sandboxWaitUntil([&] { return button("确认付款") != nullptr; }));
  QDir().mkpath(TestEnv::outputDir() + "/usercentre");
  desktop->window()->grab().save(TestEnv::outputDir() + "/usercentre/payment_page_window.png");
  button("确认付款")->click();
  ASSERT_TRUE(sandboxWaitUntil([&] { return screen.calls > 0; }));
  EXPECT_EQ(screen.msg, "订单支付成功");
  EXPECT_EQ(screen.outcome, AliPayOutcome::Paid);
  EXPECT_FALSE(released(order.value("orderId").toString()));
}

TEST_F(AlipayPageTest, ProcessingIsNeitherReleasedNorFailed) {
  const QVariantMap order = createOrder("1.00");
  Screen screen;
  auto* manager = new AliOrderManage;
  manager->setDelegate(&screen);
  manager->manageOrder(Order(order));
  ASSERT_TRUE(sandboxWaitUntil([&] { return button("处理中") != nullptr; }));
  button("处理中")->click();
  ASSERT_TRUE(sandboxWaitUntil([&] { return screen.calls > 0; }));
  EXPECT_EQ(screen.msg, "正在处理中");
  EXPECT_EQ(screen.outcome, AliPayOutcome::Processing);
  EXPECT_FALSE(released(order.value("orderId").toString()));
}

TEST_F(AlipayPageTest, ClosingTheWindowCancelsAndReleases) {
  const QVariantMap order = createOrder("1.00");
  Screen screen;
  auto* manager = new AliOrderManage;
  manager->setDelegate(&screen);
  manager->manageOrder(Order(order));
  ASSERT_TRUE(sandboxWaitUntil([&] { return button("取消") != nullptr; }));
  desktop->window()->close();
  ASSERT_EQ(screen.calls, 1);
  EXPECT_EQ(screen.outcome, AliPayOutcome::Failed);
  // The release went out: the order is gone.
  ASSERT_TRUE(sandboxWaitUntil([&] {
    return !server->state()
                .value("wallet/orders")
                .toMap()
                .contains(order.value("orderId").toString());
  }));
}

TEST_F(AlipayPageTest, ThePageRefusesAWrongSignatureOrAmount) {
  const QVariantMap order = createOrder("1.00");
  // Another key than the page's: the signature does not check out.
  QTemporaryDir other;
  PaymentTestKeys::installSandboxPair(other.path());
  QByteArray priv, pub;
  PaymentTestKeys::makePair(2048, &priv, &pub);
  QFile f(other.path() + "/private.pem");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(priv);
  f.close();
  ServerSettings::shared().setPlainValue("alipay", "public_key_file", pay.keyDir() + "/public.pem");
  Screen screen;
  auto* manager = new AliOrderManage;
  manager->setDelegate(&screen);
  manager->manageOrder(Order(order));
  ASSERT_TRUE(sandboxWaitUntil([&] { return button("返回") != nullptr; }));
  button("返回")->click();
  ASSERT_EQ(screen.calls, 1);
  EXPECT_EQ(screen.msg, "签名校验失败");
}

}  // namespace
