#include <gtest/gtest.h>

#include <QPointer>

#include "GamesTestSupport.h"
#include "ShakeTestSupport.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "home/HomeShell.h"
#include "home/TigerReelView.h"
#include "home/TigerShakeViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ImageView.h"

namespace {

// Four pictures, four slots, 42-point reels 16 apart: the game's answers.
class Icons : public TigerReelViewDataSource {
 public:
  int numberOfSlotsInSlotMachine(TigerReelView*) override { return 4; }
  QList<Image> iconsForSlotsInSlotMachine(TigerReelView*) override {
    QList<Image> icons;
    for (const QString& name : TigerShakeViewController::kIconNames)
      icons << Image::named(name);
    return icons;
  }
  double slotWidthInSlotMachine(TigerReelView*) override { return 42; }
  double slotSpacingInSlotMachine(TigerReelView*) override { return 16; }
};

class TigerShakeTest : public GamesTest {
 protected:
  void SetUp() override {
    GamesTest::SetUp();
    FLClient::resetCurrentClient();
    HomeShell::shared() = HomeShell();
    FLLocalCache::defaultCache().resetCache();
    FLClient::currentClient().setEnableShakeEffect(true);
    sounds = std::make_unique<SoundRecorder>();
    NotificationCenter::defaultCenter().addObserver(
        &observer, QString::fromLatin1(FLLiteralNotifications::kTigerEnd),
        [this](const Notification&) { ++ends; });
    host = new ViewController;
    window->setRootViewController(host);
  }
  void TearDown() override {
    sounds.reset();
    HomeShell::shared() = HomeShell();
    GamesTest::TearDown();
  }
  TigerShakeViewController* present(const QString& kind) {
    auto* game = new TigerShakeViewController;
    ShakeAdvModelItem award;
    award.setAdvtype(kind);
    game->setTigerModel(award);
    host->presentPopupViewController(game, PopupTransition::DownAndOut);
    advance(0);
    return game;
  }
  QStringList pictures(TigerReelView* reels) {
    QStringList out;
    for (int r = 0; r < reels->reelCount(); ++r) {
      const int p = reels->pictureInWindow(r);
      out << (p < 0 ? QString("?") : TigerShakeViewController::kIconNames.at(p));
    }
    return out;
  }
  QObject observer;
  ViewController* host = nullptr;
  std::unique_ptr<SoundRecorder> sounds;
  int ends = 0;
};

}  // namespace

// Every kind lands all three reels on its picture; a kind outside 0..3 sets
// no results and comes back to "shake_coin", the picture shown before.
TEST_F(TigerShakeTest, EachKindStopsOnItsPicture) {
  const QStringList kinds = {"0", "1", "2", "3", "7", "abc"};
  const QStringList wanted = {"thank", "shake_coin", "prize", "lottery", "shake_coin", "thank"};
  for (int i = 0; i < kinds.size(); ++i) {
    SCOPED_TRACE(kinds[i].toStdString());
    QPointer<TigerShakeViewController> game = present(kinds[i]);
    TigerReelView* reels = game->slotMachine();
    EXPECT_EQ(pictures(reels), QStringList(3, "shake_coin"));  // before the spin ends
    advance(TigerReelView::kSlideSeconds + 0.05);
    // "abc" reads as kind 0, like any text without a number.
    EXPECT_EQ(pictures(reels), QStringList(3, wanted[i]));
    EXPECT_FALSE(TigerReelView::isSliding());
    host->dismissPopupViewController(PopupTransition::Fade);
    advance(1);
    EXPECT_TRUE(game.isNull());
  }
}

// The slide of each reel, and the picture after a second spin to a lower or
// higher result: (3 + reel) x 4 units plus the difference, landing on
// picture (1 + result) mod 4 on every spin.
TEST_F(TigerShakeTest, ReelArithmetic) {
  EXPECT_EQ(TigerReelView::slideUnits(0, 4, 3, 0), 15);
  EXPECT_EQ(TigerReelView::slideUnits(2, 4, 0, 3), 17);
  struct Case {
    int first;
    int second;
  };
  for (const Case& c : {Case{2, 1}, Case{3, 0}, Case{0, 3}, Case{1, 1}}) {
    SCOPED_TRACE(QString("%1 then %2").arg(c.first).arg(c.second).toStdString());
    Icons icons;
    TigerReelView reels(QRectF(0, 0, 320, 85));
    reels.setContentInset(EdgeInsets{-52, 60, 52, -60});
    reels.setDataSource(&icons);
    ASSERT_EQ(reels.reelCount(), 3);
    EXPECT_EQ(reels.strip(0).size(), 24);
    EXPECT_EQ(reels.strip(2).size(), 32);
    EXPECT_EQ(reels.contentView()->frame(), QRectF(60, -52, 320, 85));
    EXPECT_EQ(reels.reelRect(1), QRectF(118, -52, 42, 85));
    for (int result : {c.first, c.second}) {
      reels.setSlotResults({result, result, result});
      reels.startSliding();
      advance(TigerReelView::kSlideSeconds + 0.05);
      for (int r = 0; r < 3; ++r)
        EXPECT_EQ(reels.pictureInWindow(r), (1 + result) % 4) << r;
      EXPECT_EQ(reels.currentSlotResults(), QList<int>({result, result, result}));
    }
    // The strips keep their icons, lowest first, 80 points apart.
    for (int r = 0; r < 3; ++r) {
      const auto& strip = reels.strip(r);
      for (int k = 1; k < strip.size(); ++k)
        ASSERT_EQ(strip[k - 1].y - strip[k].y, 80) << r << " " << k;
    }
  }
}

// One sliding flag for all reel views: while one slides, another neither
// starts nor takes results; a reel view that goes mid-spin clears it.
TEST_F(TigerShakeTest, SharedSlidingFlag) {
  Icons icons;
  auto* first = new TigerReelView(QRectF(0, 0, 320, 85));
  first->setDataSource(&icons);
  TigerReelView second(QRectF(0, 0, 320, 85));
  second.setDataSource(&icons);
  first->setSlotResults({1, 1, 1});
  first->startSliding();
  EXPECT_TRUE(TigerReelView::isSliding());
  second.setSlotResults({2, 2, 2});
  EXPECT_TRUE(second.slotResults().isEmpty());
  second.startSliding();
  advance(1);
  EXPECT_EQ(second.stripOffset(0), 0);
  delete first;
  EXPECT_FALSE(TigerReelView::isSliding());
  second.setSlotResults({2, 2, 2});
  second.startSliding();
  EXPECT_TRUE(TigerReelView::isSliding());
  advance(TigerReelView::kSlideSeconds + 0.05);
  EXPECT_FALSE(TigerReelView::isSliding());
  EXPECT_EQ(second.pictureInWindow(0), 3);
}

// The timeline: the sound at the start, the lights at 0.5 s and back at
// 1.5 s, "tigerEnd" at the stop. A shake mid-spin replays the sound only; a
// shake after the stop does nothing: one end per game. Shaking is off.
TEST_F(TigerShakeTest, TimelineAndOneEndPerGame) {
  FLClient::currentClient().setShakeEnable(true);
  int shellShakes = 0;
  HomeShell::shared().shake = [&] { ++shellShakes; };
  TigerShakeViewController* game = present("3");
  EXPECT_FALSE(FLClient::currentClient().shakeEnable());
  EXPECT_EQ(sounds->plays("shake.mp3"), 1);
  ImageView* back = game->backImgView();
  EXPECT_TRUE(game->slotImageViews().last()->isHidden());
  advance(0.49);
  EXPECT_EQ(back->image().name(), "tiger_bg_base");
  advance(0.02);
  EXPECT_EQ(back->image().name(), "tiger_bg_ch");
  advance(1.0);
  EXPECT_EQ(back->image().name(), "tiger_bg_base");

  HomeShell::shared().shakeNow();  // mid-spin
  EXPECT_EQ(sounds->plays("shake.mp3"), 2);
  EXPECT_EQ(shellShakes, 1);  // the shell's gate still sees every shake
  advance(TigerReelView::kSlideSeconds - 1.51 - 0.05);
  EXPECT_EQ(ends, 0);
  advance(0.1);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(game->hasEnded());
  HomeShell::shared().shakeNow();
  advance(TigerReelView::kSlideSeconds + 1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(sounds->plays("shake.mp3"), 2);
  EXPECT_FALSE(TigerReelView::isSliding());
}

TEST_F(TigerShakeTest, Render) {
  present("2");
  advance(2.5);
  save("tiger_spinning.png");
  advance(3);
  save("tiger_stopped.png");
}
