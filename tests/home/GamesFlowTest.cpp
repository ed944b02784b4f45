#include <gtest/gtest.h>

#include <QPointer>

#include "ShakeTestSupport.h"
#include "home/EffectGold.h"
#include "home/EffectHeartBroken.h"
#include "home/HomeScreens.h"
#include "home/KoLotteryCell.h"
#include "home/NineViewController.h"
#include "home/TigerShakeViewController.h"
#include "home/UIParticleView.h"

namespace {

// The real games through the shake host on the home screen.
class GamesFlowTest : public ShakeTest {
 protected:
  void SetUp() override {
    ShakeTest::SetUp();
    FLClient::currentClient().setUserGuidStepName(QString());
    HomeScreens::registerGames();
  }
  static ShakeResultView* panel() {
    ShakeAwardView* overlay = ShakeAwardView::existingShakeAward();
    return overlay ? overlay->existingResultView() : nullptr;
  }
  ViewController* popup() const { return window->rootViewController()->popupViewController(); }
  void saveGames(const QString& name) {
    QDir().mkpath(TestEnv::outputDir() + "/games");
    window->grab().toImage().save(TestEnv::outputDir() + "/games/" + name);
  }
};

}  // namespace

// A slot-machine reply: the reels spin onto the won coins, "tigerEnd", the
// host dismisses the machine 1.2 s later and the panel shows the glow and
// the coin shower.
TEST_F(GamesFlowTest, SlotMachineEndsOnThePanel) {
  HomeADListViewController* screen = openSignedInHome();
  ASSERT_NE(screen, nullptr);
  int ends = 0;
  QObject owner;
  NotificationCenter::defaultCenter().addObserver(
      &owner, QString::fromLatin1(FLLiteralNotifications::kTigerEnd),
      [&](const Notification&) { ++ends; });
  scriptShake(shakeReply("2", "0", "1"));  // "10摇币", kind 1
  ASSERT_TRUE(shakeAndWait(screen));
  advance(0.5);
  QPointer<TigerShakeViewController> game = dynamic_cast<TigerShakeViewController*>(popup());
  ASSERT_FALSE(game.isNull());
  EXPECT_EQ(game->tigerModel().tuntablename(), "10摇币");
  advance(2);
  saveGames("tiger_in_host.png");
  advance(2.6);
  EXPECT_EQ(ends, 1);
  for (int r = 0; r < 3; ++r)
    EXPECT_EQ(game->slotMachine()->pictureInWindow(r), 1);  // "shake_coin"
  EXPECT_EQ(panel(), nullptr);
  advance(1.3);
  ASSERT_NE(panel(), nullptr);
  advance(1.2);
  EXPECT_TRUE(game.isNull());
  EXPECT_NE(dynamic_cast<EffectGold*>(panel()->effectView()), nullptr);
  EXPECT_FALSE(panel()->particleView()->emitter().particles().isEmpty());
  advance(0.1);
  saveGames("coin_win_panel.png");
  EXPECT_EQ(ends, 1);
  NotificationCenter::defaultCenter().removeObserver(&owner);
}

// A nine-grid reply with a miss: the light stops on "thanks", "nineEnd", the
// grid goes at once and the panel's heart breaks.
TEST_F(GamesFlowTest, NineGridEndsOnThePanel) {
  HomeADListViewController* screen = openSignedInHome();
  ASSERT_NE(screen, nullptr);
  scriptShake(shakeReply("3", "0", "2"));  // "谢谢参与", kind 0
  ASSERT_TRUE(shakeAndWait(screen));
  advance(0.5);
  QPointer<NineViewController> game = dynamic_cast<NineViewController*>(popup());
  ASSERT_FALSE(game.isNull());
  int litAtEnd = -1;
  QObject owner;
  NotificationCenter::defaultCenter().addObserver(
      &owner, QString::fromLatin1(FLLiteralNotifications::kNineEnd),
      [&](const Notification&) { litAtEnd = game ? game->currentIndex() : -2; });
  advance(3);
  saveGames("nine_in_host.png");
  for (int i = 0; i < 150 && litAtEnd == -1; ++i)
    advance(0.1);
  EXPECT_EQ(litAtEnd, 7);
  advance(0.1);
  ASSERT_NE(panel(), nullptr);
  advance(2.5);
  auto* heart = dynamic_cast<EffectHeartBroken*>(panel()->effectView());
  ASSERT_NE(heart, nullptr);
  EXPECT_FALSE(heart->effectImage()->isHidden());
  saveGames("miss_panel.png");
  NotificationCenter::defaultCenter().removeObserver(&owner);
}
