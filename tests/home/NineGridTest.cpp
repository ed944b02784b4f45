#include <gtest/gtest.h>

#include <QPointer>

#include "GamesTestSupport.h"
#include "ShakeTestSupport.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "home/KoLotteryButton.h"
#include "home/KoLotteryCell.h"
#include "home/NineViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ImageView.h"

namespace {

class NineGridTest : public GamesTest {
 protected:
  void SetUp() override {
    GamesTest::SetUp();
    FLClient::resetCurrentClient();
    FLLocalCache::defaultCache().resetCache();
    FLClient::currentClient().setEnableShakeEffect(true);
    sounds = std::make_unique<SoundRecorder>();
    NotificationCenter::defaultCenter().addObserver(
        &observer, QString::fromLatin1(FLLiteralNotifications::kNineEnd),
        [this](const Notification&) { endTimes << AnimationClock::now(); });
    host = new ViewController;
    window->setRootViewController(host);
  }
  void TearDown() override {
    sounds.reset();
    GamesTest::TearDown();
  }
  NineViewController* make(const QString& kind, quint32 random = 0) {
    auto* game = new NineViewController;
    ShakeAdvModelItem award;
    award.setAdvtype(kind);
    game->setNineModel(award);
    game->setRandomSource([random] { return random; });
    return game;
  }
  // Runs the clock in small steps, noting when the light moves.
  void run(NineViewController* game, double seconds) {
    int lit = game->currentIndex();
    for (double t = 0; t < seconds; t += 0.01) {
      advance(0.01);
      if (game->currentIndex() != lit) {
        lit = game->currentIndex();
        moves << AnimationClock::now();
      }
    }
  }
  int litCount(NineViewController* game) {
    int n = 0;
    for (KoLotteryCell* cell : game->cells())
      n += cell->isLit();
    return n;
  }
  QObject observer;
  ViewController* host = nullptr;
  std::unique_ptr<SoundRecorder> sounds;
  QList<double> endTimes;
  QList<double> moves;
};

}  // namespace

// The stop value per kind and random bit, and the cells still to go.
TEST_F(NineGridTest, StopValueAndSteps) {
  struct Kind {
    int kind, bit, value;
  };
  for (const Kind& k : {Kind{0, 0, 8}, Kind{0, 1, 8}, Kind{1, 0, 7}, Kind{1, 1, 0}, Kind{2, 0, 5},
                        Kind{2, 1, 9}, Kind{3, 1, 6}, Kind{4, 1, 0}, Kind{-1, 0, 0}})
    EXPECT_EQ(NineViewController::stopValueForKind(k.kind, k.bit), k.value) << k.kind << k.bit;
  struct Steps {
    int lit, value, steps;
  };
  for (const Steps& s : {Steps{7, 8, 10},  // on the target: one full lap
                         Steps{9, 0, 0},   // stop value 0 on the tenth cell: no step
                         Steps{8, 0, 1}, Steps{0, 8, 7}, Steps{5, 6, 10}, Steps{4, 3, 8}})
    EXPECT_EQ(NineViewController::stepsToStop(s.lit, s.value), s.steps) << s.lit << " " << s.value;
}

// The board: ten tiles in ring order with their pictures, the centre button
// without touches, the view placed and sized for the presenter.
TEST_F(NineGridTest, Board) {
  NineViewController* game = make("0");
  host->presentPopupViewController(game, PopupTransition::DownAndOut);
  advance(0.35);
  ASSERT_EQ(game->cells().size(), 10);
  EXPECT_EQ(game->cells().at(4)->frame(), QRectF(232.5, 100, 67.5, 60));
  EXPECT_EQ(game->cells().at(9)->frame(), QRectF(0, 100, 67.5, 60));
  EXPECT_EQ(game->cells().at(3)->titleImageView()->image().name(), "thanks");
  EXPECT_EQ(game->cells().at(3)->titleImageView()->frame(), QRectF(14.75, 11, 38, 38));
  EXPECT_EQ(game->cells().at(5)->tag(), 5);
  EXPECT_EQ(game->startButton()->frame(), QRectF(77.5, 100, 145, 60));
  EXPECT_FALSE(game->startButton()->isUserInteractionEnabled());
  EXPECT_EQ(game->view()->bounds().size(), QSizeF(300, 260));
  EXPECT_FALSE(FLClient::currentClient().shakeEnable());
  save("nine_grid.png");
}

// The running light: steps at 0.7, 1.3, 1.8, 2.2, 2.5, 2.7, 2.8 s, then every
// 0.1 s; the sound at 1.5 s; one lit tile at a time.
TEST_F(NineGridTest, RunningLightTiming) {
  NineViewController* game = make("3");
  const double start = AnimationClock::now();
  host->presentPopupViewController(game, PopupTransition::Fade);
  EXPECT_EQ(game->currentIndex(), 0);
  run(game, 3.25);
  const QList<double> expected = {0.7, 1.3, 1.8, 2.2, 2.5, 2.7, 2.8, 2.9, 3.0, 3.1, 3.2};
  ASSERT_EQ(moves.size(), expected.size());
  for (int i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(moves[i] - start, expected[i], 0.011) << i;
  EXPECT_EQ(sounds->plays("shake.mp3"), 1);
  EXPECT_EQ(litCount(game), 1);
  EXPECT_TRUE(endTimes.isEmpty());
}

// Whatever tile is lit at 7 s, the light stops on the kind's picture and
// "nineEnd" follows 1.0 s after the last step, once.
TEST_F(NineGridTest, StopsOnTheKindsTile) {
  struct Case {
    QString kind;
    quint32 random;
    int stop;
  };
  for (const Case& c : {Case{"0", 0, 7}, Case{"1", 0, 6}, Case{"1", 1, 9}, Case{"2", 0, 4},
                        Case{"2", 3, 8}, Case{"3", 0, 5}, Case{"9", 1, 9}}) {
    SCOPED_TRACE(c.kind.toStdString() + " " + std::to_string(c.random));
    moves.clear();
    endTimes.clear();
    QPointer<NineViewController> game = make(c.kind, c.random);
    host->presentPopupViewController(game, PopupTransition::Fade);
    run(game, 14);
    EXPECT_EQ(game->currentIndex(), c.stop);
    EXPECT_EQ(game->cells().at(c.stop)->titleImageView()->image().name(),
              NineViewController::kPictures.at(c.stop));
    EXPECT_EQ(litCount(game), 1);
    ASSERT_EQ(endTimes.size(), 1);
    EXPECT_NEAR(endTimes.first() - moves.last(), 1.0, 0.011);
    host->dismissPopupViewController(PopupTransition::Fade);
    advance(1);
  }
}

// The deceleration: from the target tile a full lap of ten steps, 4.5 s from
// the first to the last; with stop value 0 on the tenth tile no step and the
// end 1.0 s later.
TEST_F(NineGridTest, Deceleration) {
  NineViewController* game = make("0");
  game->view();  // built, not running
  game->moveCurrentView(game->cells().at(7));
  const double start = AnimationClock::now();
  game->endLotteryWithResultValue(8);
  EXPECT_EQ(game->currentIndex(), 8);  // the first step at once
  run(game, 6);
  ASSERT_EQ(moves.size(), 9);
  EXPECT_NEAR(moves.last() - start, 4.5, 0.011);
  EXPECT_NEAR(moves[1] - moves[0], 0.2, 0.011);
  EXPECT_EQ(game->currentIndex(), 7);
  ASSERT_EQ(endTimes.size(), 1);
  EXPECT_NEAR(endTimes.first() - start, 5.5, 0.011);

  NineViewController* other = make("9");
  other->view();
  other->moveCurrentView(other->cells().at(9));
  moves.clear();
  endTimes.clear();
  const double t0 = AnimationClock::now();
  other->endLotteryWithResultValue(0);
  run(other, 2);
  EXPECT_TRUE(moves.isEmpty());
  EXPECT_EQ(other->currentIndex(), 9);
  ASSERT_EQ(endTimes.size(), 1);
  EXPECT_NEAR(endTimes.first() - t0, 1.0, 0.011);
  delete game;
  delete other;
}
