// Prize pool frame costs, printed (not tests): the pool with 200 prizes whose
// pictures are cached, at 375 x 667, software raster. A tab switch (the
// switch, its reload and the painted frame) and a scroll step of the list
// (frame by frame at 60 Hz, each painted); the slowest frame of each
// (target: none over 16 ms).
// Run offscreen: QT_QPA_PLATFORM=offscreen build/benchmarks/fl_bench_pool
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "core/model/FLClient.h"
#include "core/model/UserInfoItem.h"
#include "core/net/ServerSettings.h"
#include "platform/AppPaths.h"
#include "platform/MainQueue.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "prizes/PrizePoolViewController.h"
#include "prizes/PrizeScreens.h"
#include "server/SandboxServer.h"
#include "server/SandboxUsers.h"

namespace {

using BenchSupport::waitUntil;

// 200 prizes in one page, every third unpaid, each picture under its own URL.
HttpResponse twoHundredPrizes(QString base) {
  while (base.endsWith('/'))
    base.chop(1);
  const char* pictures[] = {"prize_phone", "prize_headset", "prize_card", "prize_gift"};
  QVariantList items;
  for (int i = 0; i < 200; ++i) {
    QVariantMap item{
        {"exchangeid", QString("B%1").arg(i)},
        {"name", QString("奖品%1").arg(i)},
        {"imgpath", QString("%1/images/%2.svg?n=%3").arg(base, pictures[i % 4]).arg(i)},
        {"validtime", "2015-12-31 23:59:59"},
        {"exchangetime", "2015-06-01 10:00:00"},
        {"prizelevel", QString::number(1 + i % 3)}};
    if (i % 3 == 0)
      item.insert({{"payid", QString("PB%1").arg(i)},
                   {"prizeprice", "59.00"},
                   {"discount", "8"},
                   {"passtimesec", 3600 + i}});
    items << item;
  }
  return SandboxServer::json(QVariantMap{
      {"status", "0"}, {"msg", "查询成功"}, {"currpage", 0}, {"totalpages", 1}, {"data", items}});
}

double slowest(const std::function<void()>& step, int frames, QWidget& window) {
  std::vector<double> times;
  for (int f = 0; f < frames; ++f) {
    QElapsedTimer t;
    t.start();
    step();
    window.grab();
    times.push_back(t.nsecsElapsed() / 1e6);
  }
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  std::printf("scroll frames: median %.2f ms, 90th %.2f ms, first %.2f ms\n",
              sorted[sorted.size() / 2], sorted[sorted.size() * 9 / 10], times.front());
  return sorted.back();
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  ServerSettings::shared().load(ServerSettings::sampleFile());
  SandboxServer server;
  server.start(0);
  ServerSettings::shared().setBaseURL(server.baseURL());
  QTemporaryDir appHome;
  AppPaths::setRoot(appHome.path());
  QVariantMap* account = SandboxUsers::of(server).signIn("13800138000", "sandbox123");
  if (!account) return 1;
  UserInfoItem::sharedUser().setAccountId(account->value("accountId"));
  UserInfoItem::sharedUser().setSign(account->value("sign"));
  FLClient::currentClient().setShowAwardAlert(false);
  PrizeScreens::registerScreens();
  server.script("/wlp/mouserprize_618/queryUnExchangePrize.do", twoHundredPrizes(server.baseURL()));

  Screen::setMainScreenSize(QSizeF(375, 667));
  Window window;
  window.makeKeyAndVisible();
  auto* nav =
      qobject_cast<NavigationController*>(Storyboard::instantiate("PrizePool", "PrizePoolNav"));
  window.setRootViewController(nav);
  auto* pool = qobject_cast<PrizePoolViewController*>(nav->topViewController());
  AnimationClock::useManualClock(true);
  if (!waitUntil([&] { return pool->rows().size() == 200; })) {
    std::printf("the 200 prizes did not load\n");
    return 1;
  }
  // Every picture into the cache by scrolling through the list.
  TableView* table = pool->viewTableView();
  const auto rows = pool->rows();
  for (int i = 0; i < rows.size(); ++i) {
    table->scrollToRow({0, i}, TableView::Top, false);
    const QUrl url(rows[i].imgpath());
    if (!waitUntil([&] { return ImageLoader::shared().isCached(url); })) {
      std::printf("picture %d did not load\n", i);
      return 1;
    }
  }
  table->setContentOffset(QPointF(0, 0));
  AnimationClock::advance(0.5);
  window.grab();

  // Scroll step: one row height over 15 frames.
  const double step = 245.0 / 15;
  double y = 0;
  const double scrollWorst = slowest(
      [&] {
        y += step;
        table->setContentOffset(QPointF(0, y));
        AnimationClock::advance(1.0 / 60);
      },
      15 * 8, window);

  // Tab switch: away and back, each frame with the reload's answer in.
  double tabWorst = 0;
  for (int round = 0; round < 4; ++round) {
    for (int tab : {1, 0}) {
      pool->selectTab(tab);
      const int want = tab == 0 ? 200 : 1;
      waitUntil([&] { return pool->rows().size() >= want; });
      QElapsedTimer t;
      t.start();
      table->reloadData();
      AnimationClock::advance(1.0 / 60);
      window.grab();
      tabWorst = std::max(tabWorst, t.nsecsElapsed() / 1e6);
    }
  }
  std::printf(
      "prize pool, 200 prizes, cached pictures, 375 x 667: slowest scroll frame %.2f ms, "
      "slowest tab-switch frame %.2f ms (target 16)\n",
      scrollWorst, tabWorst);
  // Qt's animation timer goes with the application: hand it back first.
  AnimationClock::useManualClock(false);
  return 0;
}
