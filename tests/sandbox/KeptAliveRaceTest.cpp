#include <gtest/gtest.h>

#include "SandboxModelTest.h"
#include "api/HomeADModel.h"
#include "api/RMBTradeModel.h"
#include "api/UserPrizeModel.h"
#include "core/net/BaseAPI.h"
#include "server/HttpServer.h"
#include "server/SandboxLedger.h"

// The server closes the connection just as the app's request arrives, unread,
// as a server does whose keep-alive time runs out at that moment. A read is
// sent again and answered; a request that takes a chance or money is not: the
// user is told of the network once, the server took nothing, and the next
// request goes through.
namespace {

class KeptAliveRaceTest : public SandboxModelTest {
 protected:
  HttpServer& http() { return server().http(); }
};

TEST_F(KeptAliveRaceTest, AReadMeetingAClosedConnectionIsAnswered) {
  struct Case {
    const char* name;
    QString path;
    std::function<void(ModelOutcome::Block)> call;
  };
  const QList<Case> cases{
      {"ad detail", "/wlp/moprize_618/queryAdvDetail.do",
       [](auto b) { HomeADModel::sharedModel().queryAdvDetailWithAdvid("1001", b); }},
      {"comments", "/wlp/comment_618/list.do",
       [](auto b) {
         UserPrizeModel::shareModel().queryCommentListWithAdvid("1001", "0", "10", b);
       }},
      {"held prizes of an ad", "/wlp/mouserprize_618/queryUnExchangePrizeByUser.do",
       [](auto b) { UserPrizeModel::shareModel().queryUnExchangePrizeByUserWithAdvid("1001", b); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The connection the read will reuse has served a request already.
    EXPECT_TRUE(run(c.call).ok);
    const int dropped = http().droppedRequests();
    const int answered = requestsTo(c.path);
    http().dropNextRequest(c.path);
    const ModelOutcome again = run(c.call);
    EXPECT_TRUE(again.ok) << again.msg.toStdString();
    EXPECT_EQ(http().droppedRequests(), dropped + 1);
    EXPECT_EQ(requestsTo(c.path), answered + 1);
  }
}

TEST_F(KeptAliveRaceTest, AShakeMeetingAClosedConnectionTakesNoChance) {
  auto shake = [](auto b) { HomeADModel::sharedModel().getShakeDataWithAdvid("1001", "", b); };
  // A first read opens the connection the shake goes out on.
  EXPECT_TRUE(
      run([](auto b) { HomeADModel::sharedModel().queryAdvDetailWithAdvid("1001", b); }).ok);
  http().dropNextRequest("getShakeData.do");
  const ModelOutcome lost = run(shake);
  EXPECT_EQ(lost.calls, 1);
  EXPECT_FALSE(lost.ok);
  EXPECT_EQ(lost.msg, BaseAPI::kNetworkFailureText);
  EXPECT_EQ(http().droppedRequests(), 1);
  EXPECT_EQ(requestsTo("/wlp/moprize_618/getShakeData.do"), 0);

  // The next shake goes through and is the first of the ad's three chances.
  const ModelOutcome played = run(shake);
  ASSERT_TRUE(played.ok) << played.msg.toStdString();
  const ShakeResult& result = played.as<ShakeResult>();
  EXPECT_EQ(result.status, ShakeResult::Status::Played);
  EXPECT_EQ(result.award.remaincount(), "2");
  EXPECT_EQ(requestsTo("/wlp/moprize_618/getShakeData.do"), 1);
}

TEST_F(KeptAliveRaceTest, APaymentMeetingAClosedConnectionOpensNoOrder) {
  auto order = [](auto b) {
    RMBTradeModel::sharedModel().createOrder("0", "1.00", "1", "", QStringLiteral("测试订单"),
                                             QStringLiteral("1元测试订单"), "1", "", "", "", b);
  };
  SandboxLedger& ledger = SandboxLedger::of(server());
  EXPECT_TRUE(
      run([](auto b) { HomeADModel::sharedModel().queryAdvDetailWithAdvid("1001", b); }).ok);
  const qsizetype before = ledger.entries().size();
  http().dropNextRequest("createOrder.do");
  const ModelOutcome lost = run(order);
  EXPECT_EQ(lost.calls, 1);
  EXPECT_FALSE(lost.ok);
  EXPECT_EQ(lost.msg, BaseAPI::kNetworkFailureText);
  EXPECT_EQ(ledger.entries().size(), before);
  EXPECT_EQ(requestsTo("/wlp/alipay/createOrder.do"), 0);

  const ModelOutcome made = run(order);
  EXPECT_TRUE(made.ok) << made.msg.toStdString();
  EXPECT_EQ(ledger.entries().size(), before + 1);
  EXPECT_EQ(requestsTo("/wlp/alipay/createOrder.do"), 1);
}

}  // namespace
