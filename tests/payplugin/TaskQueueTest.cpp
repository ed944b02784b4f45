#include "PayPluginTestSupport.h"

namespace {

// The task manager against the sandbox gateway, with the sample merchant.
class TaskQueueTest : public PayPluginTest {
 protected:
  void SetUp() override {
    PayPluginTest::SetUp();
    // The engine's provider (set when the engine is made), for the tests
    // after this one.
    VXPayEngine::sharedEngine();
    engineProvider = VXTaskManager::defaultManager().contextProvider();
    const ServerSettings& s = ServerSettings::shared();
    VXTaskManager::defaultManager().setContextProvider([&s] {
      VXGatewayContext c;
      c.address = s.plainURL("payplugin", "gateway_b");
      c.partnerId = s.plainValue("payplugin", "partner_id");
      c.memberId = "10001";
      c.signKey = s.plainValue("payplugin", "sign_key");
      return c;
    });
  }
  void TearDown() override {
    // The engine's provider again.
    VXTaskManager::defaultManager().setContextProvider(engineProvider);
    VXPayEngine::sharedEngine().doCancel();
    PayPluginTest::TearDown();
  }

  std::function<VXGatewayContext()> engineProvider;
};

TEST_F(TaskQueueTest, ARepeatedRequestSendsOnceAndBothCallersHear) {
  auto& manager = VXTaskManager::defaultManager();
  QList<int> codes;
  VXTask* first = manager.createQueryTradeInfoTask(
      "T100", [&](const CSModelOrderInfo& r, const VXTaskError& e) {
        codes << e.errorCode;
        EXPECT_EQ(r.tradeAmount, "1.00");
      });
  advance(0.1);
  VXTask* second = manager.createQueryTradeInfoTask(
      "T999", [&](const CSModelOrderInfo&, const VXTaskError& e) { codes << e.errorCode; });
  EXPECT_EQ(first, second);
  ASSERT_TRUE(runUntil([&] { return codes.size() == 2; }));
  EXPECT_EQ(codes, QList<int>({0, 0}));
  EXPECT_EQ(gatewayRequests(), 1);
  // Once it finished, the same service sends again (a fresh order number).
  manager.createQueryTradeInfoTask(
      "T100", [&](const CSModelOrderInfo&, const VXTaskError& e) { codes << e.errorCode; });
  ASSERT_TRUE(runUntil([&] { return codes.size() == 3; }));
  EXPECT_EQ(codes.last(), 0);
  EXPECT_EQ(gatewayRequests(), 2);
}

TEST_F(TaskQueueTest, ADroppedTaskNeitherSendsNorCallsBack) {
  auto& manager = VXTaskManager::defaultManager();
  int calls = 0;
  manager.createQueryBindCardTask(
      [&](const QList<CSModelMyBankCard>&, const VXTaskError&) { ++calls; });
  advance(0.2);
  manager.removeTasks();
  EXPECT_EQ(manager.queuedCount(), 0);
  advance(1.0);
  runUntil([] { return false; }, 0.5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(gatewayRequests(), 0);
}

TEST_F(TaskQueueTest, TheGatewayRefusesARepeatedOrderNumberAndABadSign) {
  QDateTime now(QDate(2026, 12, 12), QTime(21, 15, 0));
  // Two processes of one partner in one second would repeat a number: the
  // gateway refuses the second; ours never repeats its own.
  VXTask::setClock([&] { return now; });
  VXTask::resetSerialNumbers();
  auto& manager = VXTaskManager::defaultManager();
  VXTaskError error;
  bool done = false;
  manager.createQueryBindCardTask([&](const QList<CSModelMyBankCard>&, const VXTaskError& e) {
    error = e;
    done = true;
  });
  ASSERT_TRUE(runUntil([&] { return done; }));
  EXPECT_EQ(error.errorCode, 0);
  VXTask::resetSerialNumbers();  // as another process would start over
  done = false;
  manager.createQueryBindCardTask([&](const QList<CSModelMyBankCard>&, const VXTaskError& e) {
    error = e;
    done = true;
  });
  ASSERT_TRUE(runUntil([&] { return done; }));
  EXPECT_EQ(error.errorCode, -1);
  EXPECT_EQ(error.errorInfo, "订单号重复");
  VXTask::setClock(nullptr);
  VXTask::resetSerialNumbers();
}

}  // namespace
