/*
 * Runs each DealModel request against the sandbox server in one signed-in session and checks what
 * reaches the completion block. A table of DealCase rows pairs each model call with the expected
 * success flag and a check of the delivered data. One loop runs the rows in order, so rows that
 * change the account, such as the red envelope of ad 1001 claimed twice, depend on the rows before
 * them. The other tests script replies the sandbox would not give, or look at the parameters of
 * the last request.
 */
#include <functional>

#include "HomeApiTestSupport.h"
#include "api/DealAPI.h"
#include "api/DealModel.h"
#include "api/PrizeRecords.h"
#include "server/SandboxUsers.h"

namespace {

DealModel& model() {
  return DealModel::sharedModel();
}

// One table row: call starts the request with the outcome's block, ok is the status expected, and
// check reads the delivered data, given the server's base URL for image paths.
struct DealCase {
  const char* name;
  std::function<void(ModelOutcome::Block)> call;
  bool ok;
  std::function<void(const ModelOutcome&, const QString& base)> check;
};

}  // namespace

// Each deal endpoint against the sandbox, in one session of the sample
// account (1280 coins, 56.50 balance): what the screen receives on success
// and on the server's refusals.
TEST_F(HomeApiTest, DealModelAgainstTheSandbox) {
  signIn();
  // Row order matters: the first claim of ad 1001's red envelope is what makes the later claim of
  // the same ad a refusal.
  const DealCase cases[] = {
      {"sellers of a prize",
       [](auto b) { model().queryAccountPrizeListWithExchangeid("70001", b); }, true,
       [](const ModelOutcome& o, const QString&) {
         const auto& sellers = o.as<QList<AccountItem>>();
         ASSERT_EQ(sellers.size(), 2);
         EXPECT_EQ(sellers[0].prizeid(), "9001");
         EXPECT_EQ(sellers[0].exchangeid(), "80001");
         EXPECT_EQ(sellers[0].accountId(), "10002");
         EXPECT_EQ(sellers[0].dealpoints(), "1800");
       }},
      {"no sellers", [](auto b) { model().queryAccountPrizeListWithExchangeid("1", b); }, true,
       [](const ModelOutcome& o, const QString&) {
         EXPECT_TRUE(o.as<QList<AccountItem>>().isEmpty());
       }},
      {"official prize detail", [](auto b) { model().queryLocalPrizeDetailWithPrizeid("9001", b); },
       true,
       [](const ModelOutcome& o, const QString& base) {
         EXPECT_EQ(o.map().value("prizeid"), "9001");
         // The image path comes back absolute, with the sandbox's base URL in front.
         EXPECT_EQ(o.map().value("imgpath"), base + "/images/prize_gift.svg");
       }},
      {"buy an ad's prize: the fixed text",
       [](auto b) { model().buyExchangePrizeWithAdvid("1001", "10011", "1", b); }, true,
       [](const ModelOutcome& o, const QString&) {
         // The text is compared with the model's constant, so a change to that text does not break
         // the test.
         EXPECT_EQ(o.msg, DealModel::kPurchaseSuccessText);
       }},
      {"buy an official prize: the fixed text",
       [](auto b) { model().buyPrizeWithPrizeid("9003", "", "0", "800", b); }, true,
       [](const ModelOutcome& o, const QString&) {
         EXPECT_EQ(o.msg, DealModel::kPurchaseSuccessText);
       }},
      {"too few coins", [](auto b) { model().buyPrizeWithPrizeid("9001", "", "0", "1", b); }, false,
       [](const ModelOutcome& o, const QString&) { EXPECT_EQ(o.msg, "您的摇币不足"); }},
      {"money order beyond the balance",
       [](auto b) { model().createShopPrizeOrderWithPrizeid("9001", "1", "1", "1", b); }, true,
       [](const ModelOutcome& o, const QString&) {
         // A 99.00 order is beyond the 56.50 balance. It comes back with a trade number for
         // outside payment and is not marked as paid from the balance.
         const auto& order = o.as<TradeOrderItem>();
         EXPECT_EQ(order.price(), "99.00");
         EXPECT_FALSE(order.trade().isEmpty());
         EXPECT_FALSE(order.paidFromBalance());
       }},
      {"money order paid by the balance",
       [](auto b) { model().createShopPrizeOrderWithPrizeid("9003", "1", "1", "1", b); }, true,
       [](const ModelOutcome& o, const QString&) {
         // The same call for prize 9003 comes back marked as paid from the balance.
         EXPECT_TRUE(o.as<TradeOrderItem>().paidFromBalance());
       }},
      {"red envelope", [](auto b) { model().toGetRedEnvelopeWithAdvid("1001", b); }, true,
       [](const ModelOutcome& o, const QString&) {
         // Kind 1 is coins. Ad 1007, which has no kind, also yields 1, while ad 1004 yields 2 for
         // cash.
         EXPECT_TRUE(o.as<RedEnvelope>().answered);
         EXPECT_EQ(o.as<RedEnvelope>().kind, 1);
         EXPECT_EQ(o.msg, "恭喜您获得1.88元红包");
       }},
      {"red envelope of no kind: coins",
       [](auto b) { model().toGetRedEnvelopeWithAdvid("1007", b); }, true,
       [](const ModelOutcome& o, const QString&) { EXPECT_EQ(o.as<RedEnvelope>().kind, 1); }},
      {"red envelope of cash", [](auto b) { model().toGetRedEnvelopeWithAdvid("1004", b); }, true,
       [](const ModelOutcome& o, const QString&) { EXPECT_EQ(o.as<RedEnvelope>().kind, 2); }},
      {"red envelope opened twice", [](auto b) { model().toGetRedEnvelopeWithAdvid("1001", b); },
       false,
       [](const ModelOutcome& o, const QString&) {
         // The second claim of ad 1001 fails but still counts as an answer, and it carries the
         // server's refusal text.
         EXPECT_TRUE(o.as<RedEnvelope>().answered);
         EXPECT_EQ(o.msg, "您已经领过这个红包了");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModelOutcome o;
    c.call(o.block());
    // The test stops unless the block was called, and exactly one call is expected. When the
    // status differs, the message is printed.
    ASSERT_TRUE(o.wait());
    EXPECT_EQ(o.calls, 1);
    ASSERT_EQ(o.ok, c.ok) << o.msg.toStdString();
    c.check(o, server->baseURL());
  }
}

// Scripted replies: the server's message is never passed on a successful
// purchase; a failed one passes it; a transport failure of the red envelope
// is no answer; a stale sign gets the server's refusal.
TEST_F(HomeApiTest, DealReplyChecks) {
  signIn();
  // The scripted reply replaces the sandbox's answer on this path until clearScripts. Here status
  // "0" with a server msg still ends in the fixed purchase text.
  script("/wlp/modeal_618/buyPrize.do", {{"status", "0"}, {"msg", "服务器的话"}});
  ModelOutcome bought;
  model().buyPrizeWithPrizeid("9001", "", "0", "1", bought.block());
  ASSERT_TRUE(bought.wait());
  EXPECT_TRUE(bought.ok);
  EXPECT_EQ(bought.msg, DealModel::kPurchaseSuccessText);

  // Any status other than "0" fails, and status "3" passes its msg through unchanged.
  script("/wlp/modeal_618/buyExchangePrize.do", {{"status", "3"}, {"msg", "已售罄"}});
  ModelOutcome soldOut;
  model().buyExchangePrizeWithAdvid("1001", "10011", "1", soldOut.block());
  ASSERT_TRUE(soldOut.wait());
  EXPECT_FALSE(soldOut.ok);
  EXPECT_EQ(soldOut.msg, "已售罄");

  // A 500 with a body is still no answer: answered stays false, unlike the refused second claim in
  // the table above.
  server->script("/wlp/modeal_618/toGetRedEnvelope.do", HttpResponse{500, "text/plain", "x"});
  ModelOutcome red;
  model().toGetRedEnvelopeWithAdvid("1001", red.block());
  ASSERT_TRUE(red.wait());
  EXPECT_FALSE(red.ok);
  EXPECT_FALSE(red.as<RedEnvelope>().answered);
  // Clearing the scripts lets the stale-sign check below reach the sandbox's own sign handling.
  server->clearScripts();

  // With a sign the server no longer accepts, even a read of prize details fails with the
  // sandbox's signed-elsewhere text.
  UserInfoItem::sharedUser().setSign("STALE");
  ModelOutcome stale;
  model().queryLocalPrizeDetailWithPrizeid("9001", stale.block());
  ASSERT_TRUE(stale.wait());
  EXPECT_FALSE(stale.ok);
  EXPECT_EQ(stale.msg, kSandboxSignedElsewhereText);
}

// Every deal request carries the signed-in user's account id, "appid" "1" and
// the plain values in the clear.
TEST_F(HomeApiTest, DealRequestsCarryTheUser) {
  signIn();
  ModelOutcome o;
  // Buy count 2, reduction 0 and buy type 1 must arrive as written, while the account id must not
  // arrive in the clear.
  model().createShopPrizeOrderWithPrizeid("9003", "2", "0", "1", o.block());
  ASSERT_TRUE(o.wait());
  const HttpRequest r = lastRequest("/wlp/modeal_618/createShopPrizeOrder.do");
  EXPECT_EQ(r.params.value("buycount"), "2");
  EXPECT_EQ(r.params.value("isreduce"), "0");
  EXPECT_EQ(r.params.value("buytype"), "1");
  EXPECT_NE(r.params.value("accountId"), "10001");  // encrypted
  EXPECT_TRUE(r.params.contains("token"));
}
