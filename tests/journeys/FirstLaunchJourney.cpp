#include "JourneyRunner.h"
#include "platform/ui/View.h"

// A first launch: the guide's four pages, the announcement, the home's tips,
// the menu; sign in with the sandbox account; the menu header shows the
// account's coins and prizes.
JOURNEY(FirstLaunch, nullptr) {
  for (int page = 1; page < 4; ++page) {
    app->drag({320, 333}, {40, 333}, 0.25, 8);
    app->run(0.6);
    app->shot(QStringLiteral("guide-page-%1").arg(page + 1));
  }
  ASSERT_TRUE(app->waitForText("guide_5_3"));
  app->tap(QPointF(187, 333));
  app->run(1);
  app->shot("guide-closed");
  EXPECT_FALSE(app->findShown("guide_5_3"));
  // The announcement, come while the guide was up, is on top now: its cross
  // must be what a tap there reaches. The sign-in tip waits for it to close.
  View* close = nullptr;
  ASSERT_TRUE(app->waitFor([&] { return app->findShown("dialog_guanbi") != nullptr; }));
  app->run(0.5);
  ASSERT_TRUE(app->waitUntilSettled());
  close = app->findShown("dialog_guanbi");
  ASSERT_TRUE(close);
  app->shot("announcement");
  EXPECT_TRUE(app->find("dialog_guanbi"))
      << "the announcement's close button is covered (a tap there reaches "
      << app->viewAt(JourneyApp::frameOf(close).center())->metaObject()->className() << ")";
  app->tap(JourneyApp::frameOf(close).center());
  app->run(0.6);
  // A user whose tap went to the tip taps the cross again.
  if (app->find("dialog_guanbi")) {
    app->shot("announcement-still-up");
    ASSERT_TRUE(app->tapText("dialog_guanbi"));
    app->run(0.6);
  }
  app->shot("announcement-closed");
  EXPECT_FALSE(app->findShown("dialog_guanbi"));
  // The first tip: open the menu and sign in. (When the tip took the tap
  // above, the menu opened by itself.)
  if (!app->find("设置")) {
    EXPECT_TRUE(app->waitForText("tip_login_0"));
    app->tap(QPointF(36, 47));
    app->run(1);
  }
  app->shot("menu");
  ASSERT_TRUE(app->tapText("登录"));
  app->run(0.6);
  app->shot("login");
  ASSERT_TRUE(app->fill("请输入手机号码", "13800138000"));
  ASSERT_TRUE(app->fill("请输入密码", "sandbox123"));
  app->shot("login-filled");
  ASSERT_TRUE(app->tapText("登    录"));
  ASSERT_TRUE(app->waitForText("摇一摇达人"));
  app->run(1);
  app->shot("signed-in");
  // The header: the account's coins and prizes under their names.
  EXPECT_EQ(app->textsIn(QRectF(0, 110, 250, 60)), (QStringList{"1280", "6", "摇币", "奖品"}));
  // Closing the menu brings the second tip: shake.
  app->tap(QPointF(330, 400));
  app->run(1);
  app->shot("shake-tip");
  ASSERT_TRUE(app->waitForText("shake_big_0"));
  app->shake();
  app->run(1);
  app->shot("shaken");
  EXPECT_FALSE(app->find("shake_big_0"));
  ASSERT_TRUE(app->waitForText("再摇一次", 12));
  app->run(2);
  app->shot("result");
  // Moving on from the result brings the third tip: flick up for the advertiser.
  ASSERT_TRUE(app->tapText("下一个"));
  app->run(1.5);
  app->shot("merchant-tip");
  EXPECT_FALSE(app->find("再摇一次"));
  app->run(2);
  app->shot("merchant-tip2");
}
