/*
 * Exercises the user-operation model against a wallet sandbox: paging through the coin history,
 * the money-detail lists kept per key, the charge list and charge orders, and calls made with no
 * block. Each test calls the shared model and waits on a counter that its block increments. It
 * then reads the form the sandbox received (lastForm, requestsTo) and the shared containers that
 * the reply filled. Before each test the fixture resets the shared coin container, so months and
 * the page counter start empty.
 */
#include <gtest/gtest.h>

#include "WalletTestSupport.h"
#include "api/UserOperationModel.h"

namespace {

class UserOperationModelTest : public WalletSandboxTest {
 protected:
  // Resets after the base setup because CoinDetailModel is shared: without this, months and the
  // current page from an earlier test would still be there when the next test's first page
  // arrives.
  void SetUp() override {
    WalletSandboxTest::SetUp();
    CoinDetailModel::resetShareModel();
  }
  const QString kCoinPath = QStringLiteral("/wlp/moabout_618/pointDateilByMonth.do");
  const QString kBonusPath = QStringLiteral("/wlp/moabout_618/bonusByMonth.do");
};

TEST_F(UserOperationModelTest, CoinDetailPagesThroughEveryMonthAndStops) {
  QStringList pagesAsked;
  int calls = 0;
  bool lastOk = false;
  QString lastMsg;
  // Each reply bumps calls and keeps the last message and status; passing reset true asks for the
  // first page again.
  auto next = [&](bool reset) {
    UserOperationModel::sharedModel().getCoinDetail(
        reset, [&](CoinDetailModel&, const QString& m, bool ok) {
          lastOk = ok;
          lastMsg = m;
          ++calls;
        });
  };
  // The sample history has 3 pages; the page past the end answers no months.
  for (int i = 0; i < 4; ++i) {
    next(i == 0);
    ASSERT_TRUE(waitFor(calls, i + 1));
    EXPECT_TRUE(lastOk) << i;
    pagesAsked << lastForm(kCoinPath).value("currpage").toString();
  }
  EXPECT_EQ(pagesAsked, (QStringList{"0", "1", "2", "3"}));

  const CoinDetailModel& model = CoinDetailModel::shareModel();
  EXPECT_EQ(model.totalPoints(), "1280");
  EXPECT_EQ(model.nickName(), "摇一摇达人");
  QStringList groups;
  // Formats each month group as year/month:total:count, so "2014/9:+680:3" is September 2014 with
  // three items.
  for (const CoinDetailItemMonth& m : model.details())
    groups << QStringLiteral("%1/%2:%3:%4")
                  .arg(m.year, m.month, m.totalPoints)
                  .arg(m.detailItems.size());
  EXPECT_EQ(groups,
            (QStringList{"2014/12:+260:4", "2014/11:+120:4", "2014/10:+220:4", "2014/9:+680:3"}));

  // Past the last page: answered at once, nothing sent.
  const int sent = requestsTo(kCoinPath);
  // The empty page told the model there is nothing more, so this reply arrives before the call
  // returns: calls is already 5 with no wait, and the request count does not change.
  next(false);
  EXPECT_EQ(calls, 5);
  EXPECT_FALSE(lastOk);
  EXPECT_EQ(lastMsg, UserOperationModel::kNoMoreCoinText);
  EXPECT_EQ(requestsTo(kCoinPath), sent);

  // A reset starts at page 0 again and replaces the months.
  next(true);
  ASSERT_TRUE(waitFor(calls, 6));
  EXPECT_EQ(lastForm(kCoinPath).value("currpage"), "0");
  // Page 0 alone gives 2 groups, not the 4 gathered before, which shows the reset replaced the
  // months instead of adding to them.
  EXPECT_EQ(CoinDetailModel::shareModel().details().size(), 2);
}

// A refused page still hands the block the shared container, but keeps the months and the page
// counter from the last good page.
TEST_F(UserOperationModelTest, CoinDetailFailureLeavesTheContainerAsItWas) {
  int calls = 0;
  UserOperationModel::sharedModel().getCoinDetail(
      true, [&](CoinDetailModel&, const QString&, bool) { ++calls; });
  ASSERT_TRUE(waitFor(calls));
  const int groups = int(CoinDetailModel::shareModel().details().size());
  // After this the sandbox refuses the session, so the second request fails with the
  // signed-elsewhere text.
  signInElsewhere();
  QString msg;
  bool ok = true;
  UserOperationModel::sharedModel().getCoinDetail(
      false, [&](CoinDetailModel& m, const QString& t, bool k) {
        EXPECT_EQ(&m, &CoinDetailModel::shareModel());
        msg = t;
        ok = k;
        ++calls;
      });
  ASSERT_TRUE(waitFor(calls, 2));
  EXPECT_FALSE(ok);
  EXPECT_EQ(msg, kSandboxSignedElsewhereText);
  EXPECT_EQ(CoinDetailModel::shareModel().details().size(), groups);
  // The counter is still page 0: the failed page 1 was not counted, so the next request asks for
  // it again.
  EXPECT_EQ(CoinDetailModel::shareModel().currentPage(), 0);
}

// Money lists are kept per key in the local cache, each with its own page counter. Months from
// successive pages are merged into one model.
TEST_F(UserOperationModelTest, MoneyDetailListsPageIndependentlyAndMergeMonths) {
  int calls = 0;
  std::shared_ptr<UserRmbDetailModel> last;
  bool ok = false;
  QString msg;
  auto next = [&](bool reset, const QString& key) {
    UserOperationModel::sharedModel().getUserRmbDetail(
        reset, key, [&](const std::shared_ptr<UserRmbDetailModel>& m, const QString& t, bool k) {
          last = m;
          msg = t;
          ok = k;
          ++calls;
        });
  };
  next(false, "kRewardViewControllerIdentify");
  ASSERT_TRUE(waitFor(calls, 1));
  next(false, "kRewardViewControllerIdentify");
  ASSERT_TRUE(waitFor(calls, 2));
  // A different key starts at page 0 even though the reward list has already loaded two pages.
  next(false, "otherList");
  ASSERT_TRUE(waitFor(calls, 3));
  EXPECT_TRUE(ok);
  EXPECT_EQ(lastForm(kBonusPath).value("currpage"), "0");  // the other list starts on its own

  auto reward = std::dynamic_pointer_cast<UserRmbDetailModel>(
      FLLocalCache::notCreateGetDataWithKey("kRewardViewControllerIdentify"));
  ASSERT_TRUE(reward);
  // Two pages loaded means currpage 1; the three months come from both replies together.
  EXPECT_EQ(reward->currpage(), 1);
  EXPECT_EQ(reward->totalbonus(), "56.50");
  ASSERT_EQ(reward->data().size(), 3);
  EXPECT_EQ(reward->data()[1].month(), "11");
  EXPECT_EQ(reward->data()[1].subpoints(), "+10.00");
  EXPECT_EQ(reward->data()[1].pointArr().size(), 3);
  EXPECT_EQ(reward->data()[1].pointArr()[1].itemIcon(), "jj_0003_chejp");

  next(false, "kRewardViewControllerIdentify");  // page 2: past the sample's end
  ASSERT_TRUE(waitFor(calls, 4));
  EXPECT_TRUE(ok);
  const int sent = requestsTo(kBonusPath);
  // The page-2 reply marked the end, so this call is answered synchronously. The block gets the
  // same cached model and no request is sent.
  next(false, "kRewardViewControllerIdentify");
  EXPECT_EQ(calls, 5);  // answered before the call returned
  EXPECT_FALSE(ok);
  EXPECT_EQ(msg, UserOperationModel::kNoMoreMoneyText);
  EXPECT_EQ(last, reward);
  EXPECT_EQ(requestsTo(kBonusPath), sent);

  signInElsewhere();
  next(true, "kRewardViewControllerIdentify");
  ASSERT_TRUE(waitFor(calls, 6));
  EXPECT_FALSE(ok);
  EXPECT_EQ(msg, kSandboxSignedElsewhereText);
  // The reset cleared the page counter to -1 before the request, and the refusal does not restore
  // it, though the months stay.
  EXPECT_EQ(reward->currpage(), -1);    // the reset's clean stays
  EXPECT_EQ(reward->data().size(), 3);  // months still readable
}

// The charge list passes its options and the rate. A charge order either settles from the bonus
// balance or returns a trade id. Unknown amounts and scripted failures come back as refusals.
TEST_F(UserOperationModelTest, ChargeListAndChargeOrder) {
  int calls = 0;
  std::optional<QList<CoinChargeItem>> items;
  QString rate;
  bool ok = false;
  UserOperationModel::sharedModel().getCoinChargeList(
      [&](const std::optional<QList<CoinChargeItem>>& i, const QString& r, bool k) {
        items = i;
        rate = r;
        ok = k;
        ++calls;
      });
  ASSERT_TRUE(waitFor(calls));
  ASSERT_TRUE(ok);
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 4);
  EXPECT_EQ(items->at(1).chargePoints(), 3000);
  EXPECT_EQ(items->at(1).disPoints(), 100);  // on top of the 3,000 bought
  EXPECT_EQ(items->at(1).prize(), "30");
  EXPECT_EQ(rate, "100");

  // Paid from the bonus balance: the order is settled and the coins arrive.
  ModelOutcome order;
  UserOperationModel::sharedModel().createCoinChargeOrider(3000, "1", order.block());
  ASSERT_TRUE(waitFor(order.calls));
  ASSERT_TRUE(order.ok);
  EXPECT_TRUE(order.as<TradeOrderItem>().paidFromBalance());
  // The sandbox account shows the bought coins plus the bonus, and the balance reduced by the
  // price.
  EXPECT_EQ(account().value("allpoints"), "4380");
  EXPECT_EQ(account().value("totalbonus"), "26.50");
  const QVariantMap form = lastForm("/wlp/mousercenter_618/createRechangePointsOrder.do");
  EXPECT_EQ(form.value("isreduce"), "1");   // plain
  EXPECT_NE(form.value("points"), "3000");  // encrypted
  EXPECT_TRUE(form.contains("token"));

  // Not from the balance: a trade id for the payment step.
  ModelOutcome unpaid;
  UserOperationModel::sharedModel().createCoinChargeOrider(1000, "0", unpaid.block());
  ASSERT_TRUE(waitFor(unpaid.calls));
  EXPECT_TRUE(unpaid.ok);
  EXPECT_FALSE(unpaid.as<TradeOrderItem>().paidFromBalance());
  EXPECT_FALSE(unpaid.as<TradeOrderItem>().trade().isEmpty());

  ModelOutcome refused;
  // 7 is not one of the listed charge options, so the sandbox refuses it and the outcome carries
  // no data.
  UserOperationModel::sharedModel().createCoinChargeOrider(7, "0", refused.block());
  ASSERT_TRUE(waitFor(refused.calls));
  EXPECT_FALSE(refused.ok);
  EXPECT_FALSE(refused.hasData());
  EXPECT_EQ(refused.msg, "充值选项不存在");

  // On failure the list is an empty optional and the server's message arrives in the rate
  // argument.
  server().script("/wlp/mousercenter_618/rechangePointsList.do",
                  SandboxServer::failure("系统繁忙"));
  UserOperationModel::sharedModel().getCoinChargeList(
      [&](const std::optional<QList<CoinChargeItem>>& i, const QString& r, bool k) {
        items = i;
        rate = r;
        ok = k;
        ++calls;
      });
  ASSERT_TRUE(waitFor(calls, 2));
  EXPECT_FALSE(ok);
  EXPECT_FALSE(items);
  EXPECT_EQ(rate, "系统繁忙");
}

// With null blocks the requests are still sent and their replies are still applied; there is just
// no callback. settle waits until the last request, the order, has been handled.
TEST_F(UserOperationModelTest, EmptyBlocksAreNeverCalled) {
  UserOperationModel::sharedModel().getCoinDetail(true, nullptr);
  UserOperationModel::sharedModel().getUserRmbDetail(true, "k", nullptr);
  UserOperationModel::sharedModel().getCoinChargeList(nullptr);
  UserOperationModel::sharedModel().createCoinChargeOrider(1000, "0", nullptr);
  settle("/wlp/mousercenter_618/createRechangePointsOrder.do");
  EXPECT_EQ(requestsTo(kCoinPath), 1);
  // The reply still fills the model, without a block to tell.
  EXPECT_TRUE(sandboxWaitUntil([] { return CoinDetailModel::shareModel().isInit(); }));
}

}  // namespace
