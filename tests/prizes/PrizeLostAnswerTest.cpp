// Purchases that end without an answer: the user is told what the server
// shows of the purchase itself (its row in the coin or bonus history, newer
// than the read right before it), never a guess, and cannot pay again
// meanwhile.
#include <gtest/gtest.h>

#include "TestEnv.h"

#include "PrizeBuyingTestSupport.h"
#include "api/UserInfoModel.h"
#include "core/model/FLNotificationNames.h"
#include "core/net/BaseAPI.h"
#include "payments/LostAnswerCheck.h"
#include "platform/ui/Gesture.h"
#include "server/HttpServer.h"
#include "server/SandboxWallet.h"

namespace {

const QString kBuy = QStringLiteral("/wlp/modeal_618/buyExchangePrize.do");
const QString kOrder = QStringLiteral("/wlp/alipay/createOrder.do");

// The ad prize "味道小馆代金券" (100 coins; the server allows two a user),
// offered here up to three.
QVariantMap adPrize() {
  return {{"name", "味道小馆代金券"},  {"points", "100"},        {"excount", "5"},
          {"maxexcount", "3"},         {"advid", "1001"},        {"rmbprice", "9.00"},
          {"starttime", "2024-01-01"}, {"endtime", "2030-12-31"}};
}

class PrizeLostAnswerTest : public PrizeBuyingTest {
 protected:
  void SetUp() override {
    PrizeBuyingTest::SetUp();
    // The app's HUD takes the taps under it (set at launch).
    ProgressHUD::setDefaultMaskType(ProgressHUD::MaskType::Clear);
    // The user's record as a signed-in app holds it.
    bool read = false;
    UserInfoModel::sharedModel().queryUserDetail(
        [&](const QString&, ResultStatus status) { read = status; });
    ASSERT_TRUE(waitUntil([&] { return read; }));
    ASSERT_EQ(UserInfoItem::sharedUser().allpoints(), "1280");
  }
  void TearDown() override {
    ProgressHUD::setDefaultMaskType(ProgressHUD::MaskType::None);
    PrizeBuyingTest::TearDown();
  }

  // The requests to `path` the server has handled.
  int purchasesHandled(const QString& path = kBuy) const {
    int n = 0;
    for (const HttpRequest& r : server->received())
      n += r.path == path ? 1 : 0;
    return n;
  }
  QString coinsOnServer() const {
    return SandboxUsers::of(*server).byAccountId("10001")->value("allpoints").toString();
  }
  // Taps the stepper until the count reads `n`.
  void countTo(PrizePayTableViewController* s, int n) {
    while (s->prizeNum() < n && Touch::tap(s->addPrizeBtn()))
      MainQueue::main().drain();
    while (s->prizeNum() > n && Touch::tap(s->deletePrizeBtn()))
      MainQueue::main().drain();
    ASSERT_EQ(s->prizeNum(), n);
  }
};

}  // namespace

// While the server is read again the HUD says so and takes the taps: the pay
// button buys nothing more. The coin history shows the purchase, so the
// success step follows; the coins went once.
TEST_F(PrizeLostAnswerTest, ALostAnswerIsCheckedBeforeTheUserCanPayAgain) {
  PrizePayTableViewController* s = openPurchase(0, adPrize(), "10011");
  countTo(s, 2);
  HttpServer& http = server->http();
  http.loseAnswers("buyExchangePrize.do", 1);
  // The read right before the purchase goes through; the one after is held.
  http.holdAnswers("pointDateilByMonth.do", 1, {}, 1);
  ASSERT_TRUE(Touch::tap(s->payBtn()));
  ASSERT_TRUE(
      waitUntil([] { return ProgressHUD::status() == LostAnswerCheck::kCheckingPurchaseText; }));
  EXPECT_EQ(http.lostAnswers(), 1);
  save("purchase_checking");
  ASSERT_TRUE(Touch::tap(s->payBtn()));
  // Nothing in flight but the held read: whatever the tap sent has come back.
  ASSERT_TRUE(Settle::settle());
  EXPECT_EQ(purchasesHandled(), 1);
  EXPECT_EQ(newestAlert(), nullptr);

  http.releaseHeldAnswers();
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertText(), PrizePayFlow::kSuccessText);
  EXPECT_FALSE(ProgressHUD::isVisible());
  EXPECT_EQ(badge(), 1);
  EXPECT_EQ(postsNamed(QString::fromLatin1(kFLNotificationForUserPoolUpdate)), 1);
  EXPECT_EQ(coinsOnServer(), "1080");
  EXPECT_EQ(poolNames().count("味道小馆代金券"), 2);
  EXPECT_EQ(purchasesHandled(), 1);
}

// Whatever kept the answer away, the user reads what the server shows of the
// purchase: the network text only when it was not sent (the history could
// not be read first), the success step once it was taken, and otherwise that
// the result is not known yet. Coins another device spent meanwhile, as many
// as the purchase costs, do not make it look bought.
TEST_F(PrizeLostAnswerTest, ThePurchaseIsToldAsItsTraceShows) {
  PrizePayTableViewController* s = openPurchase(0, adPrize(), "10011");
  HttpServer& http = server->http();
  const QString baseURL = server->baseURL();
  const quint16 unused = TestEnv::unusedLocalPort();
  ASSERT_NE(unused, 0);
  const QString notKnown = LostAnswerCheck::notKnownText("购买", LostAnswerCheck::kSeePoolAndCoins);
  std::function<bool()> spentElsewhere;
  const struct Case {
    const char* name;
    std::function<void()> arm;
    int count;
    QString told;
    int handled;  // purchases the server has handled so far
    QString coins;
  } cases[] = {
      {"figures unreadable",
       [&] {
         ServerSettings::shared().setBaseURL(QStringLiteral("http://127.0.0.1:%1").arg(unused));
       },
       1, BaseAPI::kNetworkFailureText, 0, "1280"},
      {"closed before it was read", [&] { http.dropNextRequest("buyExchangePrize.do"); }, 1,
       notKnown, 0, "1280"},
      // The read after it waits until another device has spent 100 coins.
      {"not made, as much spent elsewhere",
       [&] {
         http.dropNextRequest("buyExchangePrize.do");
         http.delayRequests("pointDateilByMonth.do", 1, {}, 1);
         spentElsewhere = [&] {
           return SandboxWallet::changeCoins(*server, "10001", -100, "15", "话费充值：13800138009");
         };
       },
       1, notKnown, 0, "1180"},
      // Three is more than the server allows a user: it refuses, and that
      // answer is lost.
      {"refused, answer lost", [&] { http.loseAnswers("buyExchangePrize.do", 1); }, 3, notKnown, 1,
       "1180"},
      // Another device of the account earned 500 coins the app has not read.
      {"coins changed elsewhere, bought, answer lost",
       [&] {
         SandboxWallet::changeCoins(*server, "10001", 500, "1", "摇一摇中奖");
         http.loseAnswers("buyExchangePrize.do", 1);
       },
       1, PrizePayFlow::kSuccessText, 2, "1580"},
      {"bought, answer lost", [&] { http.loseAnswers("buyExchangePrize.do", 1); }, 1,
       PrizePayFlow::kSuccessText, 3, "1480"},
  };
  for (const Case& c : cases) {
    countTo(s, c.count);
    spentElsewhere = {};
    c.arm();
    ASSERT_TRUE(Touch::tap(s->payBtn())) << c.name;
    if (spentElsewhere) {
      ASSERT_TRUE(waitUntil([&] { return http.delayedRequests() == 1; })) << c.name;
      ASSERT_TRUE(spentElsewhere()) << c.name;
      http.handleDelayedRequests();
    }
    ASSERT_TRUE(waitForAlert()) << c.name;
    EXPECT_EQ(alertText(), c.told) << c.name;
    EXPECT_EQ(purchasesHandled(), c.handled) << c.name;
    EXPECT_EQ(coinsOnServer(), c.coins) << c.name;
    ServerSettings::shared().setBaseURL(baseURL);
    dismissAlerts();
  }
  EXPECT_EQ(http.droppedRequests(), 2);
  EXPECT_EQ(http.lostAnswers(), 3);
  EXPECT_EQ(badge(), 2);
  EXPECT_EQ(poolNames().count("味道小馆代金券"), 2);
}

// When the server cannot show it yet (a server slower than the app's
// time-out, a read after the purchase slower than its own time-out) the user
// reads that the result is not known yet, and the server is read again later,
// without holding the screen: once it shows the purchase, the screens showing
// the figures and the pool are told, and so is the user, wherever they are.
TEST_F(PrizeLostAnswerTest, AResultNotKnownYetIsReadAgainLater) {
  PrizePayTableViewController* s = openPurchase(0, adPrize(), "10011");
  HttpServer& http = server->http();
  const QString notKnown = LostAnswerCheck::notKnownText("购买", LostAnswerCheck::kSeePoolAndCoins);
  const QString poolUpdate = QString::fromLatin1(kFLNotificationForUserPoolUpdate);
  const struct Case {
    const char* name;
    std::function<void()> arm;
    std::function<bool()> stalled;  // the server has what the app waits for
    double wait;                    // seconds until the app gives up on it
    std::function<void()> after;    // once the user was told
    QString coins;
  } cases[] = {
      {"server slower than the app", [&] { http.delayRequests("buyExchangePrize.do"); },
       [&] { return http.delayedRequests() == 1; },
       BaseAPI::sharedAPI().transferTimeout() / 1000.0 + 1, [&] { http.handleDelayedRequests(); },
       "1180"},
      {"history read after it too slow",
       [&] {
         http.loseAnswers("buyExchangePrize.do", 1);
         http.holdAnswers("pointDateilByMonth.do", 1, {}, 1);
       },
       [&] { return http.connectionsHeld() == 1; }, LostAnswerCheck::readTimeout() + 1.0,
       [&] { http.releaseHeldAnswers(); }, "1080"},
  };
  for (const Case& c : cases) {
    const int poolPosts = postsNamed(poolUpdate);
    c.arm();
    ASSERT_TRUE(Touch::tap(s->payBtn())) << c.name;
    ASSERT_TRUE(waitUntil(c.stalled)) << c.name;
    advance(c.wait);
    ASSERT_TRUE(waitForAlert()) << c.name;
    EXPECT_EQ(alertText(), notKnown) << c.name;
    EXPECT_FALSE(ProgressHUD::isVisible()) << c.name;
    EXPECT_EQ(postsNamed(poolUpdate), poolPosts) << c.name;
    c.after();
    EXPECT_EQ(coinsOnServer(), c.coins) << c.name;
    EXPECT_EQ(purchasesHandled(), int(&c - cases) + 1) << c.name;
    dismissAlerts();

    // Read again later: the figures and the pool are fetched again.
    advance(LostAnswerCheck::recheckAfter().first() + 1);
    EXPECT_TRUE(waitUntil([&] { return postsNamed(poolUpdate) == poolPosts + 1; })) << c.name;
    EXPECT_TRUE(waitUntil([] { return alertText() == PrizePayFlow::kSuccessText; })) << c.name;
    dismissAlerts();
  }
  EXPECT_EQ(http.delayedRequests(), 1);
  EXPECT_EQ(poolNames().count("味道小馆代金券"), 2);
}

// Another user's offer bought with coins, its answer lost: the same check
// (its row: the prize, the asking price) tells it bought.
TEST_F(PrizeLostAnswerTest, AnOfferBoughtWithItsAnswerLostIsToldBought) {
  PrizeUserDealPayTableViewController* s = openOffer();
  server->http().loseAnswers("buyPrize.do", 1);
  ASSERT_TRUE(Touch::tap(s->payBtn()));
  advance(0.3);
  ASSERT_NE(newestAlert(), nullptr);
  ASSERT_TRUE(Touch::tap(newestAlert()->buttons().value(1)));  // "购买"
  ASSERT_TRUE(waitUntil([] { return alertText() == PrizePayFlow::kSuccessText; }));
  EXPECT_EQ(server->http().lostAnswers(), 1);
  EXPECT_EQ(coinsOnServer(), "580");
  EXPECT_EQ(badge(), 1);
  EXPECT_EQ(poolNames().count("保温杯"), 1);
}

// A money order with the bonus ticked whose answer was lost: its row in the
// bonus history (the prize, the whole order) tells it paid (the purchase
// screen, an unpaid order); a bonus that falls short, and an order that never
// reached the server, show nothing: not known yet.
TEST_F(PrizeLostAnswerTest, MoneyOrdersWithTheBonusAreToldAsTheirTraceShows) {
  HttpServer& http = server->http();
  QVariantMap* account = SandboxUsers::of(*server).byAccountId("10001");
  const QString notKnown = LostAnswerCheck::notKnownText("购买", LostAnswerCheck::kSeePoolAndBonus);
  auto purchase = [&]() -> PrizeMoneyPayBase* {
    PrizePayTableViewController* s = openPurchase(3, officialPrize());
    countTo(s, 2);  // 20.00 yuan
    return s;
  };
  auto unpaid = [&](PrizeUseRMBPayViewController* s, const QString& payid,
                    const QString& price) -> PrizeMoneyPayBase* {
    s->setPrizeInfo(prize({{"name", "电影兑换券"}, {"prizeprice", price}, {"prizeid", "P202"}}));
    s->setPayID(payid);
    return push(s);
  };
  const struct Case {
    const char* name;
    std::function<PrizeMoneyPayBase*()> open;
    QString bonus;  // the user's bonus before
    bool lost;      // the answer lost, else the request closed before it was read
    QString told;
    int handled;  // orders the server has handled so far
    QString bonusAfter;
    QString prizesHeld;
  } cases[] = {
      {"purchase, closed before it was read", purchase, "56.50", false, notKnown, 0, "56.50", "10"},
      {"purchase paid from the bonus, answer lost", purchase, "56.50", true,
       PrizePayFlow::kSuccessText, 1, "36.50", "12"},
      {"unpaid order paid from the bonus, answer lost",
       [&] { return unpaid(new PrizeUsedTicketPayTableViewController, "PAY7001", "59.00"); },
       "100.00", true, PrizePayFlow::kSuccessText, 2, "41.00", "13"},
      // The order holds the bonus and waits for the payment app, which never
      // starts.
      {"unpaid order, bonus short, answer lost",
       [&] { return unpaid(new PrizeUseRMBPayViewController, "PAY7003", "59.00"); }, "30.00", true,
       notKnown, 3, "0.00", "13"},
  };
  for (const Case& c : cases) {
    account->insert("totalbonus", c.bonus);
    UserInfoItem::sharedUser().setTotalbonus(c.bonus);
    PrizeMoneyPayBase* s = c.open();
    ASSERT_TRUE(Touch::tap(s->balanceUseBtn())) << c.name;
    if (c.lost)
      http.loseAnswers("createOrder.do", 1);
    else
      http.dropNextRequest("createOrder.do");
    ASSERT_TRUE(Touch::tap(s->payBtn())) << c.name;
    advance(0.3);
    if (ActionSheet* sheet = s->payModeSheet()) {
      ASSERT_TRUE(Touch::tap(sheet->buttonAtIndex(0))) << c.name;  // "支付宝"
    }
    ASSERT_TRUE(waitForAlert()) << c.name;
    EXPECT_EQ(alertText(), c.told) << c.name;
    EXPECT_EQ(purchasesHandled(kOrder), c.handled) << c.name;
    EXPECT_EQ(account->value("totalbonus").toString(), c.bonusAfter) << c.name;
    EXPECT_EQ(account->value("prizecount").toString(), c.prizesHeld) << c.name;
    dismissAlerts();
  }
  EXPECT_EQ(http.droppedRequests(), 1);
  EXPECT_EQ(http.lostAnswers(), 3);
  EXPECT_EQ(badge(), 2);
  EXPECT_EQ(poolNames().count("10元话费"), 2);
}
