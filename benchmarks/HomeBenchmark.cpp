// Home screen costs, printed (not tests):
//  - cold start: from the process's start to the first painted home frame with
//    ads from a sandbox server on loopback, beside the same start to a bare
//    Qt Widgets window painting one label (target: within 2x);
//  - resident memory with 100 ads listed and every picture loaded (target: at
//    most 60 MB);
//  - scrolling the carousel one page at 375 x 667, software raster: the
//    slowest frame (target: none over 8 ms).
// Run offscreen: QT_QPA_PLATFORM=offscreen build/benchmarks/fl_bench_home
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdio>

#include "api/HomeADEndpoints.h"
#include "core/model/FLClient.h"
#include "core/net/ServerSettings.h"
#include "core/ui/BaseViewController.h"
#include "home/HomeADCarousel.h"
#include "home/HomeADListViewController.h"
#include "platform/AppPaths.h"
#include "platform/MainQueue.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "server/SandboxServer.h"

namespace {

bool waitUntil(const std::function<bool()>& done) {
  return sandboxWaitUntil(
      [&] {
        MainQueue::main().drain();
        return done();
      },
      20000);
}

double residentMB() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
  return -1;
}

// 100 ads cycling through the sandbox's pictures, each under its own URL.
HttpResponse hundredAds(QString base) {
  while (base.endsWith('/'))
    base.chop(1);
  const char* pictures[] = {"ad_food",    "ad_books",   "ad_cinema", "ad_coffee",
                            "ad_fashion", "ad_fitness", "ad_phone",  "ad_travel"};
  QVariantList items;
  for (int i = 0; i < 100; ++i)
    items << QVariantMap{
        {"advid", QString::number(5000 + i)},
        {"advname", QString("广告%1").arg(i)},
        {"imgpath", QString("%1/images/%2.svg?n=%3").arg(base, pictures[i % 8]).arg(i)},
        {"points", "50"},
        {"backgroundcolor", "E8573C"},
        {"accountIsCollect", "0"},
        {"countAllCollect", "3"},
        {"type", "1"}};
  const EndpointKeyPair keys = HomeADEndpoints::kQueryAdvList.keys();
  return SandboxServer::success(SandboxServer::encryptFields(items, {"advid", "imgpath"}, keys));
}

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  const double appReady = sinceStart.nsecsElapsed() / 1e6;

  // The bare window: one label, shown and painted.
  QElapsedTimer bare;
  bare.start();
  {
    QLabel label(QStringLiteral("摇一摇"));
    label.resize(375, 667);
    label.show();
    label.grab();
  }
  const double bareMs = appReady + bare.nsecsElapsed() / 1e6;

  // The sandbox on loopback (not counted: it stands for the server).
  ServerSettings::shared().load(ServerSettings::sampleFile());
  SandboxServer server;
  server.start(0);
  ServerSettings::shared().setBaseURL(server.baseURL());
  QTemporaryDir appHome;
  AppPaths::setRoot(appHome.path());

  QElapsedTimer home;
  home.start();
  Screen::setMainScreenSize(QSizeF(375, 667));
  Window window;
  window.makeKeyAndVisible();
  auto* screen = new HomeADListViewController;
  window.setRootViewController(new BaseNavigationViewController(screen));
  waitUntil([&] { return !screen->adListArray().isEmpty(); });
  MainQueue::main().drain();
  window.grab();
  const double homeMs = appReady + home.nsecsElapsed() / 1e6;
  std::printf(
      "cold start to first painted frame: bare label %.1f ms, home with ads %.1f ms, "
      "ratio %.2f (target 2)\n",
      bareMs, homeMs, homeMs / bareMs);

  // 100 ads, every picture loaded by paging through them.
  server.script("/wlp/moprize_618/queryAdvList.do", hundredAds(server.baseURL()));
  const double baseline = residentMB();
  AnimationClock::useManualClock(true);
  screen->updateADListData();
  if (!waitUntil([&] { return screen->adListArray().size() == 100; })) {
    std::printf("the 100-ad list did not load\n");
    return 1;
  }
  AnimationClock::advance(0.5);
  HomeADCarousel* carousel = screen->adCollectionView();
  const double page = carousel->bounds().width();
  for (int i = 0; i < 100; ++i) {
    carousel->setContentOffset(QPointF(i * page, 0));
    const QUrl url(screen->adListArray().at(i).imgpath());
    if (!waitUntil([&] { return ImageLoader::shared().isCached(url); })) {
      std::printf("picture %d did not load: %s (ad %s)\n", i, qPrintable(url.toString()),
                  qPrintable(screen->adListArray().at(i).advid()));
      return 1;
    }
  }
  AnimationClock::advance(0.5);
  window.grab();
  std::printf(
      "resident memory, 100 ads listed and their pictures loaded: %.1f MB (target 60); "
      "%.1f MB before the 100 ads, sandbox server included; %d card cells\n",
      residentMB(), baseline, carousel->cellCount());

  // One page of scrolling, frame by frame at 60 Hz, each frame painted.
  carousel->setContentOffset(QPointF(0, 0));
  AnimationClock::advance(0.5);
  window.grab();
  double slowest = 0, total = 0;
  int frames = 0;
  carousel->setContentOffset(QPointF(page, 0), true);
  for (int i = 0; i < 40; ++i) {
    QElapsedTimer frame;
    frame.start();
    AnimationClock::advance(1.0 / 60);
    window.grab();
    const double ms = frame.nsecsElapsed() / 1e6;
    if (qEnvironmentVariableIsSet("FL_BENCH_FRAMES")) std::printf("frame %d: %.2f ms\n", i, ms);
    slowest = std::max(slowest, ms);
    total += ms;
    ++frames;
  }
  std::printf(
      "scrolling one page: %d frames, mean %.2f ms, slowest %.2f ms (target 8); "
      "now on card %d\n",
      frames, total / frames, slowest, screen->oldSelectedIndex());
  // Qt's animation timer goes with the application: hand it back first.
  AnimationClock::useManualClock(false);
  return 0;
}
