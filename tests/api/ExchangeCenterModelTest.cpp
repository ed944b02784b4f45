/*
 * Tests ExchangeCenterModel against the wallet sandbox: the open switches, the exchange rates, the
 * banner and prize lists, and the exchanges of coins for phone credit and lottery bets. The
 * fixture's run helper starts a model call with a fresh outcome's block and waits for its callback
 * count, so each check reads a finished outcome. Some tests change the sandbox account or script
 * replies. Later steps in the same test read the state that earlier steps left, such as the coin
 * total after each exchange.
 */
#include <gtest/gtest.h>

#include "WalletTestSupport.h"
#include "api/ExchangeCenterAPI.h"
#include "api/ExchangeCenterModel.h"

namespace {

class ExchangeCenterModelTest : public WalletSandboxTest {
 protected:
  // Returns the outcome by value after waiting. A call that never answers fails the expectation,
  // but the empty outcome is still returned to the caller.
  ModelOutcome run(const std::function<void(ModelOutcome::Block)>& call) {
    ModelOutcome out;
    call(out.block());
    EXPECT_TRUE(waitFor(out.calls));
    return out;
  }
  ExchangeCenterModel& model() { return ExchangeCenterModel::sharedModel(); }
};

TEST_F(ExchangeCenterModelTest, SwitchesRatesAndListsSucceed) {
  EXPECT_TRUE(run([this](auto b) { model().queryCaiOpen(b); }).ok);
  EXPECT_TRUE(run([this](auto b) { model().queryPhoneOpen(b); }).ok);
  // Each rate comes back as text: 200 for the lottery and 100 for phone credit.
  const struct {
    const char* name;
    std::function<void(ModelOutcome::Block)> call;
    const char* rate;
  } rates[] = {
      {"lottery rate", [this](auto b) { model().getCaiRate(b); }, "200"},
      {"phone rate", [this](auto b) { model().getPhoneRate(b); }, "100"},
  };
  for (const auto& c : rates) {
    const ModelOutcome out = run(c.call);
    EXPECT_TRUE(out.ok) << c.name;
    EXPECT_EQ(out.as<QString>(), c.rate) << c.name;
  }

  const ModelOutcome banners = run([this](auto b) { model().queryRandomBanner(b); });
  ASSERT_TRUE(banners.ok);
  const auto& bannerList = banners.as<QList<RandomBannerItem>>();
  ASSERT_EQ(bannerList.size(), 4);
  const RandomBannerItem& banner = bannerList.first();
  EXPECT_EQ(banner.shopid(), "501");
  // endsWith keeps the check independent of the base URL in front of the image path.
  EXPECT_TRUE(banner.imgpath().endsWith("/images/exchange_banner_1.svg"));

  const ModelOutcome page = run([this](auto b) { model().queryExPrizeNew("1", "", "", b); });
  ASSERT_TRUE(page.ok);
  const auto& prizes = page.as<ExchangePrizePage>();
  EXPECT_EQ(prizes.totalpages, 3);
  ASSERT_EQ(prizes.prizes.size(), 10);
  EXPECT_EQ(prizes.prizes.first().prizeid(), "7011");
  // An empty name and an empty type are left out of the form entirely rather than sent empty,
  // while the page goes out as given.
  const QVariantMap exForm = lastForm("/wlp/modeal_618/queryExPrize_new.do");
  EXPECT_FALSE(exForm.contains("prizename"));
  EXPECT_FALSE(exForm.contains("extype"));
  EXPECT_EQ(exForm.value("pages"), "1");

  // A search on one character with type 3 finds a single prize, and this time the name is in the
  // form.
  const ModelOutcome found = run([this](auto b) { model().queryExPrizeNew("0", "杯", "3", b); });
  ASSERT_EQ(found.as<ExchangePrizePage>().prizes.size(), 1);
  EXPECT_EQ(lastForm("/wlp/modeal_618/queryExPrize_new.do").value("prizename"), "杯");

  // A null page goes out as "0", and the null name and choose type are left out of the form.
  const ModelOutcome offers =
      run([this](auto b) { model().queryPrizeList(QString(), "1", QString(), QString(), b); });
  ASSERT_TRUE(offers.ok);
  ASSERT_FALSE(offers.as<ExchangePrizePage>().prizes.isEmpty());
  const ExchangePrizeItem& offer = offers.as<ExchangePrizePage>().prizes.first();
  EXPECT_EQ(offer.exchangeid(), "9101");
  EXPECT_EQ(offer.prizeid(), "7005");
  const QVariantMap listForm = lastForm("/wlp/modeal_618/queryPrizeList.do");
  EXPECT_EQ(listForm.value("pages"), "0");
  EXPECT_FALSE(listForm.contains("prizename"));
  EXPECT_FALSE(listForm.contains("chooseType"));

  const ModelOutcome wall = run([this](auto b) { model().queryIosPointsWall(b); });
  EXPECT_TRUE(wall.ok);
  // The points-wall switch arrives as a bool, true in the sandbox.
  EXPECT_TRUE(wall.as<bool>());
}

TEST_F(ExchangeCenterModelTest, CoinsGoDownAfterAnExchange) {
  // The sandbox takes phone credit only as a face value at its rate (100).
  account().insert("allpoints", "3500");
  // The account starts at 3500 coins. The bill spends 3000, leaving 500, and one lottery bet at
  // rate 200 then leaves 300.
  const ModelOutcome bill =
      run([this](auto b) { model().applyBillPayment("3000", "13800138000", b); });
  EXPECT_TRUE(bill.ok);
  EXPECT_EQ(account().value("allpoints"), "500");

  const ModelOutcome lottery =
      run([this](auto b) { model().saveCaipiao("SSQ", {"01,02,03,04,05,06:07"}, b); });
  EXPECT_TRUE(lottery.ok);
  EXPECT_EQ(lottery.msg, ExchangeCenterModel::saveCaipiaoSuccessText());
  EXPECT_EQ(account().value("allpoints"), "300");
  // The bet list goes out as the JSON-array text that ballText builds, in the ball field.
  EXPECT_EQ(lastForm("/wlp/molive_618/saveCaipiao.do").value("ball"), "[\"01,02,03,04,05,06:07\"]");

  // With 300 coins left, a second bill of 3000 is refused and the total stays at 300.
  const ModelOutcome tooMuch =
      run([this](auto b) { model().applyBillPayment("3000", "13800138000", b); });
  EXPECT_FALSE(tooMuch.ok);
  EXPECT_EQ(tooMuch.msg, "摇币不足");
  EXPECT_EQ(account().value("allpoints"), "300");
  // Coins that are no face value at the rate, and bets out of the rules.
  const ModelOutcome odd =
      run([this](auto b) { model().applyBillPayment("300", "13800138000", b); });
  EXPECT_EQ(odd.msg, "充值金额有误");
  // Repeating 01 among the numbers breaks the bet rules. Neither refusal changes the 300 coins.
  const ModelOutcome badBet =
      run([this](auto b) { model().saveCaipiao("SSQ", {"01,01,03,04,05,06:07"}, b); });
  EXPECT_EQ(badBet.msg, "号码有误");
  EXPECT_EQ(account().value("allpoints"), "300");

  // ballText quotes each number and wraps them in brackets, so two numbers give 11 characters. An
  // empty list gives an empty string, not "[]".
  EXPECT_EQ(ExchangeCenterModel::ballText({"01", "02"}), "[\"01\",\"02\"]");
  EXPECT_EQ(ExchangeCenterModel::ballText({"01", "02"}).size(), 11);
  EXPECT_EQ(ExchangeCenterModel::ballText({}), "");
}

TEST_F(ExchangeCenterModelTest, FailuresOfEveryKind) {
  // The switch reply is encrypted with the endpoint's own DES key so the model can read it. Only
  // the switch value and hint differ from the sandbox's reply.
  const QString des = ExchangeCenterAPI::endpoints().caiOpen.keys().desKey;
  const auto off =
      SandboxServer::successEncrypted(QVariantMap{{"caiopen", "OFF"}}, {des, "unused"});
  server().script("/wlp/molive_618/queryCaiOpen.do", off);
  const ModelOutcome closed = run([this](auto b) { model().queryCaiOpen(b); });
  // A closed switch fails and passes the reply's hint as its message.
  EXPECT_FALSE(closed.ok);
  EXPECT_EQ(closed.msg, "");  // no "hint"
  const auto hinted = SandboxServer::successEncrypted(
      QVariantMap{{"caiopen", "OFF"}, {"hint", "彩票暂停兑换"}}, {des, "unused"});
  server().script("/wlp/molive_618/queryCaiOpen.do", hinted);
  EXPECT_EQ(run([this](auto b) { model().queryCaiOpen(b); }).msg, "彩票暂停兑换");

  // A data field that is not a cipher fails with the data-failure text and leaves the rate empty.
  server().script("/wlp/molive_618/getPhoneRate.do", SandboxServer::success("not-a-cipher"));
  const ModelOutcome unreadable = run([this](auto b) { model().getPhoneRate(b); });
  EXPECT_FALSE(unreadable.ok);
  EXPECT_TRUE(unreadable.as<QString>().isEmpty());
  EXPECT_EQ(unreadable.msg, "数据获取失败");

  // The scripts are cleared before signing in elsewhere, so each call below meets the sandbox's
  // own sign check.
  server().clearScripts();
  signInElsewhere();
  const struct {
    const char* name;
    std::function<void(ModelOutcome::Block)> call;
  } signedOut[] = {
      {"switch", [this](auto b) { model().queryPhoneOpen(b); }},
      {"rate", [this](auto b) { model().getCaiRate(b); }},
      {"lottery", [this](auto b) { model().saveCaipiao("SSQ", {"01"}, b); }},
      {"bill", [this](auto b) { model().applyBillPayment("1", "13800138000", b); }},
      {"banners", [this](auto b) { model().queryRandomBanner(b); }},
      {"exchange list", [this](auto b) { model().queryExPrizeNew("0", "", "", b); }},
      {"prize list", [this](auto b) { model().queryPrizeList("0", "0", {}, {}, b); }},
  };
  // Every signed-out call must fail with the sandbox's text and hand no data to the block.
  for (const auto& c : signedOut) {
    const ModelOutcome out = run(c.call);
    EXPECT_FALSE(out.ok) << c.name;
    EXPECT_EQ(out.msg, kSandboxSignedElsewhereText) << c.name;
    EXPECT_FALSE(out.hasData()) << c.name;
  }
  // Open to everyone: the token covers the empty sign, so a stale sign still works.
  EXPECT_TRUE(run([this](auto b) { model().queryIosPointsWall(b); }).ok);
}

TEST_F(ExchangeCenterModelTest, EmptyBlocksAreNeverCalled) {
  // Null blocks are passed: the requests still go out, and nothing is called back.
  model().queryCaiOpen(nullptr);
  model().getPhoneRate(nullptr);
  model().queryRandomBanner(nullptr);
  model().queryPrizeList("0", "0", {}, {}, nullptr);
  // Waiting on the last path gives the earlier requests time to arrive before they are counted.
  settle("/wlp/modeal_618/queryPrizeList.do");
  EXPECT_EQ(requestsTo("/wlp/molive_618/queryCaiOpen.do"), 1);
}

}  // namespace
