#include "JourneyRunner.h"

// Shaking on the home: the wheel, the result panel, "再摇一次" until the
// server refuses, and "下一个" moving to the next card.
JOURNEY(Shake, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  app->shot("home");
  app->shake();
  app->run(1);
  app->shot("wheel");
  ASSERT_TRUE(app->waitForText("再摇一次", 12));
  app->run(2);
  app->shot("result-1");
  // Again, until the server refuses: three shakes an ad, the wheel counting
  // down. A winning last panel offers no "再摇一次"; any other one does, and
  // its tap brings the server's refusal.
  for (const char* left : {"1/3", "0/3"}) {
    ASSERT_TRUE(app->tapText("再摇一次"));
    EXPECT_TRUE(app->waitForText(QStringLiteral("剩余次数\n%1").arg(left), 5));
    app->shot(QStringLiteral("wheel-%1").arg(QString(left).left(1)));
    ASSERT_TRUE(app->waitForText("下一个", 12));
    app->run(2);
    app->shot(QStringLiteral("result-%1").arg(QString(left).left(1)));
  }
  if (app->shows("再摇一次")) {
    ASSERT_TRUE(app->tapText("再摇一次"));
    const bool refused =
        app->waitFor([&] { return app->findContaining("次数已用完") != nullptr; }, 5);
    app->shot("refused");
    EXPECT_TRUE(refused) << "no refusal; visible: "
                         << app->visibleTexts().join(" | ").toStdString();
    EXPECT_FALSE(app->shows("剩余次数\n0/3"));
    app->run(3);
  }
  // The first card: 味道小馆, collected 128 times, 50 coins a shake.
  ASSERT_TRUE(app->tapText("下一个"));
  app->run(2);
  app->shot("next-card");
  EXPECT_FALSE(app->findShown("下一个"));
  // The next card (星河手机: collected 342 times, 80 coins), seen through the
  // see-the-advertiser tip that comes up now.
  EXPECT_TRUE(app->findShown("342"));
  EXPECT_TRUE(app->findShown("80"));
  EXPECT_FALSE(app->findShown("128"));
  EXPECT_TRUE(app->shows("tip_seemerchant"));
}
