#include "JourneyRunner.h"

namespace {

// The detail's prize list names the advertiser's prizes.
std::string detailShown(JourneyApp& app) {
  app.waitFor([&] { return app.shows("商家商品/奖品"); }, 5);
  for (const char* prize : {"味道小馆代金券", "星河手机代金券"}) {
    if (app.shows(QString::fromUtf8(prize))) return prize;
  }
  return app.shows("商家商品/奖品") ? "another advertiser" : "no detail";
}

// Back from the detail to the home (nothing to do when no detail opened).
void backHome(JourneyApp& app, const QString& step) {
  if (app.shows("商家商品/奖品")) app.tapText("back_btn_w");
  app.run(1);
  app.shot(step);
  EXPECT_TRUE(app.waitForText("home_left_menu"));
}

}  // namespace

// The ways into an ad's detail from the home: the card swiped up, a mushroom
// of the bottom wave flicked up, and one held, then flicked.
JOURNEY(CardSwipe, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  app->shake();
  ASSERT_TRUE(app->waitForText("下一个", 12));
  app->run(2);
  ASSERT_TRUE(app->tapText("下一个"));
  app->run(2);
  app->shot("merchant-tip");
  // The tip's coin flicked up: the detail of the card in view (the second).
  app->drag({83, 628}, {83, 300}, 0.3, 10);
  app->run(1.5);
  app->shot("tip-flicked");
  EXPECT_EQ(detailShown(*app), "星河手机代金券");
  backHome(*app, "back-1");
  // The card swiped up.
  app->drag({187, 420}, {187, 180}, 0.25, 8);
  app->run(1.5);
  app->shot("card-swiped");
  EXPECT_EQ(detailShown(*app), "星河手机代金券");
  backHome(*app, "back-2");
  // The raised mushroom of the wave (the card in view) flicked up.
  app->drag({83, 612}, {83, 380}, 0.2, 8);
  app->run(1.5);
  app->shot("mushroom-flicked");
  EXPECT_EQ(detailShown(*app), "星河手机代金券");
  backHome(*app, "back-3");
  // The raised mushroom held (it grows and shows its coin), then flicked.
  app->press({83, 612});
  app->run(1);
  app->shot("mushroom-held");
  for (int i = 1; i <= 8; ++i) {
    app->move({83, 612 - i * 30.0});
    app->run(0.03);
  }
  app->release({83, 390});
  app->run(1.5);
  app->shot("mushroom-held-flicked");
  EXPECT_EQ(detailShown(*app), "星河手机代金券");
}
