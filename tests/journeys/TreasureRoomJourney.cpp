#include "JourneyRunner.h"

namespace {

// The lobby's countdown under the room's picture.
QString lobbyCountdown(JourneyApp& app) {
  const QStringList texts = app.textsIn(QRectF(15, 470, 345, 45));
  return texts.isEmpty() ? QString() : texts.first();
}

}  // namespace

// Treasure rooms: into a room, one more roll paid with coins, back to the
// lobby, whose countdown keeps counting; the room history.
JOURNEY(TreasureRoom, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(app->tapText("博奖"));
  ASSERT_TRUE(app->waitForText("进入房间"));
  app->run(1);
  app->shot("lobby");
  const QString first = lobbyCountdown(*app);
  EXPECT_TRUE(first.contains("天")) << first.toStdString();
  ASSERT_TRUE(app->tapText("进入房间"));
  ASSERT_TRUE(app->waitForText("博奖房间"));
  app->run(1);
  app->shot("room");
  EXPECT_TRUE(app->shows("摇一摇达人"));
  EXPECT_TRUE(app->shows("我摇到了: 9"));
  // One more roll: the dice, the price asked, then paid with coins.
  ASSERT_TRUE(app->tapText("bo_room_shake_again"));
  ASSERT_TRUE(app->waitForText("再掷一次需要消耗10个摇币,并获得博奖机会一次，确定参与吗？"));
  app->shot("asked");
  ASSERT_TRUE(app->tapText("再来一发"));
  app->run(1);
  app->shot("rolling");
  app->run(4);
  app->shot("rolled");
  EXPECT_TRUE(app->waitFor([&] { return app->findContaining("恭喜摇得"); }, 5));
  ASSERT_TRUE(app->tapText("取消"));
  app->run(1);
  // Back in the lobby the countdown goes on counting.
  app->back();
  ASSERT_TRUE(app->waitForText("我的博奖"));
  const QString back = lobbyCountdown(*app);
  app->run(3);
  app->shot("lobby-back");
  const QString later = lobbyCountdown(*app);
  EXPECT_NE(back.toStdString(), later.toStdString())
      << "the lobby's countdown stands at " << later.toStdString();
  EXPECT_NE(first.toStdString(), later.toStdString());
  // The history lists the room joined, not yet drawn.
  ASSERT_TRUE(app->tapText("我的博奖"));
  app->run(2);
  app->shot("history");
  EXPECT_TRUE(app->waitForText("iPhone 6 手机"));
  EXPECT_TRUE(app->shows("【未开奖】"));
}
