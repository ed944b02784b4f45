// The writes that spend coins, or may spend the bonus, hand a lost answer on
// as Unanswered: the server may have carried them out, so their screens read
// the user's figures again before telling the user. A request that never
// left (a refused port) stays Failed.
#include <gtest/gtest.h>

#include <functional>

#include "HomeApiTestSupport.h"
#include "api/BoAwardModel.h"
#include "api/DealModel.h"
#include "api/ExchangeCenterModel.h"
#include "api/UserOperationModel.h"
#include "api/UserPrizeModel.h"
#include "core/net/BaseAPI.h"
#include "server/HttpServer.h"

TEST_F(HomeApiTest, ALostAnswerOfASpendingWriteIsUnanswered) {
  signIn();
  const QString baseURL = server->baseURL();
  const quint16 unused = TestEnv::unusedLocalPort();
  ASSERT_NE(unused, 0);
  const struct {
    const char* action;
    std::function<void(ModelOutcome::Block)> send;
  } writes[] = {
      {"createShopPrizeOrder.do",
       [](auto b) {
         DealModel::sharedModel().createShopPrizeOrderWithPrizeid("9003", "1", "1", "1", b);
       }},
      {"createPrizeOrder.do",
       [](auto b) { UserPrizeModel::shareModel().createPrizeOrderWithPayid("PAY7001", "1", b); }},
      {"createRechangePointsOrder.do",
       [](auto b) { UserOperationModel::sharedModel().createCoinChargeOrider(1000, "1", b); }},
      {"shakeAndGoRoom.do",
       [](auto b) { BoAwardModel::shareModel().getBoAwardShakeGoRoom("PM501", b); }},
      {"saveCaipiao.do",
       [](auto b) {
         ExchangeCenterModel::sharedModel().saveCaipiao("SSQ", {"01,02,03,04,05,06:07"}, b);
       }},
      {"applyBillPayment.do",
       [](auto b) {
         ExchangeCenterModel::sharedModel().applyBillPayment("3000", "13900139000", b);
       }},
  };
  for (const auto& w : writes) {
    SCOPED_TRACE(w.action);
    server->http().loseAnswers(w.action, 1);
    ModelOutcome lost;
    w.send(lost.block());
    ASSERT_TRUE(lost.wait());
    EXPECT_EQ(lost.status.kind(), ResultStatus::Unanswered);
    EXPECT_EQ(lost.msg, BaseAPI::kNetworkFailureText);
    EXPECT_FALSE(lost.hasData());

    ServerSettings::shared().setBaseURL(QStringLiteral("http://127.0.0.1:%1").arg(unused));
    ModelOutcome refused;
    w.send(refused.block());
    ASSERT_TRUE(refused.wait());
    EXPECT_EQ(refused.status.kind(), ResultStatus::Failed);
    ServerSettings::shared().setBaseURL(baseURL);
  }
  EXPECT_EQ(server->http().lostAnswers(), 6);
}
