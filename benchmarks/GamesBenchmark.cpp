// Frame costs of the shake games' busiest pictures, printed (not tests), at
// 375 x 667 with the software raster:
//  - the slot machine mid-spin (all three reels moving);
//  - the coin particles held at full birth rate until their count is steady.
// Each renders 300 frames, one animation-clock frame (1/60 s) apart, and
// prints the mean and the worst frame (target: 4 ms each).
// Run offscreen: QT_QPA_PLATFORM=offscreen build/benchmarks/fl_bench_games
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "home/TigerShakeViewController.h"
#include "home/UIParticleView.h"
#include "platform/AppPaths.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

constexpr int kFrames = 300;
constexpr double kFrame = 1.0 / 60;

void report(const char* what, const std::function<void()>& frame) {
  // The first frames load and rasterize the pictures: not counted.
  for (int i = 0; i < 10; ++i) {
    AnimationClock::advance(kFrame);
    frame();
  }
  double total = 0, worst = 0;
  for (int i = 0; i < kFrames; ++i) {
    AnimationClock::advance(kFrame);
    QElapsedTimer t;
    t.start();
    frame();
    const double ms = t.nsecsElapsed() / 1e6;
    total += ms;
    worst = std::max(worst, ms);
  }
  std::printf("%s: mean %.2f ms, worst %.2f ms over %d frames (target 4 ms)\n", what,
              total / kFrames, worst, kFrames);
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  QTemporaryDir appHome;
  AppPaths::setRoot(appHome.path());
  AnimationClock::useManualClock(true);
  Screen::setMainScreenSize(QSizeF(375, 667));

  {
    Window window;
    window.makeKeyAndVisible();
    auto* host = new ViewController;
    window.setRootViewController(host);
    // Spins the reels again whenever they stop, so every frame is mid-spin.
    auto* game = new TigerShakeViewController;
    ShakeAdvModelItem award;
    award.setAdvtype("2");
    game->setTigerModel(award);
    host->presentPopupViewController(game, PopupTransition::Fade);
    AnimationClock::advance(1.0);
    TigerReelView* reels = game->slotMachine();
    report("slot machine mid-spin", [&] {
      if (!TigerReelView::isSliding()) reels->startSliding();
      window.grab();
    });
  }
  {
    Window window;
    window.makeKeyAndVisible();
    auto* particles = new UIParticleView(window.bounds());
    window.addSubview(particles);
    if (!particles->initWithFile("coinparticle")) {
      std::printf("no coin particle description\n");
      return 1;
    }
    particles->emitter().seed(1);
    // A burst stretched over an hour stays at its starting rate (100 a
    // second) for the whole run; births and deaths balance after the longest
    // life (2 s).
    particles->startWithBirthRate(100, 3600);
    AnimationClock::advance(3.0);
    const int steady = particles->emitter().particles().size();
    report("coin particles at full birth rate", [&] { window.grab(); });
    std::printf("particles alive: %d at the start, %d at the end\n", steady,
                int(particles->emitter().particles().size()));
  }
  AnimationClock::useManualClock(false);
  return 0;
}
