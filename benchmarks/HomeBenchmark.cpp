// Home screen costs, printed (not tests):
//  - cold start: from starting the program to the first painted frame with
//    ads from a sandbox server on loopback, beside starting a bare Qt Widgets
//    program that paints one label (fl_bench_bare_window; target: within
//    1.5x). Both are timed from just before the process is started, so
//    loading their libraries counts, to the end of the first paint pass that
//    shows what they wait for, as they paint by themselves (FirstFrame.h).
//    The app side is this program (linked with everything the app links) run
//    again with --cold-start-app URL HOME: it starts as main() does (the
//    launcher: settings, shell, side menu, boot ad, home) with its files in
//    HOME, kept from run to run as a returning user's are, until a home card
//    is painted. The home screen built alone (--cold-start URL) is printed
//    beside it. The server answers from this process, as a server would from
//    its own; the medians of nine each (FL_BENCH_COLD_RUNS) are compared;
//  - resident memory with 100 ads listed and every picture loaded (target: at
//    most 50 MB);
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
#include <array>
#include <cstdio>
#include <functional>

#include "BenchSupport.h"
#include "FirstFrame.h"
#include "api/HomeADEndpoints.h"
#include "app/AppLauncher.h"
#include "core/model/FLClient.h"
#include "core/net/ServerSettings.h"
#include "core/ui/BaseViewController.h"
#include "home/HomeADCarousel.h"
#include "home/HomeADListViewController.h"
#include "payments/AlipayPageSettings.h"
#include "platform/AppPaths.h"
#include "platform/MainQueue.h"
#include "platform/UserDefaults.h"
#include "platform/payapp/AlipayDesktopService.h"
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

// Whether a home card is on screen in any window.
bool homeCardShown() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    for (HomeADCarousel* carousel : window->findChildren<HomeADCarousel*>())
      if (carousel->isVisible() && !carousel->visibleCells().isEmpty()) return true;
  }
  return false;
}

// The real app's start in this fresh process, as main() makes it, against
// the server at `baseURL` with the app's files in `appHome`; prints
// "frame <ns>" once a home card was painted.
int appColdStart(char* program, const QString& baseURL, const QString& appHome) {
  qputenv("FL_SERVER_URL", baseURL.toUtf8());
  qputenv("FL_APP_HOME", appHome.toUtf8());
  int argc = 1;
  char* argv[] = {program, nullptr};
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  FirstFrameApplication app(argc, argv);
  QApplication::setApplicationName("fernlight");
  QApplication::setOrganizationName("fernlight");
  QApplication::setApplicationVersion(FL_APP_VERSION);
  AlipayService::setShared(std::make_unique<AlipayDesktopService>(alipayPageSettings));
  qint64 frame = -1;
  {
    AppLauncher launcher;
    if (launcher.start(app.arguments())) frame = app.waitForFrame(homeCardShown);
    // What the app keeps between runs is written before it goes.
    UserDefaults::resetStandard();
  }
  AlipayService::setShared(nullptr);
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
  if (argc == 4 && qstrcmp(argv[1], "--cold-start-app") == 0)
    return appColdStart(argv[0], QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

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
  QList<double> bare, homeWithAds, appWithAds;
  const QString bareProgram = QCoreApplication::applicationDirPath() + "/fl_bench_bare_window";
  QTemporaryDir appFiles;  // the app's own files, kept from start to start
  const auto bareStart = [&] { return runColdStart(bareProgram, {}); };
  const auto homeStart = [&] {
    return runColdStart(QCoreApplication::applicationFilePath(),
                        {"--cold-start", server.baseURL()});
  };
  const auto appStart = [&] {
    return runColdStart(QCoreApplication::applicationFilePath(),
                        {"--cold-start-app", server.baseURL(), appFiles.path()});
  };
  // One start of each to warm the file cache (the app's first start also
  // leaves its files as a returning user has them), then the runs, each
  // round in a turning order.
  for (int i = -1; i < runs; ++i) {
    std::array<std::pair<QList<double>*, std::function<double()>>, 3> sides{
        {{&bare, bareStart}, {&homeWithAds, homeStart}, {&appWithAds, appStart}}};
    std::rotate(sides.begin(), sides.begin() + (i + 1) % 3, sides.end());
    double ms[3];
    for (int k = 0; k < 3; ++k) {
      ms[k] = sides[k].second();
      if (ms[k] < 0) {
        std::printf("a cold start failed\n");
        return 1;
      }
    }
    if (i < 0) continue;
    for (int k = 0; k < 3; ++k)
      sides[k].first->append(ms[k]);
    if (qEnvironmentVariableIsSet("FL_BENCH_FRAMES"))
      std::printf("cold start %d: bare label %.1f ms, home alone %.1f ms, app %.1f ms\n", i,
                  bare.last(), homeWithAds.last(), appWithAds.last());
  }
  const double bareMs = median(bare), homeMs = median(homeWithAds), appMs = median(appWithAds);
  std::printf(
      "cold start, from starting the program to its first painted frame with ads (median of %d "
      "runs each): bare label %.1f ms; the app (launcher, menu, boot ad, home) %.1f ms, ratio "
      "%.2f (target 1.5); the home screen alone %.1f ms, ratio %.2f\n",
      runs, bareMs, appMs, appMs / bareMs, homeMs, homeMs / bareMs);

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
  const double baseline = residentMB(), baselineHeap = BenchSupport::heapInUseMB();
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
      "resident memory, 100 ads listed and their pictures loaded: %.1f MB (target 50; heap in "
      "use %.1f MB); %.1f MB before the 100 ads, sandbox server included (heap in use %.1f MB); "
      "%d card cells\n",
      residentMB(), BenchSupport::heapInUseMB(), baseline, baselineHeap, carousel->cellCount());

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
