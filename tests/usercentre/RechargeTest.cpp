#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "TestEnv.h"
#include "WalletScreenTest.h"
#include "api/UserOperationAPI.h"
#include "core/net/BaseAPI.h"
#include "core/net/FLEncrypt.h"
#include "core/net/ServerSettings.h"
#include "payments/LostAnswerCheck.h"
#include "payments/VexaPayPluginKeys.h"
#include "payplugin/engine/VXPayEngine.h"
#include "payplugin/screens/PayPluginScreens.h"
#include "platform/MainQueue.h"
#include "platform/NetworkActivity.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Settle.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "server/HttpServer.h"
#include "server/SandboxUsers.h"
#include "server/SandboxWallet.h"
#include "usercentre/ChargeAlertView.h"
#include "usercentre/CustomInputView.h"
#include "usercentre/ReChargeTableViewController.h"
#include "usercentre/RechargeTableViewCell.h"

namespace {

const QString kOrderPath = "/wlp/alipay/createOrder.do";
const QString kReleasePath = "/wlp/alipay/releasePrice.do";
const QString kCoinOrderPath = "/wlp/mousercenter_618/createRechangePointsOrder.do";

class RechargeTest : public WalletScreenTest {
 protected:
  void TearDown() override {
    VXPayEngine::sharedEngine().doCancel();
    advance(1.0);
    WalletScreenTest::TearDown();
  }
  ReChargeTableViewController* openList() {
    auto* screen = show(new ReChargeTableViewController);
    EXPECT_TRUE(Settle::until([&] { return !screen->chargeList().isEmpty(); }));
    return screen;
  }
  template <typename T>
  T* front() {
    const auto all = window->findChildren<T*>();
    return all.isEmpty() ? nullptr : all.last();
  }
  // The decrypted value of the last coin order's encrypted parameter.
  QString coinOrderValue(const QString& key) {
    const QString key8 = UserOperationAPI::chargeOrderEndpoint().keys().desKey;
    return FLEncrypt::desDecrypt(lastForm(kCoinOrderPath).value(key).toString(), key8)
        .value_or(QString());
  }
};

}  // namespace

TEST_F(RechargeTest, ListsTheOptionsAndPaysFromTheBalance) {
  ReChargeTableViewController* screen = openList();
  EXPECT_EQ(screen->prizerateCoin(), 100);
  TableView* table = screen->tableView();
  ASSERT_EQ(table->numberOfSections(), 1);
  EXPECT_EQ(table->numberOfRows(0), 5);  // four options and the free amount
  auto* cell = dynamic_cast<RechargeTableViewCell*>(table->cellForRow({0, 3}));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->rechargeCount()->text(), "充10,000个");
  EXPECT_EQ(cell->reChargeSendText(), "送1,000个");
  EXPECT_EQ(cell->reChargeRmb()->text(), "￥ 100.00");
  shoot("recharge_list");

  // 10 yuan with the 56.50 balance on: nothing left to pay, straight to the order.
  screen->chooseOption(0);
  advance(0.5);
  ChargeAlertView* confirm = front<ChargeAlertView>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->needPayMoney()->text(), "¥10.00 元");
  EXPECT_EQ(confirm->toCharge()->title(), "马上支付");
  confirm->enableBalance();
  EXPECT_EQ(confirm->needPayMoney()->text(), "¥0.00 元");
  EXPECT_EQ(confirm->balanceLabel()->text(), "启用余额可抵扣10.00 元");
  EXPECT_EQ(confirm->toCharge()->title(), "确认支付");
  shoot("recharge_confirm");
  confirm->toChargePressed();
  ASSERT_TRUE(waitForAlert());
  const QVariantMap form = lastForm(kOrderPath);
  EXPECT_EQ(form.value("price"), "10.00");  // yuan, not recharge units
  EXPECT_EQ(form.value("isreduce"), "1");
  EXPECT_EQ(form.value("orderType"), "3");
  EXPECT_EQ(form.value("subject"), "摇币充值");
  EXPECT_EQ(alertMessage(), "充值摇币成功");
  EXPECT_TRUE(alipay->paid.isEmpty());
  EXPECT_EQ(userInfoChanged, 1);
}

TEST_F(RechargeTest, PaymentAppResults) {
  ReChargeTableViewController* screen = openList();
  const struct {
    const char* status;
    const char* msg;
    int posted;
    int released;
  } cases[] = {{"9000", "订单支付成功", 1, 0},
               {"8000", "正在处理中", 1, 0},  // processing is not failure
               {"6001", "订单支付失败", 0, 1}};
  for (const auto& c : cases) {
    const int before = userInfoChanged;
    const int releases = requestsTo(kReleasePath);
    screen->chooseOption(1);
    advance(0.5);
    ASSERT_NE(front<ChargeAlertView>(), nullptr);
    front<ChargeAlertView>()->toChargePressed();  // balance off: the sheet comes
    advance(0.5);
    ActionSheet* sheet = front<ActionSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "支付方式选择");
    EXPECT_EQ(sheet->buttonTitle(2), "稍后");
    if (QString(c.status) == "9000") shoot("recharge_pay_way");
    const qsizetype paid = alipay->paid.size();
    tap(sheet->buttonAtIndex(0));
    advance(0.5);
    ASSERT_TRUE(waitFor([&] { return alipay->pending != nullptr && alipay->paid.size() > paid; }));
    EXPECT_EQ(lastForm(kOrderPath).value("price"), "30.00");
    EXPECT_EQ(lastForm(kOrderPath).value("isreduce"), "0");
    auto answer = std::move(alipay->pending);
    alipay->pending = nullptr;
    answer({{"resultStatus", c.status}, {"memo", ""}});
    Settle::until([&] { return requestsTo(kReleasePath) >= releases + c.released; });
    EXPECT_EQ(alertMessage(), c.msg) << c.status;
    EXPECT_EQ(userInfoChanged - before, c.posted) << c.status;
    EXPECT_EQ(requestsTo(kReleasePath) - releases, c.released) << c.status;
    closeAlerts();
  }
}

TEST_F(RechargeTest, FreeAmountGoesToTheCardPluginAsCoins) {
  PayPluginScreens::registerScreens();
  ReChargeTableViewController* screen = openList();
  screen->chooseFreeAmount();
  advance(0.5);
  CustomInputView* input = screen->imputView();
  ASSERT_NE(input, nullptr);
  input->inputField()->setText("10000");  // refused: stays empty
  EXPECT_EQ(input->getPurchaseCount(), 0);
  input->inputField()->setText("2");
  EXPECT_EQ(input->getPurchaseCount(), 2);
  EXPECT_EQ(input->needPayMoney()->text(), "¥200.00 元");  // 20,000 coins at 100 a yuan
  input->enableBalance();
  EXPECT_EQ(input->needPayMoney()->text(), "¥143.50 元");
  EXPECT_EQ(input->purchaseType(), "1");
  shoot("recharge_free_amount");
  tap(input->pruchase());
  advance(0.5);
  EXPECT_EQ(screen->payCoins(), 20000);
  ActionSheet* sheet = front<ActionSheet>();
  ASSERT_NE(sheet, nullptr);
  tap(sheet->buttonAtIndex(1));  // the card plugin
  ASSERT_TRUE(waitFor([&] { return requestsTo(kCoinOrderPath) == 1; }));
  EXPECT_EQ(coinOrderValue("points"), "20000");
  EXPECT_EQ(lastForm(kCoinOrderPath).value("isreduce"), "1");
  ASSERT_TRUE(waitFor([] { return VXPayEngine::sharedEngine().window() != nullptr; }));
  VXPayEngine::sharedEngine().doCancel();
  advance(1.0);
  waitForAlert();
  EXPECT_EQ(alertMessage(), "用户取消支付");
  EXPECT_EQ(userInfoChanged, 0);
}

TEST_F(RechargeTest, OrderFailures) {
  ReChargeTableViewController* screen = openList();
  // A free amount of 0.
  screen->chooseFreeAmount();
  advance(0.5);
  tap(screen->imputView()->pruchase());
  advance(0.5);
  EXPECT_EQ(alertMessage(), "充值数量有误!");
  closeAlerts();
  // A coin order left without a trade number.
  server->script(kCoinOrderPath, SandboxServer::success(QVariantMap{}, "订单已创建"));
  screen->chooseOption(0);
  advance(0.5);
  front<ChargeAlertView>()->toChargePressed();
  advance(0.5);
  tap(front<ActionSheet>()->buttonAtIndex(1));
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertMessage(), "数据获取失败");
  EXPECT_EQ(coinOrderValue("points"), "1000");
  EXPECT_EQ(userInfoChanged, 0);
}

TEST_F(RechargeTest, PluginResultsAndParameters) {
  ReChargeTableViewController* screen = openList();
  const struct {
    int status;
    int posted;
  } cases[] = {{200, 1}, {201, 1}, {300, 0}, {400, 0}, {401, 0}};
  for (const auto& c : cases) {
    const int before = userInfoChanged;
    screen->VexaPayPluginResult({{VexaPayPluginKeys::kVxResultStatus, c.status},
                                 {VexaPayPluginKeys::kVxResultMessage, "结果"}});
    EXPECT_EQ(userInfoChanged - before, c.posted) << c.status;
    EXPECT_EQ(alertMessage(), "结果");
    closeAlerts();
  }
  const QVariantMap params = ReChargeTableViewController::pluginParams("TP00000001");
  const QString partner = ServerSettings::shared().plainValue("payplugin", "partner_id");
  EXPECT_FALSE(partner.isEmpty());
  EXPECT_EQ(params.value(VexaPayPluginKeys::kVxParamMode), "00");
  EXPECT_EQ(params.value(VexaPayPluginKeys::kParamPartnerID), partner);
  EXPECT_EQ(params.value(VexaPayPluginKeys::kParamSellerID), partner);
  EXPECT_EQ(params.value(VexaPayPluginKeys::kParamMenberID), "10001");
  EXPECT_EQ(params.value(VexaPayPluginKeys::kParamOrderID), "TP00000001");
  EXPECT_EQ(params.value(VexaPayPluginKeys::KVxParamSignKey),
            ServerSettings::shared().plainValue("payplugin", "sign_key"));
}

namespace {

// Recharges paid from the bonus that end without an answer: the user is told
// what the server shows of the recharge itself (its coin and bonus rows),
// never a guess, and cannot recharge again meanwhile.
class RechargeLostAnswerTest : public RechargeTest {
 protected:
  void SetUp() override {
    RechargeTest::SetUp();
    // The app's HUD takes the taps under it (set at launch).
    ProgressHUD::setDefaultMaskType(ProgressHUD::MaskType::Clear);
  }
  void TearDown() override {
    ProgressHUD::setDefaultMaskType(ProgressHUD::MaskType::None);
    RechargeTest::TearDown();
  }
  // Taps the option `row`, ticks the balance and taps the pay button.
  void payWithTheBalance(ReChargeTableViewController* screen, int row) {
    ASSERT_TRUE(Touch::tap(screen->tableView()->cellForRow({0, row})));
    ASSERT_TRUE(Settle::until([&] { return front<ChargeAlertView>() != nullptr; }));
    ChargeAlertView* confirm = front<ChargeAlertView>();
    ASSERT_TRUE(Touch::tap(confirm->enableBalanceButton()));
    ASSERT_TRUE(Touch::tap(confirm->toCharge()));
    ASSERT_TRUE(Settle::settle());
  }
  QVariantMap* account() const { return SandboxUsers::of(*server).byAccountId("10001"); }
};

}  // namespace

// While the server is read again the HUD says so and takes the taps: no
// option opens, no order goes out. The histories show the coins credited and
// the bonus taken, so the success step follows; both moved once.
TEST_F(RechargeLostAnswerTest, ALostAnswerIsCheckedBeforeTheUserCanRechargeAgain) {
  ReChargeTableViewController* screen = openList();
  HttpServer& http = server->http();
  http.loseAnswers("createOrder.do", 1);
  // The read right before the order goes through; the one after is held.
  http.holdAnswers("pointDateilByMonth.do", 1, {}, 1);
  payWithTheBalance(screen, 0);  // 1,000 coins for 10 yuan of the 56.50
  ASSERT_TRUE(
      waitFor([] { return ProgressHUD::status() == LostAnswerCheck::kCheckingRechargeText; }));
  EXPECT_EQ(http.lostAnswers(), 1);
  shoot("recharge_checking");
  ASSERT_TRUE(Touch::tap(screen->tableView()->cellForRow({0, 0})));
  // Nothing awaited but the held read: whatever the tap sent has come back.
  ASSERT_TRUE(Settle::settle());
  EXPECT_EQ(front<ChargeAlertView>(), nullptr);
  EXPECT_EQ(requestsTo(kOrderPath), 1);
  EXPECT_TRUE(alertMessage().isEmpty());

  http.releaseHeldAnswers();
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertMessage(), "充值摇币成功");
  EXPECT_FALSE(ProgressHUD::isVisible());
  EXPECT_EQ(userInfoChanged, 1);
  EXPECT_EQ(account()->value("allpoints").toString(), "2280");
  EXPECT_EQ(account()->value("totalbonus").toString(), "46.50");
  EXPECT_EQ(requestsTo(kOrderPath), 1);
}

// A free amount of 1万 is the option "充10,000个 送1,000个": paid whole from the
// bonus (no payment screen), the server credits what the app expects, so a
// lost answer is judged done on the rows read again.
TEST_F(RechargeLostAnswerTest, AFreeAmountOfAnOptionsCoinsCreditsWhatTheAppExpects) {
  account()->insert("totalbonus", "156.50");
  UserInfoItem::sharedUser().setTotalbonus("156.50");
  ReChargeTableViewController* screen = openList();
  server->http().loseAnswers("createOrder.do", 1);
  ASSERT_TRUE(Touch::tap(screen->tableView()->cellForRow({0, 4})));  // the free amount
  ASSERT_TRUE(Settle::until([&] { return screen->imputView() != nullptr; }));
  CustomInputView* input = screen->imputView();
  ASSERT_TRUE(Touch::tap(input->inputField()));
  QTest::keyClicks(input->inputField()->lineEdit(), "1");
  EXPECT_EQ(input->needPayMoney()->text(), "¥100.00 元");
  ASSERT_TRUE(Touch::tap(input->enableBalanceButton()));
  EXPECT_EQ(input->needPayMoney()->text(), "¥0.00 元");
  ASSERT_TRUE(Touch::tap(input->pruchase()));
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertMessage().toStdString(), "充值摇币成功");
  EXPECT_EQ(server->http().lostAnswers(), 1);
  EXPECT_EQ(lastForm(kOrderPath).value("price"), "100.00");
  EXPECT_EQ(account()->value("allpoints").toString(), "12280");  // 1,280 + 10,000 + 1,000
  EXPECT_EQ(account()->value("totalbonus").toString(), "56.50");
  EXPECT_TRUE(alipay->paid.isEmpty());
}

// Whatever kept the answer away, the user reads what the server shows of the
// recharge: the network text only when nothing was sent (the histories could
// not be read first), the success step once its coin and bonus rows are there,
// otherwise that the result is not known yet. What changed the figures since
// the app last read them does not count.
TEST_F(RechargeLostAnswerTest, TheRechargeIsToldAsItsRowsShow) {
  ReChargeTableViewController* screen = openList();
  HttpServer& http = server->http();
  const QString baseURL = server->baseURL();
  const quint16 unused = TestEnv::unusedLocalPort();
  ASSERT_NE(unused, 0);
  const QString notKnown =
      LostAnswerCheck::notKnownText("充值", LostAnswerCheck::kSeeCoinsAndBonus);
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
      {"histories unreadable",
       [&] {
         ServerSettings::shared().setBaseURL(QStringLiteral("http://127.0.0.1:%1").arg(unused));
       },
       0, false, BaseAPI::kNetworkFailureText, 0, "1280", "56.50"},
      {"closed before it was read", [&] { http.dropNextRequest("createOrder.do"); }, 0, false,
       notKnown, 0, "1280", "56.50"},
      // Since the app last read them another device spent 100 coins and a
      // room's refund added 1.00 to the bonus.
      {"figures changed elsewhere, paid from the bonus, answer lost",
       [&] {
         SandboxWallet::changeCoins(*server, "10001", -100, "6", "兑换奖品：保温杯");
         SandboxWallet::changeBonus(*server, "10001", 100, "99", "博奖退款：小米充电宝");
         lose();
       },
       0, false, QStringLiteral("充值摇币成功"), 1, "2180", "47.50"},
      {"paid from the bonus, the history read after it lost",
       [&] {
         lose();
         http.loseAnswers("pointDateilByMonth.do", 1, {}, 1);
       },
       0, false, notKnown, 2, "3180", "37.50"},
      // 100 yuan: the order holds the whole bonus and waits for the payment
      // app, which never starts: no coins.
      {"bonus held, answer lost", lose, 3, true, notKnown, 3, "3180", "0.00"},
  };
  for (const Case& c : cases) {
    c.arm();
    payWithTheBalance(screen, c.row);
    if (c.sheet) {
      ActionSheet* sheet = window->findChildren<ActionSheet*>().value(0);
      ASSERT_NE(sheet, nullptr) << c.name;
      ASSERT_TRUE(Touch::tap(sheet->buttonAtIndex(0))) << c.name;
    }
    ASSERT_TRUE(waitForAlert()) << c.name;
    EXPECT_EQ(alertMessage(), c.told) << c.name;
    EXPECT_EQ(requestsTo(kOrderPath), c.handled) << c.name;
    EXPECT_EQ(account()->value("allpoints").toString(), c.coins) << c.name;
    EXPECT_EQ(account()->value("totalbonus").toString(), c.bonus) << c.name;
    ServerSettings::shared().setBaseURL(baseURL);
    closeAlerts();
  }
  EXPECT_EQ(http.droppedRequests(), 1);
  EXPECT_EQ(http.lostAnswers(), 4);
  EXPECT_TRUE(alipay->paid.isEmpty());
  EXPECT_EQ(userInfoChanged, 1);
}
