#include "JourneyRunner.h"
#include "JourneySteps.h"
#include "core/net/BaseAPI.h"
#include "server/HttpServer.h"

// The server closes the connection just as a request arrives (its keep-alive
// time ran out then). A shake is not sent again: the user reads the network
// text once, the server counted no chance, and the next shake plays the
// first of the ad's three. A list is sent again and shows.
JOURNEY(ClosedConnection, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  HttpServer& http = app->server().http();

  http.dropNextRequest("getShakeData.do");
  app->shake();
  ASSERT_TRUE(app->waitForText(BaseAPI::kNetworkFailureText, 12));
  app->run(1);
  app->shot("shake-lost");
  EXPECT_EQ(app->visibleTexts().count(BaseAPI::kNetworkFailureText), 1);
  EXPECT_EQ(http.droppedRequests(), 1);
  EXPECT_EQ(JourneySteps::requestsTo(*app, "getShakeData.do"), 0);
  ASSERT_TRUE(app->tapText("确定"));
  ASSERT_TRUE(app->waitForTextGone(BaseAPI::kNetworkFailureText));
  // Past the see-the-advertiser tip that comes up now (its coin opens the
  // detail), back on the same card.
  ASSERT_TRUE(app->waitForText("tip_seemerchant", 5));
  app->drag({83, 628}, {83, 300}, 0.3, 10);
  app->run(1.5);
  ASSERT_TRUE(app->waitForText("商家商品/奖品"));
  ASSERT_TRUE(app->tapText("back_btn_w"));
  ASSERT_TRUE(app->waitForText("home_left_menu"));

  app->shake();
  EXPECT_TRUE(app->waitForText(QStringLiteral("剩余次数\n2/3"), 12));
  app->shot("shake-played");
  ASSERT_TRUE(app->waitForText("下一个", 12));
  EXPECT_EQ(JourneySteps::requestsTo(*app, "getShakeData.do"), 1);
  app->run(2);
  ASSERT_TRUE(app->tapText("下一个"));
  app->run(2);

  ASSERT_TRUE(app->openMenu());
  http.dropNextRequest("queryUnExchangePrize.do");
  ASSERT_TRUE(JourneySteps::openPrizePool(*app));
  EXPECT_TRUE(app->waitFor([&] { return app->shows("蓝牙耳机") || app->shows("小米充电宝"); }));
  app->shot("pool-listed");
  EXPECT_EQ(http.droppedRequests(), 2);
  EXPECT_FALSE(app->shows(BaseAPI::kNetworkFailureText));
}
