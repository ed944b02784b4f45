// Home screen costs, printed (not tests):
//  - cold start: from starting the program to the first painted home frame
//    with ads from a sandbox server on loopback, beside starting a bare Qt
//    Widgets program that paints one label (fl_bench_bare_window; target:
//    within 2x). Both are timed from just before the process is started, so
//    loading their libraries counts, to the end of the first paint pass that
//    shows what they wait for, as they paint by themselves (FirstFrame.h); the home side is this
//    program (linked with everything the app links) run again with --cold-start URL. The server
//    answers from this process, as a server would from its own; the medians of nine each
//    (FL_BENCH_COLD_RUNS) are compared;
//  - resident memory with 100 ads listed and every picture loaded (target: at
//    most 60 MB);
//  - scrolling the carousel one page at 375 x 667, software raster: the
//    slowest frame (target: none over 8 ms).
// Run offscreen: QT_QPA_PLATFORM=offscreen build/benchmarks/fl_bench_home
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdio>

#include "BenchSupport.h"
#include "FirstFrame.h"
#include "api/HomeADEndpoints.h"
#include "core/model/FLClient.h"
#include "core/net/ServerSettings.h"
#include "core/ui/BaseViewController.h"
#include "home/HomeADCarousel.h"
#include "home/HomeADListViewController.h"
#include "platform/AppPaths.h"
#include "platform/MainQueue.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "server/SandboxServer.h"

namespace {

using BenchSupport::residentMB;
using BenchSupport::waitUntil;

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

// The home side of a cold start, in this fresh process: builds the home
// screen, loads the ads from the server at `baseURL` and, once the window has
// painted a frame with a card, prints "frame <ns>" (the monotonic clock).
int coldStart(int argc, char** argv, const QString& baseURL) {
  FirstFrameApplication app(argc, argv);
  // Set-up that stands for the device and the server.
  ServerSettings::shared().load(ServerSettings::sampleFile());
  ServerSettings::shared().setBaseURL(baseURL);
  QTemporaryDir appHome;
  AppPaths::setRoot(appHome.path());

  Screen::setMainScreenSize(QSizeF(375, 667));
  qint64 frame = -1;
  {
    Window window;
    window.makeKeyAndVisible();
    auto* screen = new HomeADListViewController;
    window.setRootViewController(new BaseNavigationViewController(screen));
    // The frame counts once the carousel shows a card, not when the list came.
    frame = app.waitForFrame([&] { return !screen->adCollectionView()->visibleCells().isEmpty(); });
  }
  // Settings still pending go to the app's folder before it is removed.
  UserDefaults::resetStandard();
  if (frame < 0) return 1;
  std::printf("frame %lld\n", static_cast<long long>(frame));
  return 0;
}

// Starts `program` with `arguments` for one cold start: the time from just
// before the start to the frame it reports, in ms, or a negative number when
// it failed. The event loop keeps serving the sandbox meanwhile.
double runColdStart(const QString& program, const QStringList& arguments) {
  QProcess child;
  child.setProcessChannelMode(QProcess::SeparateChannels);
  QEventLoop loop;
  QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&child, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
  const qint64 started = FirstFrameApplication::monotonicNs();
  child.start(program, arguments);
  loop.exec();
  if (child.state() != QProcess::NotRunning) child.waitForFinished();
  const QByteArray out = child.readAllStandardOutput();
  const qsizetype at = out.indexOf("frame ");
  if (child.exitCode() != 0 || at < 0) return -1;
  return (out.mid(at + 6).trimmed().toLongLong() - started) / 1e6;
}

double median(QList<double> values) {
  std::sort(values.begin(), values.end());
  const qsizetype n = values.size();
  return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  if (argc == 3 && qstrcmp(argv[1], "--cold-start") == 0)
    return coldStart(1, argv, QString::fromLocal8Bit(argv[2]));

  QApplication app(argc, argv);
  // The sandbox on loopback, in this process: it stands for the server.
  ServerSettings::shared().load(ServerSettings::sampleFile());
  SandboxServer server;
  server.start(0);
  ServerSettings::shared().setBaseURL(server.baseURL());
  QTemporaryDir appHome;
  AppPaths::setRoot(appHome.path());

  // Cold starts: each in a fresh process, both sides alike, alternating
  // which goes first; one pair to warm the file cache, then the medians.
  const int runs = qEnvironmentVariableIntValue("FL_BENCH_COLD_RUNS") > 0
                       ? qEnvironmentVariableIntValue("FL_BENCH_COLD_RUNS")
                       : 9;
  QList<double> bare, homeWithAds;
  const QString bareProgram = QCoreApplication::applicationDirPath() + "/fl_bench_bare_window";
  const auto bareStart = [&] { return runColdStart(bareProgram, {}); };
  const auto homeStart = [&] {
    return runColdStart(QCoreApplication::applicationFilePath(),
                        {"--cold-start", server.baseURL()});
  };
  for (int i = -1; i < runs; ++i) {
    const bool bareFirst = i % 2 == 0;
    const double a = bareFirst ? bareStart() : homeStart();
    const double b = bareFirst ? homeStart() : bareStart();
    const double bareMs = bareFirst ? a : b, homeMs = bareFirst ? b : a;
    if (bareMs < 0 || homeMs < 0) {
      std::printf("a cold start failed\n");
      return 1;
    }
    if (qEnvironmentVariableIsSet("FL_BENCH_FRAMES"))
      std::printf("cold start %d: bare label %.1f ms, home with ads %.1f ms\n", i, bareMs, homeMs);
    if (i < 0) continue;
    bare << bareMs;
    homeWithAds << homeMs;
  }
  const double bareMs = median(bare), homeMs = median(homeWithAds);
  std::printf(
      "cold start, from starting the program to its first painted frame (median of %d "
      "runs each): bare label "
      "%.1f ms, home with ads %.1f ms, ratio %.2f (target 2)\n",
      runs, bareMs, homeMs, homeMs / bareMs);

  // The home screen for the memory and scrolling figures.
  Screen::setMainScreenSize(QSizeF(375, 667));
  Window window;
  window.makeKeyAndVisible();
  auto* screen = new HomeADListViewController;
  window.setRootViewController(new BaseNavigationViewController(screen));
  if (!waitUntil([&] { return !screen->adCollectionView()->visibleCells().isEmpty(); })) {
    std::printf("the home list did not load\n");
    return 1;
  }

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
  UserDefaults::resetStandard();
  return 0;
}
