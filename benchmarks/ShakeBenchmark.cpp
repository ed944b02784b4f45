// The shake overlay's cost, printed (not a test): one frame of the overlay
// with the prize wheel mid-spin (eight award icons) at 375 x 667, software
// raster, over 300 frames of the spin; mean and worst (target: 4 ms).
// Run offscreen: QT_QPA_PLATFORM=offscreen build/benchmarks/fl_bench_shake
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "api/HomeADEndpoints.h"
#include "api/ShakeAdvModel.h"
#include "core/net/FLEncrypt.h"
#include "core/net/ServerSettings.h"
#include "home/ShakeAwardView.h"
#include "platform/AppPaths.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir home;
  AppPaths::setRoot(home.path());
  AnimationClock::useManualClock(true);
  // The endpoints' keys of the sample settings (the sandbox's).
  ServerSettings::shared().load(ServerSettings::sampleFile());
  Screen::setMainScreenSize(QSizeF(375, 667));
  Window window;
  window.makeKeyAndVisible();

  QVariantList awards;
  for (const char* type : {"1", "0", "2", "5", "3", "6", "7", "8"})
    awards << QVariantMap{{"advtype", type}, {"tuntablename", "奖品"}};
  const QString key = HomeADEndpoints::kGetShakeData.keys().desKey;
  const QVariantMap reply{
      {"status", "0"},      {"shakestyle", "1"}, {"winprize", *FLEncrypt::desEncrypt("3", key)},
      {"remaincount", "2"}, {"allcount", "3"},   {"data", awards}};
  ShakeAwardView* overlay = ShakeAwardView::defaultShakeAward();
  overlay->setCurrentModel(ShakeAdvModel::initWithDic(reply, key));
  overlay->judgeResultViewWithTag(1, "1001");
  // The spin runs from 0.9 s to 6.4 s: 300 frames at 60 Hz from 1.0 s.
  AnimationClock::advance(1.0);
  window.grab();
  double worst = 0, total = 0;
  const int frames = 300;
  for (int i = 0; i < frames; ++i) {
    QElapsedTimer frame;
    frame.start();
    AnimationClock::advance(1.0 / 60);
    window.grab();
    const double ms = frame.nsecsElapsed() / 1e6;
    worst = std::max(worst, ms);
    total += ms;
  }
  std::printf(
      "wheel mid-spin, 8 icons, 375x667: %d frames, mean %.2f ms, worst %.2f ms (target 4)\n",
      frames, total / frames, worst);
  ShakeAwardView::destory();
  // Qt's animation timer goes with the application: hand it back first.
  AnimationClock::useManualClock(false);
  return 0;
}
