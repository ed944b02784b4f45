// Recharges paid from the bonus that end without an answer: the user is told
// what the figures read again show, never a guess, and cannot recharge again
// meanwhile.
#include <gtest/gtest.h>

#include <QTcpServer>

#include "WalletScreenTest.h"
#include "core/net/BaseAPI.h"
#include "core/net/ServerSettings.h"
#include "payments/LostAnswerCheck.h"
#include "platform/MainQueue.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "server/HttpServer.h"
#include "server/SandboxUsers.h"
#include "usercentre/ChargeAlertView.h"
#include "usercentre/ReChargeTableViewController.h"

namespace {

const QString kOrderPath = QStringLiteral("/wlp/alipay/createOrder.do");

class RechargeLostAnswerTest : public WalletScreenTest {
 protected:
  void SetUp() override {
    WalletScreenTest::SetUp();
    // The app's HUD takes the taps under it (set at launch).
    ProgressHUD::setDefaultMaskType(ProgressHUD::MaskType::Clear);
  }
  void TearDown() override {
    ProgressHUD::setDefaultMaskType(ProgressHUD::MaskType::None);
    WalletScreenTest::TearDown();
  }

  ReChargeTableViewController* openList() {
    auto* screen = show(new ReChargeTableViewController);
    EXPECT_TRUE(waitFor([&] { return !screen->chargeList().isEmpty(); }));
    advance(0.5);
    return screen;
  }
  ChargeAlertView* confirmation() const {
    const auto all = window->findChildren<ChargeAlertView*>();
    return all.isEmpty() ? nullptr : all.last();
  }
  // Taps the option `row`, ticks the balance and taps the pay button.
  void payWithTheBalance(ReChargeTableViewController* screen, int row) {
    ASSERT_TRUE(Touch::tap(screen->tableView()->cellForRow({0, row})));
    ASSERT_TRUE(waitFor([&] { return confirmation() != nullptr; }));
    advance(0.5);
    ChargeAlertView* confirm = confirmation();
    ASSERT_TRUE(Touch::tap(confirm->enableBalanceButton()));
    ASSERT_TRUE(Touch::tap(confirm->toCharge()));
    advance(0.3);
  }
  QVariantMap* account() const { return SandboxUsers::of(*server).byAccountId("10001"); }
};

}  // namespace

// While the user's record is read again the HUD says so and takes the taps:
// no option opens, no order goes out. The record shows the coins credited and
// the bonus taken, so the success step follows; both moved once.
TEST_F(RechargeLostAnswerTest, ALostAnswerIsCheckedBeforeTheUserCanRechargeAgain) {
  ReChargeTableViewController* screen = openList();
  HttpServer& http = server->http();
  http.loseAnswers("createOrder.do", 1);
  http.holdAnswers("queryUserDetail.do", 1);
  payWithTheBalance(screen, 0);  // 1,000 coins for 10 yuan of the 56.50
  ASSERT_TRUE(
      waitFor([] { return ProgressHUD::status() == LostAnswerCheck::kCheckingRechargeText; }));
  EXPECT_EQ(http.lostAnswers(), 1);
  shoot("recharge_checking");
  ASSERT_TRUE(Touch::tap(screen->tableView()->cellForRow({0, 0})));
  sandboxWaitUntil(
      [] {
        MainQueue::main().drain();
        return false;
      },
      200);
  advance(0.5);
  EXPECT_EQ(confirmation(), nullptr);
  EXPECT_EQ(requestsTo(kOrderPath), 1);
  EXPECT_TRUE(alertMessage().isEmpty());

  http.releaseHeldAnswers();
  ASSERT_TRUE(waitFor([] { return !alertMessage().isEmpty(); }));
  EXPECT_EQ(alertMessage(), "充值摇币成功");
  EXPECT_FALSE(ProgressHUD::isVisible());
  EXPECT_EQ(userInfoChanged, 1);
  EXPECT_EQ(account()->value("allpoints").toString(), "2280");
  EXPECT_EQ(account()->value("totalbonus").toString(), "46.50");
  EXPECT_EQ(UserInfoItem::sharedUser().totalbonus(), "46.50");
  EXPECT_EQ(requestsTo(kOrderPath), 1);
}

// Whatever kept the answer away, the user reads what the figures show: the
// network text unless the coins came and the bonus went.
TEST_F(RechargeLostAnswerTest, TheRechargeIsToldAsTheFiguresShow) {
  ReChargeTableViewController* screen = openList();
  HttpServer& http = server->http();
  const QString baseURL = server->baseURL();
  quint16 unused = 0;
  {
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    unused = listener.serverPort();
  }
  auto lose = [&] { http.loseAnswers("createOrder.do", 1); };
  const struct Case {
    const char* name;
    std::function<void()> arm;
    int row;
    bool sheet;  // the balance does not cover it: "支付宝" on the sheet
    QString told;
    int handled;  // orders the server has handled so far
    QString coins;
    QString bonus;
  } cases[] = {
      {"refused connection",
       [&] {
         ServerSettings::shared().setBaseURL(QStringLiteral("http://127.0.0.1:%1").arg(unused));
       },
       0, false, BaseAPI::kNetworkFailureText, 0, "1280", "56.50"},
      {"closed before it was read", [&] { http.dropNextRequest("createOrder.do"); }, 0, false,
       BaseAPI::kNetworkFailureText, 0, "1280", "56.50"},
      {"paid from the bonus, answer lost", lose, 0, false, QStringLiteral("充值摇币成功"), 1,
       "2280", "46.50"},
      // 100 yuan: the order holds the whole bonus and waits for the payment
      // app, which never starts: no coins.
      {"bonus held, answer lost", lose, 3, true, BaseAPI::kNetworkFailureText, 2, "2280", "0.00"},
  };
  for (const Case& c : cases) {
    c.arm();
    payWithTheBalance(screen, c.row);
    if (c.sheet) {
      ActionSheet* sheet = window->findChildren<ActionSheet*>().value(0);
      ASSERT_NE(sheet, nullptr) << c.name;
      ASSERT_TRUE(Touch::tap(sheet->buttonAtIndex(0))) << c.name;
    }
    ASSERT_TRUE(waitFor([] { return !alertMessage().isEmpty(); })) << c.name;
    EXPECT_EQ(alertMessage(), c.told) << c.name;
    EXPECT_EQ(requestsTo(kOrderPath), c.handled) << c.name;
    EXPECT_EQ(account()->value("allpoints").toString(), c.coins) << c.name;
    EXPECT_EQ(account()->value("totalbonus").toString(), c.bonus) << c.name;
    ServerSettings::shared().setBaseURL(baseURL);
    closeAlerts();
  }
  EXPECT_EQ(http.droppedRequests(), 1);
  EXPECT_EQ(http.lostAnswers(), 2);
  EXPECT_TRUE(alipay->paid.isEmpty());
  EXPECT_EQ(userInfoChanged, 1);
}
