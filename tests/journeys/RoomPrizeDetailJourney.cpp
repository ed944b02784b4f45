#include "JourneyRunner.h"

namespace {

const QString kPrize = QStringLiteral("iPhone 6 手机");

// The detail screen of the room's prize: its name and use rules, no pay bar
// and no refusal.
void expectPrizeDetail(JourneyApp& app, const QString& step) {
  // The detail in place: its days left wholly in sight.
  EXPECT_TRUE(app.waitFor([&] {
    const View* left = app.findContaining("天过期");
    return left && JourneyApp::wholeInSight(left);
  })) << app.visibleTexts().join(" | ").toStdString();
  app.shot(step);
  EXPECT_FALSE(app.findContaining("该奖品不存在"));
  EXPECT_TRUE(app.shows(kPrize)) << app.visibleTexts().join(" | ").toStdString();
  EXPECT_TRUE(app.shows("使用规则")) << app.visibleTexts().join(" | ").toStdString();
  EXPECT_FALSE(app.shows("立即购买"));
}

}  // namespace

// A treasure room's prize: "奖品详情" in the lobby and in the room open the
// detail of the room's prize.
JOURNEY(RoomPrizeDetail, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(app->tapText("博奖"));
  ASSERT_TRUE(app->waitForText("进入房间"));
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("lobby");

  ASSERT_TRUE(app->tapText("奖品详情"));
  expectPrizeDetail(*app, "lobby-prize");
  ASSERT_TRUE(app->tapText("back_btn_w"));
  ASSERT_TRUE(app->waitFor([&] {
    const View* enter = app->find("进入房间");
    return enter && JourneyApp::wholeInSight(enter);
  })) << app->visibleTexts().join(" | ").toStdString();

  ASSERT_TRUE(app->tapText("进入房间"));
  ASSERT_TRUE(app->waitForText("博奖房间"));
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("room");
  ASSERT_TRUE(app->tapText("奖品详情"));
  expectPrizeDetail(*app, "room-prize");
  ASSERT_TRUE(app->tapText("back_btn_w"));
  EXPECT_TRUE(app->waitForText("博奖房间"));
}
