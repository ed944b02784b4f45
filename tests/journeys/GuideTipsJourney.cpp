#include "JourneyRunner.h"
#include "JourneySteps.h"

namespace {

const QString kShakeTip = QStringLiteral("shake_big_0");
const QString kMerchantTip = QStringLiteral("tip_seemerchant");

}  // namespace

// A new user takes the sign-in tip to the menu, signs in and opens 博奖
// straight away: the home's next tip belongs to the home, so nothing dims the
// lobby, and its buttons answer. The shake tip waits for the home.
JOURNEY(GuideTipStaysWithTheHome, nullptr) {
  ASSERT_TRUE(app->passFirstLaunch());
  ASSERT_TRUE(app->signInThroughMenu("13800138000", "sandbox123"));
  app->shot("signed-in");
  ASSERT_TRUE(app->tapText("博奖"));
  // The lobby in sight, nothing in front of it.
  ASSERT_TRUE(app->waitForText("进入房间"));
  app->shot("lobby");
  EXPECT_FALSE(app->findShown(kShakeTip)) << "the home's shake tip came over the lobby";
  // Its buttons answer: the rules, a room, the menu.
  ASSERT_TRUE(app->tapText("规则"));
  EXPECT_TRUE(app->waitFor([&] { return app->findContaining("博奖需消耗一定的摇币"); }, 3));
  app->shot("rules");
  ASSERT_TRUE(app->tapText("规则"));
  ASSERT_TRUE(app->waitFor([&] { return !app->findContaining("博奖需消耗一定的摇币"); }, 3));
  ASSERT_TRUE(app->tapText("进入房间"));
  ASSERT_TRUE(app->waitForText("博奖房间"));
  app->shot("room");
  ASSERT_TRUE(app->tapText("back_btn_w"));
  ASSERT_TRUE(app->waitForText("进入房间"));
  ASSERT_TRUE(app->openMenu());
  app->shot("menu");
  // Back on the home, the shake tip comes: the guide goes on where it was.
  ASSERT_TRUE(app->tapText("蕨光"));
  ASSERT_TRUE(app->waitForText(kShakeTip));
  app->shot("home-shake-tip");
  EXPECT_FALSE(app->findShown(kMerchantTip));
}

// The same user chooses 我的收藏 instead: the new list shows the shake tip,
// alone (the list it replaced shows nothing more), and a shake takes it away.
JOURNEY(GuideTipOneAtATime, nullptr) {
  ASSERT_TRUE(app->passFirstLaunch());
  ASSERT_TRUE(app->signInThroughMenu("13800138000", "sandbox123"));
  ASSERT_TRUE(app->tapText("我的"));
  ASSERT_TRUE(app->tapText("我的收藏"));
  ASSERT_TRUE(app->waitForText(kShakeTip));
  app->shot("collection-shake-tip");
  EXPECT_FALSE(app->findShown(kMerchantTip)) << "a second tip came with the first";
  app->shake();
  ASSERT_TRUE(app->waitForTextGone(kShakeTip));
  app->shot("shaken");
  EXPECT_FALSE(app->findShown(kMerchantTip));
  EXPECT_FALSE(app->findShown(kShakeTip));
}
