#include "JourneyRunner.h"

// Shaking after a full-screen screen: the ad's detail opened (by the
// see-the-advertiser tip's coin) and closed, then a shake plays its game and
// the result panel comes up where the user sees it.
JOURNEY(ShakeAfterDetail, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  app->shake();
  ASSERT_TRUE(app->waitForText("下一个", 12));
  app->run(2);
  ASSERT_TRUE(app->tapText("下一个"));
  app->run(2);
  app->shot("merchant-tip");
  ASSERT_TRUE(app->shows("tip_seemerchant"));
  // The tip's coin flicked up opens the card's detail.
  app->drag({83, 628}, {83, 300}, 0.3, 10);
  app->run(2);
  app->shot("detail");
  ASSERT_TRUE(app->waitForText("商家商品/奖品"));
  EXPECT_TRUE(app->shows("星河手机代金券"));
  ASSERT_TRUE(app->tapText("back_btn_w"));
  app->run(1);
  app->shot("home");
  ASSERT_TRUE(app->waitForText("摇一摇"));
  EXPECT_FALSE(app->shows("商家商品/奖品"));
  app->shake();
  app->run(1);
  app->shot("game");
  const bool panel = app->waitFor([&] { return app->shows("下一个"); }, 12);
  app->shot("result");
  EXPECT_TRUE(panel) << (app->findShown("下一个") ? "the result panel is there but covered"
                                                  : "no result panel after the game");
}
