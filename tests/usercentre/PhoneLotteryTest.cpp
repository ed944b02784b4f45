/*
 * Tests the phone-credit and lottery screens that spend coins, and the lottery number generator
 * behind them. The fixture scripts the phone rate and opens each screen once its pay button is
 * ready. It also decrypts the encrypted form values a request carried, and drives a pay button
 * through dropped, lost and held requests. Each test checks the request the screen sent, the alert
 * it shows, the sandbox's coin balance and how many user-info changes were posted.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QSet>

#include "WalletScreenTest.h"
#include "api/ExchangeCenterAPI.h"
#include "api/ExchangeCenterModel.h"
#include "core/net/BaseAPI.h"
#include "core/net/FLEncrypt.h"
#include "core/net/ServerSettings.h"
#include "payments/LostAnswerCheck.h"
#include "payments/LotteryCreatOptions.h"
#include "platform/MainQueue.h"
#include "platform/NetworkActivity.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Settle.h"
#include "platform/ui/TextField.h"
#include "server/HttpServer.h"
#include "server/SandboxUsers.h"
#include "server/SandboxWallet.h"
#include "usercentre/LotteryTableViewCell.h"
#include "usercentre/LotteryTicketPayViewController.h"
#include "usercentre/LotteryTicketViewController.h"
#include "usercentre/TelephoneRechargeViewController.h"

namespace {

// The paths the screens call; the sandbox scripts, counts and records requests by these paths.
const QString kPhoneRatePath = "/wlp/molive_618/getPhoneRate.do";
const QString kBillPath = "/wlp/mophoneapplaybill_618/applyBillPayment.do";
const QString kLotteryPath = "/wlp/molive_618/saveCaipiao.do";

class PhoneLotteryTest : public WalletScreenTest {
 protected:
  // The reply is encrypted with the phone-rate endpoint's own keys, so the screen reads the
  // scripted rate just as it would read a real one.
  void scriptPhoneRate(const QString& rate) {
    server->script(kPhoneRatePath, SandboxServer::successEncrypted(
                                       QVariantMap{{"phonerate", rate}},
                                       ExchangeCenterAPI::endpoints().phoneRate.keys()));
  }
  TelephoneRechargeViewController* openPhone() {
    auto* screen = show(new TelephoneRechargeViewController);
    // Ready means the rate has been requested, its HUD is gone and paying is enabled.
    Settle::until([&] {
      return requestsTo(kPhoneRatePath) > 0 && !ProgressHUD::isVisible() &&
             screen->payBtn()->isEnabled();
    });
    return screen;
  }
  LotteryTicketViewController* openLottery(const QString& coins) {
    // Sets only the app's copy of the coins; each test that needs it sets the sandbox's own
    // balance itself.
    UserInfoItem::sharedUser().setAllpoints(coins);
    auto* screen = show(new LotteryTicketViewController);
    EXPECT_TRUE(Settle::until([&] { return screen->nextBtn()->isEnabled(); }));
    return screen;
  }
  NavigationController* nav() { return presentedNav(); }
  // Taps `pay` once for each way a request can lose its answer, in turn: the
  // server never read it, first after another device of the account had just
  // spent as much, then as it is (the result of `action` not known yet,
  // nothing taken); then it took `cost` coins and its answer was lost (its row
  // in the coin history tells it done: `doneText`, taken once); then held on
  // its way while another device spent as much on a prize, and carried out
  // after the app gave up on it (not known yet; the later read finds its row
  // and tells `doneText`); last, held for ever while another device spent as
  // much (not known yet, and no later read tells it done: nothing but its own
  // row may). The screen stays for each tap.
  void payThroughLostAnswers(Button* pay, const QString& path, const QString& doneText,
                             const QString& action, qint64 cost) {
    QVariantMap* account = SandboxUsers::of(*server).byAccountId("10001");
    // The starting balance that every case's expected coins are measured from.
    const qint64 coins = account->value("allpoints").toLongLong();
    const QString notKnown = LostAnswerCheck::notKnownText(action, LostAnswerCheck::kSeeCoins);
    enum class Fault { Dropped, Lost, Held, HeldForEver };
    // Each spend moves the balance down by one cost. With 20000 coins and a cost of 3000, the
    // cases end at 17000, 17000, 14000, 8000 and 5000 (−1, −1, −2, −4, −5 costs). The held case's
    // −4 counts its spend elsewhere and the request carried out late.
    const struct {
      const char* name;
      Fault fault;
      bool spentElsewhere;  // before the tap, or while it is held
      QString told;
      QString toldLater;  // by the later reads
      qint64 coins;       // once the case is over
      int handled;
      int posts;  // of the user info's change, in all
    } cases[] = {
        {"spent elsewhere, closed before it was read",
         Fault::Dropped,
         true,
         notKnown,
         {},
         coins - cost,
         0,
         0},
        {"closed before it was read", Fault::Dropped, false, notKnown, {}, coins - cost, 0, 0},
        {"answer lost", Fault::Lost, false, doneText, {}, coins - 2 * cost, 1, 1},
        {"held, as much spent elsewhere, carried out later", Fault::Held, true, notKnown, doneText,
         coins - 4 * cost, 2, 2},
        {"held for ever, as much spent elsewhere",
         Fault::HeldForEver,
         true,
         notKnown,
         {},
         coins - 5 * cost,
         2,
         2}};
    // The HTTP fault hooks work on the path's last segment, for example "applyBillPayment.do".
    const QString end = path.section('/', -1);
    HttpServer& http = server->http();
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      // Another device buys a prize for as many coins.
      auto spendElsewhere = [&] {
        if (!c.spentElsewhere) return;
        ASSERT_TRUE(SandboxWallet::changeCoins(*server, "10001", -cost, "6", "兑换奖品：保温杯"));
      };
      const bool held = c.fault == Fault::Held || c.fault == Fault::HeldForEver;
      if (c.fault == Fault::Lost) http.loseAnswers(end, 1);
      // A dropped request never reaches the handler, so the spend elsewhere happens before the
      // tap.
      if (c.fault == Fault::Dropped) {
        http.dropNextRequest(end);
        spendElsewhere();
      }
      if (held) http.delayRequests(end);
      const int delayed = http.delayedRequests();
      ASSERT_TRUE(Touch::tap(pay));
      if (held) {
        // Waits until this tap's request is the one being held, then spends elsewhere while it is
        // held. It then runs the clock one second past the transfer timeout, which is in
        // milliseconds, so the app gives up.
        ASSERT_TRUE(waitFor([&] { return http.delayedRequests() == delayed + 1; }));
        spendElsewhere();
        advance(BaseAPI::sharedAPI().transferTimeout() / 1000.0 + 1);
      }
      ASSERT_TRUE(waitForAlert());
      EXPECT_EQ(alertMessage(), c.told);
      closeAlerts();
      // Only the Held case releases its request; HeldForEver keeps it held, so the handled count
      // stays at 2.
      if (c.fault == Fault::Held) http.handleDelayedRequests();
      if (held) {
        // The later reads, one after the other.
        int from = 0;
        // recheckAfter gives offsets counted from the same start, so the clock moves by each gap
        // in turn, and each read finishes before the next one starts.
        for (int at : LostAnswerCheck::recheckAfter()) {
          advance(at - from);
          from = at;
          ASSERT_TRUE(waitFor([] { return NetworkActivity::inFlight() == 0; }));
        }
        // After the reads, the Held case must have been told doneText and the HeldForEver case
        // nothing.
        EXPECT_EQ(alertMessage(), c.toldLater);
        closeAlerts();
      }
      EXPECT_EQ(account->value("allpoints").toLongLong(), c.coins);
      EXPECT_EQ(requestsTo(path), c.handled);
      EXPECT_EQ(userInfoChanged, c.posts);
    }
    // Over the five cases, two requests were dropped and one answer was lost.
    EXPECT_EQ(http.droppedRequests(), 2);
    EXPECT_EQ(http.lostAnswers(), 1);
  }
  // The decrypted value of an encrypted parameter of the last request to `path`.
  QString sent(const QString& path, const ApiEndpoint& endpoint, const QString& key) {
    // Gives an empty string if decryption fails, so a wrong key shows up as a mismatched value.
    return FLEncrypt::desDecrypt(lastForm(path).value(key).toString(), endpoint.keys().desKey)
        .value_or(QString());
  }
};

// Checks one bet: six two-digit reds in strictly rising order up to 33, then one two-digit blue
// from 1 to 16. Since the first red must be above 0, the reds start at 01.
void expectBet(const QStringList& bet) {
  ASSERT_EQ(bet.size(), 7);
  int last = 0;
  for (int i = 0; i < 6; ++i) {
    ASSERT_EQ(bet[i].size(), 2) << bet.join(',').toStdString();
    const int red = bet[i].toInt();
    EXPECT_GT(red, last) << bet.join(',').toStdString();
    EXPECT_LE(red, 33);
    last = red;
  }
  ASSERT_EQ(bet[6].size(), 2);
  EXPECT_GE(bet[6].toInt(), 1);
  EXPECT_LE(bet[6].toInt(), 16);
}

}  // namespace

TEST(LotteryCreatOptionsTest, SeededDrawsKeepTheRules) {
  QRandomGenerator seeded(19);
  LotteryCreatOptions options(&seeded);
  QSet<int> reds, blues;
  // 2000 seeded bets must all keep the rules, and together they must show all 33 reds and all 16
  // blues; two generators with the same seed must give the same bet.
  for (int i = 0; i < 2000; ++i) {
    const QStringList bet = options.creatLotteryNums();
    expectBet(bet);
    for (int r = 0; r < 6; ++r)
      reds.insert(bet[r].toInt());
    blues.insert(bet[6].toInt());
  }
  EXPECT_EQ(reds.size(), 33);  // every number can come up
  EXPECT_EQ(blues.size(), 16);
  QRandomGenerator a(7), b(7);
  EXPECT_EQ(LotteryCreatOptions(&a).creatLotteryNums(), LotteryCreatOptions(&b).creatLotteryNums());
}

TEST(LotteryCreatOptionsTest, BallTextOfTwoBets) {
  const QStringList bets{LotteryCreatOptions::ballText({"03", "07", "12", "19", "25", "31", "08"}),
                         LotteryCreatOptions::ballText({"01", "02", "03", "04", "05", "33", "16"})};
  // Each bet is six reds joined by commas with the blue after a colon, and the model wraps the
  // bets as a JSON array of strings.
  EXPECT_EQ(ExchangeCenterModel::ballText(bets),
            R"(["03,07,12,19,25,31:08","01,02,03,04,05,33:16"])");
  LotteryTableViewCell cell;
  cell.updateLottery({"03", "07", "12", "19", "25", "31", "08"});
  EXPECT_EQ(cell.lables().last()->text(), "08");
  // A bet without its blue clears every label, the reds included.
  cell.updateLottery({"03", "07", "12", "19", "25", "31"});
  for (Label* l : cell.lables())
    EXPECT_EQ(l->text(), "");
}

TEST_F(PhoneLotteryTest, PhoneCreditCostsTheFaceValueAtTheRate) {
  scriptPhoneRate("120");
  TelephoneRechargeViewController* screen = openPhone();
  ASSERT_TRUE(screen->payBtn()->isEnabled());
  // At a rate of 120, the default 30-yuan option needs 30 × 120 = 3600 coins; the second option's
  // 6000 is 50 yuan.
  EXPECT_EQ(screen->needPointsLabel()->text(), "3600摇币");
  EXPECT_EQ(screen->userPointsLabel()->text(), "1280摇币");
  tap(screen->switchBarView()->setupBtnArray()[1]);
  EXPECT_EQ(screen->needPointsLabel()->text(), "6000摇币");
  shoot("phone_credit");

  // Ten digits, eleven digits starting with 12, and an empty field are all refused in the app,
  // with no request sent.
  for (const char* bad : {"1380013800", "12800138000", ""}) {
    screen->telephoneTextFeild()->setText(bad);
    screen->payForTelephone();
    EXPECT_EQ(alertMessage(), "请输入正确的联系电话") << bad;
    EXPECT_EQ(FLAlertView::alertsOnScreen().last()->titleLabel()->text(), "提示");
    closeAlerts();
  }
  EXPECT_EQ(requestsTo(kBillPath), 0);

  // The sandbox prices phone credit at its own rate (100): 6000 is refused.
  screen->telephoneTextFeild()->setText("13900139000");
  screen->payForTelephone();
  ASSERT_TRUE(waitForAlert());
  // The screen sends its own 6000; the sandbox prices at 100, so it expects 5000 for 50 yuan and
  // refuses the amount.
  EXPECT_EQ(sent(kBillPath, ExchangeCenterAPI::endpoints().billPayment, "dealpoints"), "6000");
  EXPECT_EQ(alertMessage(), "充值金额有误");
  EXPECT_EQ(userInfoChanged, 0);
  closeAlerts();
}

TEST_F(PhoneLotteryTest, PhoneCreditPaidLeavesTheScreen) {
  SandboxUsers::of(*server).byAccountId("10001")->insert("allpoints", "9000");
  TelephoneRechargeViewController* screen = openPhone();
  tap(screen->switchBarView()->setupBtnArray()[1]);
  screen->telephoneTextFeild()->setText("13900139000");
  screen->payForTelephone();
  ASSERT_TRUE(waitForAlert());
  // At the sandbox's rate of 100, the second option costs 50 × 100 = 5000, which fits within the
  // 9000 coins.
  EXPECT_EQ(sent(kBillPath, ExchangeCenterAPI::endpoints().billPayment, "dealpoints"), "5000");
  EXPECT_EQ(alertMessage(), "话费充值申请已提交");
  EXPECT_EQ(userInfoChanged, 1);
  confirmAlert();
  advance(0.5);
  // Confirming the success alert pops the screen.
  EXPECT_NE(nav()->topViewController(), screen);
}

TEST_F(PhoneLotteryTest, NoRateKeepsPayingDisabled) {
  server->script(kPhoneRatePath, SandboxServer::failure("暂未开放"));
  auto* phone = show(new TelephoneRechargeViewController);
  // This first wait only makes sure the rate request was sent; the next wait is for the refusal to
  // be handled.
  waitFor([&] { return requestsTo(kPhoneRatePath) > 0; });
  // The refused reply arrived and was handled.
  ASSERT_TRUE(waitFor([] { return NetworkActivity::inFlight() == 0; }));
  EXPECT_FALSE(phone->payBtn()->isEnabled());
  // Without a rate, the cost is shown as dashes.
  EXPECT_EQ(phone->needPointsLabel()->text(), "--摇币");
}

TEST_F(PhoneLotteryTest, LotteryNeedsEnoughCoins) {
  LotteryTicketViewController* screen = openLottery("599");
  // Option 2 is three bets at 200 coins each, 600 in all, so 599 coins is one short and the screen
  // stays.
  tap(screen->switchBarView()->setupBtnArray()[2]);
  EXPECT_EQ(screen->needPointsLabel()->text(), "600摇币");
  shoot("lottery_count");
  screen->choseLotteryNum();
  advance(0.5);
  EXPECT_EQ(alertMessage(), LotteryTicketViewController::kShortageText);
  EXPECT_EQ(nav()->topViewController(), screen);
  closeAlerts();
}

TEST_F(PhoneLotteryTest, LotteryBetsRedrawAndPay) {
  QRandomGenerator seeded(42);
  // A seeded default generator makes the three bets repeatable; it points to this local object, so
  // it is reset to nullptr at the end.
  LotteryCreatOptions::setDefaultGenerator(&seeded);
  // 600 coins, exactly the cost of the three bets.
  LotteryTicketViewController* choice = openLottery("600");
  tap(choice->switchBarView()->setupBtnArray()[2]);
  choice->choseLotteryNum();
  advance(0.6);
  auto* bets = dynamic_cast<LotteryTicketPayViewController*>(nav()->topViewController());
  ASSERT_NE(bets, nullptr);
  EXPECT_EQ(bets->lotterysCount(), 3);
  EXPECT_EQ(bets->needPoints(), "600");
  EXPECT_EQ(bets->lotteryCountLabel()->text(), "已为你随机生成3注");
  for (const QStringList& bet : bets->lotteryList())
    expectBet(bet);
  shoot("lottery_bets");

  const QList<QStringList> before = bets->lotteryList();
  auto* row1 = dynamic_cast<LotteryTableViewCell*>(bets->lotteryTableView()->cellForRow({0, 1}));
  ASSERT_NE(row1, nullptr);
  // Redrawing row 1 changes only that bet, once the slide animation's time has passed.
  row1->resetBall();
  advance(LotteryTicketPayViewController::kSlideDuration);
  EXPECT_EQ(bets->lotteryList()[0], before[0]);
  EXPECT_NE(bets->lotteryList()[1], before[1]);
  EXPECT_EQ(bets->lotteryList()[2], before[2]);
  bets->refurbishAllLotterys();
  EXPECT_EQ(bets->lotteryList().size(), 3);

  bets->payForLotteryNum();
  ASSERT_TRUE(waitForAlert());
  const QVariantMap form = lastForm(kLotteryPath);
  EXPECT_EQ(sent(kLotteryPath, ExchangeCenterAPI::endpoints().saveCaipiao, "gameid"), "SSQ");
  // The plain ball field carries the bets in the model's joined form, while gameid is sent
  // encrypted.
  EXPECT_EQ(form.value("ball"), ExchangeCenterModel::ballText(bets->ballTexts()));
  EXPECT_EQ(alertMessage(), ExchangeCenterModel::saveCaipiaoSuccessText());
  EXPECT_TRUE(alertMessage().contains(ServerSettings::shared().lotterySite()));
  EXPECT_EQ(userInfoChanged, 1);
  confirmAlert();
  advance(0.5);
  // After confirming, only the first controller is left on the stack.
  EXPECT_EQ(nav()->viewControllers().size(), 1);
  LotteryCreatOptions::setDefaultGenerator(nullptr);
}

// Phone credit of 30 yuan (3,000 coins at the sandbox's rate of 100).
TEST_F(PhoneLotteryTest, PhoneCreditWithItsAnswerLostIsToldAsItsRowShows) {
  SandboxUsers::of(*server).byAccountId("10001")->insert("allpoints", "20000");
  // Both the sandbox's and the app's balance are set, so the screen and the server agree on 20000.
  UserInfoItem::sharedUser().setAllpoints("20000");
  TelephoneRechargeViewController* screen = openPhone();
  screen->telephoneTextFeild()->setText("13900139000");
  // The default 30-yuan option costs 3000 coins per payment, so the five cases end at 5000 coins.
  payThroughLostAnswers(screen->payBtn(), kBillPath, TelephoneRechargeViewController::kAppliedText,
                        "充值", 3000);
}

// One lottery bet (200 coins at the sandbox's rate).
TEST_F(PhoneLotteryTest, LotteryBetsWithTheirAnswerLostAreToldAsTheirRowShows) {
  SandboxUsers::of(*server).byAccountId("10001")->insert("allpoints", "9000");
  LotteryTicketViewController* choice = openLottery("9000");
  // The default option here is one bet of 200 coins, so the 9000 coins end at 8000 after the five
  // cases.
  ASSERT_TRUE(Touch::tap(choice->nextBtn()));
  ASSERT_TRUE(Settle::until(
      [&] { return dynamic_cast<LotteryTicketPayViewController*>(nav()->topViewController()); }));
  auto* bets = dynamic_cast<LotteryTicketPayViewController*>(nav()->topViewController());
  ASSERT_NE(bets, nullptr);
  payThroughLostAnswers(bets->nextBtn(), kLotteryPath,
                        ExchangeCenterModel::saveCaipiaoSuccessText(), "购买", 200);
}
