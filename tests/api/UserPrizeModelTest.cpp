/*
 * Tests the prize model against a prize sandbox: claim, sell, withdraw and delete actions, prize
 * orders, detail queries, ownership checks and tips sections, plus the field tables of the record
 * types. The fixture's run helper passes a block to one model call, waits for it, and drains the
 * main queue so that a second, late call would be counted; it then requires exactly one call.
 * unexchangedIds reads the unexchanged list back to show where prizes ended up. Rows share sandbox
 * state and run in order, so some depend on earlier ones: EX10008 is sold before it is withdrawn.
 */
#include <gtest/gtest.h>

#include "ModelOutcome.h"
#include "PrizeTestSupport.h"
#include "api/PrizeRecords.h"
#include "api/UserPrizeAPI.h"
#include "api/UserPrizeModel.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "platform/NotificationCenter.h"

namespace {

using Result = ModelOutcome;

class UserPrizeModelTest : public PrizeSandboxTest {
 protected:
  // Every test talks to the one shared model, so earlier calls in a test can affect later ones.
  UserPrizeModel& model = UserPrizeModel::shareModel();

  // Returns the outcome only after the count has settled. A block called twice fails the EXPECT_EQ
  // instead of going unnoticed.
  Result run(const std::function<void(ModelOutcome::Block)>& call) {
    Result r;
    call(r.block());
    EXPECT_TRUE(waitFor(r.calls));
    // Draining after the first call lets any block posted again reach the counter before it is
    // checked.
    MainQueue::main().drain();
    EXPECT_EQ(r.calls, 1);
    return r;
  }
  // Fetches the first page of unexchanged prizes (reset true) and collects the exchange ids in the
  // order they arrived.
  QStringList unexchangedIds() {
    QStringList ids;
    bool done = false;
    model.queryUnExchangePrize(true, "ids", [&](const auto& list, const QString&, bool) {
      for (const auto& item : list->template items<UserPrizeOtherItem>())
        ids.append(item.exchangeid());
      done = true;
    });
    EXPECT_TRUE(waitUntil([&] { return done; }));
    return ids;
  }
};

// Each action: what the block gets, whether the user-info notification goes
// out, and where the prize is afterwards.
TEST_F(UserPrizeModelTest, ActionsTable) {
  // Counts user-info-changed posts, so each row can check how many it caused.
  int changed = 0;
  QObject owner;
  NotificationCenter::defaultCenter().addObserver(&owner, kFLNotificationForUserInfoChanged,
                                                  [&](const auto&) { ++changed; });
  struct Case {
    const char* what;
    std::function<void(ModelOutcome::Block)> call;
    bool ok;
    // A prefix is enough because some messages end in generated text: the online claim's message
    // ends with a code that starts with "FL".
    QString msg;  // prefix
    int notifications;
  };
  // Rows run in this order on purpose. "twice" and "again" rows fail only because the row before
  // already changed that prize.
  const QList<Case> cases{
      {"claim by post",
       [&](auto b) {
         model.exchangeForExpressWithExchangeid("EX10001", "13800138000", "李小明", "深圳市南山区",
                                                b);
       },
       true, UserPrizeModel::kClaimAppliedText, 0},
      {"claim by post twice",
       [&](auto b) {
         model.exchangeForExpressWithExchangeid("EX10001", "13800138000", "李小明", "深圳", b);
       },
       false, "该奖品当前不能进行此操作", 0},
      {"claim at the shop",
       [&](auto b) { model.exchangeForSiteWithExchangeid("EX10002", "8888", b); }, true,
       UserPrizeModel::kClaimAppliedText, 0},
      {"claim as top-up",
       [&](auto b) { model.exchangeForTopUpWithExchangeid("EX10003", "QQ 10001", b); }, true,
       UserPrizeModel::kClaimAppliedText, 0},
      {"claim online", [&](auto b) { model.exchangeForOnlineWithExchangeid("EX10004", b); }, true,
       "领奖已成功申请,请在\"已兑换\"查看奖品状态以及兑奖码。您的兑换码为：\nFL", 0},
      {"claim as lottery",
       [&](auto b) {
         model.exchangeForLotteryWithExchangeid("EX10006", "01,02,03,04,05,06:07", b);
       },
       true, "兑奖成功，您的彩票号码为:\n01,02,03,04,05,06:07\n代购成功后请注意短信提醒，请登录",
       0},
      {"claim by transfer",
       [&](auto b) {
         model.exchangeForTransferWithExchangeid("EX10007", "李小明", "6222020000000000",
                                                 "工商银行", "科技园支行", b);
       },
       true, "您的兑奖申请已成功提交,2-7个工作日内到账,届时请注意查收!", 0},
      {"sell", [&](auto b) { model.sellPrizeWithExchangeid("EX10008", "300", b); }, true,
       "奖品已经上架出售，等待其他玩家购买吧", 0},
      {"sell without a price", [&](auto b) { model.sellPrizeWithExchangeid("EX10009", "", b); },
       false, "请输入正确的出售价格", 0},
      {"withdraw", [&](auto b) { model.cancelSellPrizeWithExchangeid("EX10008", b); }, true,
       "取消出售成功", 1},
      {"withdraw again", [&](auto b) { model.cancelSellPrizeWithExchangeid("EX10008", b); }, false,
       "该奖品当前不能进行此操作", 0},
      {"give up", [&](auto b) { model.deletePrizeWithExchangeid("EX10009", b); }, true,
       "您已成功删除该奖", 1},
      {"give up a missing prize", [&](auto b) { model.deletePrizeWithExchangeid("EX99999", b); },
       false, "奖品不存在", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = changed;
    const Result r = run(c.call);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_TRUE(r.msg.startsWith(c.msg)) << r.msg.toStdString();
    // Only withdrawing a sale and giving up a prize post the notification, one each; refusals post
    // none.
    EXPECT_EQ(changed - before, c.notifications);
  }
  const QStringList left = unexchangedIds();
  // Claimed prizes have left the list, EX10009 is gone after being given up, and EX10008 is back
  // after its sale was withdrawn.
  EXPECT_EQ(left, QStringList({"EX10005", "EX10008", "EX10010", "EX10011"}));

  // The requests keep "isreduce" plain and the ids encrypted.
  run([&](auto b) { model.createPrizeOrderWithPayid("PAY7001", "1", b); });
  // The last request received is the order just sent by run.
  const HttpRequest& order = server->received().last();
  EXPECT_EQ(order.params.value("isreduce"), "1");
  // The pay id is sent encrypted, so the plain value never appears in the form.
  EXPECT_NE(order.params.value("payid"), "PAY7001");
}

// Orders pass the sandbox's data map to the block. tradepayid is the trade handed to the payment
// step.
TEST_F(UserPrizeModelTest, OrdersHandOverTheirData) {
  // The balance (56.50) does not cover 59.00: an order for the pay plugin.
  const Result unpaid = run([&](auto b) { model.createPrizeOrderWithPayid("PAY7001", "1", b); });
  ASSERT_TRUE(unpaid.ok);
  EXPECT_TRUE(unpaid.data.toMap().value("tradepayid").toString().startsWith("T"));
  // Buying a held prize with money pays its unpaid order: again a trade for
  // the pay plugin, in place of the first. One with nothing to pay is refused.
  const Result order =
      run([&](auto b) { model.moneyBuyPrizeWithExchangeid("EX10011", "1", "", "", "", b); });
  ASSERT_TRUE(order.ok);
  EXPECT_TRUE(order.data.toMap().value("tradepayid").toString().startsWith("T"));
  // Buying the held prize makes a new trade instead of reusing the first order's.
  EXPECT_NE(order.data.toMap().value("tradepayid"), unpaid.data.toMap().value("tradepayid"));
  const Result held =
      run([&](auto b) { model.moneyBuyPrizeWithExchangeid("EX10004", "1", "", "", "", b); });
  // EX10004 has nothing left to pay, so the money purchase is refused with the server's message.
  EXPECT_FALSE(held.ok);
  EXPECT_EQ(held.msg, "该奖品已支付");
  const Result missing = run([&](auto b) { model.createPrizeOrderWithPayid("NOPE", "0", b); });
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.msg, "订单不存在或已支付");
}

// Each detail endpoint returns a PrizeDetailItem with image paths under the sandbox base URL. Bad
// cipher text, missing prizes and HTTP failures all come back as refusals.
TEST_F(UserPrizeModelTest, DetailsTable) {
  const Result detail = run([&](auto b) { model.queryPrizeDetail2WithExchangeid("EX10002", b); });
  ASSERT_TRUE(detail.ok);
  const auto& item = detail.as<PrizeDetailItem>();
  EXPECT_EQ(item.exchangeid(), "EX10002");
  EXPECT_TRUE(item.imgpath().startsWith(server->baseURL()));
  // The note is the prize's own text, then a newline and the fixed rights sentence.
  EXPECT_EQ(item.note(), "奖品以实物为准\n" + PrizeDetailItem::kRightsSentence);
  // The detail and type queries send the app version as "version".
  EXPECT_EQ(server->received().last().params.value("version"), FLClient::getAppVersion());

  const Result unpaid = run([&](auto b) { model.prizeNotPayDetailWithPayid("PAY7001", b); });
  ASSERT_TRUE(unpaid.ok);
  EXPECT_TRUE(unpaid.as<PrizeDetailItem>().imgpath().startsWith(server->baseURL()));
  EXPECT_EQ(unpaid.as<PrizeDetailItem>().discount(), "3");

  const Result type = run([&](auto b) { model.queryPrizeTypeWithExchangeid("EX10006", "0.1", b); });
  ASSERT_TRUE(type.ok);
  EXPECT_EQ(type.as<PrizeDetailItem>().prizetype(), "8");
  EXPECT_EQ(type.as<PrizeDetailItem>().exchangetype(), "6");
  EXPECT_EQ(server->received().last().params.value("version"), FLClient::getAppVersion());
  // A success whose data does not decrypt still fails, and leaves no data.
  server->script("/wlp/mouserprize_618/queryPrizeType.do",
                 SandboxServer::success("not-a-cipher-text"));
  const Result badType = run([&](auto b) { model.queryPrizeTypeWithExchangeid("EX10006", "", b); });
  EXPECT_FALSE(badType.ok);
  EXPECT_FALSE(badType.hasData());
  // Clearing lets the following rows get the sandbox's normal answers again.
  server->clearScripts();

  const Result have = run([&](auto b) { model.queryAccountUnExchangePrizeWithPrizeid("P201", b); });
  ASSERT_TRUE(have.ok);
  EXPECT_EQ(have.msg, "数据获取成功");
  EXPECT_TRUE(have.as<bool>());

  const Result ofAd = run([&](auto b) { model.queryUnExchangePrizeByUserWithAdvid("1002", b); });
  ASSERT_TRUE(ofAd.ok);
  // Prize ids come back in reply order with duplicates kept, so P201 appears twice.
  EXPECT_EQ(ofAd.as<QStringList>(), (QStringList{"P201", "P204", "P201"}));

  const Result missing = run([&](auto b) { model.queryPrizeDetail2WithExchangeid("EX0", b); });
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.msg, "奖品不存在");

  // A 502 with an empty body gives the network-error text and no data.
  server->script("/wlp/mouserprize_618/queryPrizeDetail2.do", HttpResponse{502, "text/plain", ""});
  const Result down = run([&](auto b) { model.queryPrizeDetail2WithExchangeid("EX10002", b); });
  EXPECT_FALSE(down.ok);
  EXPECT_FALSE(down.hasData());
  EXPECT_EQ(down.msg, "网络错误,请检查网络设置!");
}

// What the ownership checks make of the reply's "data".
TEST_F(UserPrizeModelTest, OwnershipRepliesBecomeValues) {
  // The same scripted success comes back with different "data". Only ishave 1 or "1" counts as
  // holding; every other shape is still ok, but false.
  struct HoldCase {
    const char* what;
    QVariant data;
    bool holds;
  };
  for (const HoldCase& c : QList<HoldCase>{{"ishave 1", QVariantMap{{"ishave", 1}}, true},
                                           {"ishave \"1\"", QVariantMap{{"ishave", "1"}}, true},
                                           {"ishave 0", QVariantMap{{"ishave", "0"}}, false},
                                           {"ishave 2", QVariantMap{{"ishave", 2}}, false},
                                           {"no ishave", QVariantMap(), false},
                                           {"data not an object", "1", false}}) {
    SCOPED_TRACE(c.what);
    server->script("/wlp/mouserprize_618/queryAccountUnExchangePrize.do",
                   SandboxServer::success(c.data));
    const Result r = run([&](auto b) { model.queryAccountUnExchangePrizeWithPrizeid("P1", b); });
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.as<bool>(), c.holds);
  }
  // A status-1 refusal is not ok and still yields false instead of an empty value.
  server->script("/wlp/mouserprize_618/queryAccountUnExchangePrize.do",
                 SandboxServer::json(QVariantMap{{"status", "1"}, {"msg", "失败"}}));
  const Result refused =
      run([&](auto b) { model.queryAccountUnExchangePrizeWithPrizeid("P1", b); });
  EXPECT_FALSE(refused.ok);
  EXPECT_FALSE(refused.as<bool>());

  // Entries that are not objects are skipped; order is kept.
  server->script("/wlp/mouserprize_618/queryUnExchangePrizeByUser.do",
                 SandboxServer::success(QVariantList{QVariantMap{{"prizeid", "P2"}}, "junk",
                                                     QVariantMap{{"prizeid", 7}}}));
  const Result ofAd = run([&](auto b) { model.queryUnExchangePrizeByUserWithAdvid("1", b); });
  ASSERT_TRUE(ofAd.ok);
  // Entries that are not maps are dropped, and a numeric prizeid becomes the text "7".
  EXPECT_EQ(ofAd.as<QStringList>(), (QStringList{"P2", "7"}));
  server->script("/wlp/mouserprize_618/queryUnExchangePrizeByUser.do",
                 SandboxServer::success("none"));
  // Data that is not a list gives an empty id list.
  EXPECT_TRUE(run([&](auto b) { model.queryUnExchangePrizeByUserWithAdvid("1", b); })
                  .as<QStringList>()
                  .isEmpty());
  server->clearScripts();
}

// Tips arrive as sections built from the hint endpoint's data list. initWith turns one entry's
// head and contents into a section.
TEST_F(UserPrizeModelTest, TipsComeAsSectionsFromTheHintEndpoint) {
  int tipsCalls = 0;
  QList<QueryPrizesTipsModel> sections;
  bool ok = false;
  model.getQueryPrizesTips([&](const QList<QueryPrizesTipsModel>& s, const QString&, bool o) {
    sections = s;
    ok = o;
    ++tipsCalls;
  });
  // The block is called only after the call returns, asynchronously, even when the reply is
  // already available.
  EXPECT_EQ(tipsCalls, 0);  // never before the call returns
  ASSERT_TRUE(waitFor(tipsCalls));
  EXPECT_EQ(tipsCalls, 1);
  ASSERT_TRUE(ok);
  ASSERT_EQ(sections.size(), 1);
  EXPECT_EQ(sections[0].tipHead(), "最新中奖");
  EXPECT_EQ(sections[0].tipsContent().size(), 2);
  // An empty block is accepted, and the test checks that nothing fails when the reply arrives
  // without a callback.
  model.getQueryPrizesTips({});

  // The tips endpoint itself answers through the API.
  int calls = 0;
  std::optional<QVariantMap> reply;
  UserPrizeAPI::shareAPI().getQueryPrizesTips(
      UserInfoItem::sharedUser().accountId(), "1", UserInfoItem::sharedUser().sign(),
      [&](const std::optional<QVariantMap>& j, const QString&, bool) {
        reply = j;
        ++calls;
      });
  ASSERT_TRUE(waitFor(calls));
  ASSERT_TRUE(reply);
  QueryPrizesTipsModel section;
  const QVariantMap first = reply->value("data").toList().first().toMap();
  // Builds a section from the first data entry the same way the model does, using tipHead and
  // contents.
  section.initWith(first.value("tipHead").toString(), first.value("contents").toList());
  EXPECT_EQ(section.tipHead(), "最新中奖");
  EXPECT_EQ(section.tipsContent().size(), 2);
  QueryPrizesTipsModel empty;
  // Empty contents give a section with no tips.
  empty.initWith("空", {});
  EXPECT_TRUE(empty.tipsContent().isEmpty());
}

TEST(PrizeRecords, DetailNoteAndIdentityMaps) {
  // With only a name, the note equals that name.
  EXPECT_EQ(PrizeDetailItem::initWithDataDic(QVariantMap{{"name", "蓝牙耳机"}}).note(), "蓝牙耳机");
  // 34 fields here, which includes the two belonging to the unpaid order.
  EXPECT_EQ(PrizeDetailItem::fields().size(), 34);  // with the unpaid order's two
  EXPECT_EQ(UserPrizeOtherItem::fields().size(), 21);
  // The number 300 is read as the text "300". A null userphone leaves that field unset instead of
  // empty.
  const auto offer = AccountItem::initWithDataDic(QVariantMap{
      {"accountId", "10002"}, {"dealpoints", 300}, {"userphone", QVariant::fromValue(nullptr)}});
  EXPECT_EQ(offer.accountId(), "10002");
  EXPECT_EQ(offer.dealpoints(), "300");
  EXPECT_FALSE(offer.isSet("userphone"));
}

}  // namespace
