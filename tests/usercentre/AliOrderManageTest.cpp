/*
 * Exercises AliOrderManage against a scripted payment service that the fixture installs as the
 * shared AlipayService, so no real payment app runs. Each test builds a manager through start(),
 * which wires a Screen delegate and a releaser that records "orderId/payid", then hands it an
 * order. The double records the signed order string and scheme and keeps the completion, so the
 * test decides when and how often the payment answers. Results also arrive as notifications that
 * name their order. TearDown removes the service, flushes deferred deletions and expects no
 * manager left alive.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "PaymentTestKeys.h"
#include "TestEnv.h"
#include "core/model/FLNotificationNames.h"
#include "core/net/ServerSettings.h"
#include "payments/AliOrderManage.h"
#include "platform/AlipayService.h"
#include "platform/NotificationCenter.h"

namespace {

// The payment app double: keeps what it was asked to pay and answers when told.
class ScriptedAlipay : public AlipayService {
 public:
  void payOrder(const QString& orderString, const QString& scheme,
                ResultBlock completion) override {
    paid << orderString;
    schemes << scheme;
    // Only the latest completion is kept; answer() may call it more than once, and the manager
    // must treat later calls as nothing.
    pending = std::move(completion);
  }
  void answer(const QVariantMap& result) {
    if (pending) pending(result);
  }
  QStringList paid;
  QStringList schemes;
  ResultBlock pending;
};

class Screen : public QObject, public AliOrderManageDelegate {
 public:
  void AliPayPluginResult(const QVariantMap& result, const QString& msg,
                          AliPayOutcome outcome) override {
    calls << Call{result, msg, outcome};
  }
  struct Call {
    QVariantMap result;
    QString msg;
    AliPayOutcome outcome;
  };
  QList<Call> calls;
};

class AliOrderManageTest : public AppFilesTest {
 protected:
  void SetUp() override {
    AppFilesTest::SetUp();
    ServerSettings::shared().load(ServerSettings::sampleFile());
    // Puts a key pair under keys, so signing has a private key and the first test can read
    // public.pem from the same directory.
    PaymentTestKeys::installSandboxPair(keys.path());
    auto service = std::make_unique<ScriptedAlipay>();
    alipay = service.get();
    // The shared service owns the double; the raw alipay pointer is valid until TearDown passes
    // nullptr.
    AlipayService::setShared(std::move(service));
  }
  void TearDown() override {
    AlipayService::setShared(nullptr);
    // Managers are not deleted by the tests, so pending deferred deletions are run here before
    // liveCount() is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(AliOrderManage::liveCount(), 0);
    AppFilesTest::TearDown();
  }
  AliOrderManage* start(Screen* screen, const QString& orderId = "FL01",
                        const QString& price = "1.00") {
    // Left unowned on purpose: the manager must end itself once it has a result, which TearDown's
    // liveCount() check confirms.
    auto* manager = new AliOrderManage;
    manager->setDelegate(screen);
    manager->setReleaser(
        [this](const QString& id, const QString& payid) { releases << id + "/" + payid; });
    manager->manageOrder(Order(QVariantMap{
        {"orderId", orderId}, {"subject", "金币"}, {"price", price}, {"payid", "P" + orderId}}));
    return manager;
  }
  QTemporaryDir keys;
  ScriptedAlipay* alipay = nullptr;
  QStringList releases;
};

TEST_F(AliOrderManageTest, SignedStringEndsWithTheCheckableSignAndItsType) {
  Screen screen;
  start(&screen);
  ASSERT_EQ(alipay->paid.size(), 1);
  EXPECT_EQ(alipay->schemes.first(), "com.ali.fernlight");
  const QString signedString = alipay->paid.first();
  // The signed text is everything before `&sign="`, and the signature starts 7 characters on, just
  // past that marker's quote.
  const qsizetype at = signedString.indexOf("&sign=\"");
  ASSERT_GT(at, 0);
  EXPECT_TRUE(signedString.endsWith("\"&sign_type=\"RSA\""));
  const QString sign = signedString.mid(at + 7).section('"', 0, 0);
  QFile pub(keys.path() + "/public.pem");
  ASSERT_TRUE(pub.open(QIODevice::ReadOnly));
  EXPECT_TRUE(PaymentTestKeys::verify(signedString.left(at), sign, pub.readAll()));
  // Answering ends this manager so it is gone by TearDown.
  alipay->answer({{"resultStatus", "6001"}});
}

TEST_F(AliOrderManageTest, ResultsGiveTheirTextOutcomeAndRelease) {
  struct Case {
    QVariantMap result;
    QString msg;
    AliPayOutcome outcome;
    bool released;
  } cases[] = {
      {{{"resultStatus", "9000"}, {"memo", "x"}}, "订单支付成功", AliPayOutcome::Paid, false},
      {{{"resultStatus", "8000"}}, "正在处理中", AliPayOutcome::Processing, false},
      {{{"resultStatus", "4000"}, {"memo", "余额不足"}}, "余额不足", AliPayOutcome::Failed, true},
      {{{"resultStatus", "6001"}, {"memo", ""}}, "订单支付失败", AliPayOutcome::Failed, true},
      {{{"resultStatus", 6002}, {"memo", 12}}, "订单支付失败", AliPayOutcome::Failed, true},
      {{{"memo", "网络错误"}}, "网络错误", AliPayOutcome::Failed, true},
      {{{"resultStatus", "abc"}}, "订单支付失败", AliPayOutcome::Failed, true},
  };
  // Incremented inside the start() call, so after it i is one past the case index: order "FL0"
  // gives i == 1, hence arg(i - 1) in the release check.
  int i = 0;
  for (const Case& c : cases) {
    Screen screen;
    releases.clear();
    start(&screen, QStringLiteral("FL%1").arg(i++));
    alipay->answer(c.result);
    alipay->answer(c.result);  // a second answer is not a second result
    ASSERT_EQ(screen.calls.size(), 1) << i;
    EXPECT_EQ(screen.calls.first().msg, c.msg) << i;
    EXPECT_EQ(screen.calls.first().outcome, c.outcome) << i;
    EXPECT_EQ(releases.size(), c.released ? 1 : 0) << i;
    if (c.released) {
      EXPECT_EQ(releases.first(), QStringLiteral("FL%1/PFL%1").arg(i - 1));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(AliOrderManageTest, AnOrderThatCannotBeMadeIsReleasedAndNeverPaid) {
  {
    Screen screen;
    // The price carries a quote that would smuggle a second total_fee field into the order string;
    // building must fail, report at once and release without paying.
    start(&screen, "FL1", "1.00\"&total_fee=\"0.01");
    ASSERT_EQ(screen.calls.size(), 1);
    EXPECT_EQ(screen.calls.first().msg, "订单创建失败");
    EXPECT_EQ(screen.calls.first().outcome, AliPayOutcome::Failed);
  }
  // An unreadable key.
  ServerSettings::shared().setPlainValue("alipay", "key_file", keys.path() + "/missing.pem");
  Screen screen;
  start(&screen, "FL2");
  ASSERT_EQ(screen.calls.size(), 1);
  EXPECT_EQ(screen.calls.first().msg, "订单创建失败");
  EXPECT_TRUE(alipay->paid.isEmpty());
  EXPECT_EQ(releases, QStringList({"FL1/PFL1", "FL2/PFL2"}));
}

TEST_F(AliOrderManageTest, ARelayedResultReachesOnlyTheManagerItNames) {
  Screen first, second;
  start(&first, "FLA");
  start(&second, "FLB");
  auto& center = NotificationCenter::defaultCenter();
  // The second post names FLB by out_trade_no inside its result string, so only that manager
  // answers.
  center.post(kFLNotificationForAliResult, {});  // no user info: ignored
  center.post(kFLNotificationForAliResult,
              {{"resultStatus", "9000"}, {"result", "partner=\"1\"&out_trade_no=\"FLB\""}});
  EXPECT_TRUE(first.calls.isEmpty());
  ASSERT_EQ(second.calls.size(), 1);
  EXPECT_EQ(second.calls.first().outcome, AliPayOutcome::Paid);
  // The same manager's own completion later is not a second result.
  alipay->answer({{"resultStatus", "4000"}});
  EXPECT_EQ(second.calls.size(), 1);
  center.post(kFLNotificationForAliResult,
              {{"resultStatus", "4000"}, {"result", "out_trade_no=\"FLA\"&total_fee=\"1\""}});
  ASSERT_EQ(first.calls.size(), 1);
  EXPECT_EQ(first.calls.first().outcome, AliPayOutcome::Failed);
  EXPECT_EQ(releases, QStringList({"FLA/PFLA"}));
}

TEST_F(AliOrderManageTest, AClosedScreenHearsNothingButTheReleaseGoes) {
  auto* screen = new Screen;
  start(screen, "FLZ");
  // The delegate is gone before the answer arrives; the release must still be sent.
  delete screen;
  alipay->answer({{"resultStatus", "6001"}});
  EXPECT_EQ(releases, QStringList({"FLZ/PFLZ"}));
}

}  // namespace
