#include "JourneyRunner.h"

// Location: the menu's "定位", the last province (scrolled to) and one of its
// cities; the home list reloads for it.
JOURNEY(Location, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(app->tapText("定位"));
  app->run(1);
  // Location services are off here: the screen says so over the list.
  app->shot("location-off");
  EXPECT_TRUE(app->findContaining("访问当前位置被拒绝"));
  if (app->findContaining("访问当前位置被拒绝")) {
    ASSERT_TRUE(app->tapText("确定"));
  }
  ASSERT_TRUE(app->waitForText("选择地区"));
  app->run(1);
  app->shot("provinces");
  // Flicked up until the list stops moving: the last province comes into sight.
  QStringList seen;
  for (int i = 0; i < 10 && seen != app->visibleTexts(); ++i) {
    seen = app->visibleTexts();
    app->drag({187, 600}, {187, 200}, 0.2, 8);
    app->run(1.5);
  }
  app->shot("list-end");
  EXPECT_TRUE(app->shows("台湾省")) << "the last province cannot be reached; the list ends at: "
                                    << app->visibleTexts().join(" ").right(40).toStdString();
  // (While the last one is out of reach, the journey goes on with the one before.)
  const bool last = app->shows("台湾省");
  app->server().clearReceived();
  ASSERT_TRUE(app->tapText(last ? "台湾省" : "山东省"));
  app->run(1.5);
  app->shot("cities");
  ASSERT_TRUE(app->tapText(last ? "台北市" : "济南市"));
  app->run(1.5);
  app->shot("city-chosen");
  ASSERT_TRUE(app->tapText(last ? "中正区" : "历下区"));
  app->run(1.5);
  app->shot("district-chosen");
  // Back on the menu, which names the chosen place; the home's list was
  // asked for again.
  const QString district = last ? "中正区" : "历下区";
  EXPECT_TRUE(app->waitForText(district));
  bool reloaded = false;
  for (const HttpRequest& r : app->server().received())
    reloaded = reloaded || r.path.endsWith("queryAdvList.do");
  EXPECT_TRUE(reloaded) << "the home list was not asked for again";
  app->tap(QPointF(330, 400));
  app->run(1);
  app->shot("home");
  EXPECT_TRUE(app->waitForText("home_left_menu"));
}
