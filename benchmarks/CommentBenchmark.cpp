// The comment list with 1,000 comments (every fifth with replies, some of
// them official) scrolled from top to bottom at 375x667 in the software
// raster: the worst and the mean frame (target: 8 ms), and the live cells
// and resident memory at the top, the middle and the bottom (target: flat).
// The event loop turns between frames, as in the app.
// The comments come page by page from the sandbox on loopback, as the app
// gets them.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchSupport.h"
#include "comments/CommentVC.h"
#include "comments/TalbleCell.h"
#include "core/net/ServerSettings.h"
#include "core/ui/BaseViewController.h"
#include "platform/AppPaths.h"
#include "platform/MainQueue.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "server/SandboxServer.h"

namespace {

using BenchSupport::residentMB;
using BenchSupport::waitUntil;

QVariantList thousandComments() {
  QVariantList out;
  for (int i = 0; i < 1000; ++i) {
    QVariantList replies;
    if (i % 5 == 0) {
      replies << QVariantMap{{"sendUserMap", QVariantMap{{"nickname", "摇友"}, {"phone", "1"}}},
                             {"atUserMap", QVariantMap{{"nickname", QString("用户%1").arg(i)}}},
                             {"commentsType", QVariant::fromValue(nullptr)},
                             {"commentsContent", "同感,我也摇到了优惠券"}};
      replies << QVariantMap{{"sendUserMap", QVariant::fromValue(nullptr)},
                             {"commentsType", "GF"},
                             {"commentsContent", "感谢支持,欢迎常来!"}};
    }
    out << QVariantMap{
        {"sendUserMap", QVariantMap{{"headImg", ""}, {"nickname", QString("用户%1").arg(i)}}},
        {"userId", QString::number(20000 + i)},
        {"commentsId", QString("B%1").arg(i)},
        {"commentsParentId", ""},
        {"commentsContent",
         QString("第%1条评论:活动不错,奖品丰富,下次还来摇!").repeated(1 + i % 3).arg(i)},
        {"commentsList", replies}};
  }
  return out;
}

int liveCells(CommentVC* screen) {
  return int(screen->myTableView()->findChildren<TalbleCell*>().size());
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
  server.state().insert("comments", QVariantMap{{"9000", thousandComments()}});
  QTemporaryDir appHome;
  AppPaths::setRoot(appHome.path());

  Screen::setMainScreenSize(QSizeF(375, 667));
  Window window;
  window.makeKeyAndVisible();
  auto* screen = new CommentVC;
  screen->setAdvid("9000");
  screen->setCommentTitle("基准");
  window.setRootViewController(new BaseNavigationViewController(screen));
  AnimationClock::useManualClock(true);
  AnimationClock::advance(0.1);
  waitUntil([&] { return !screen->isLoading() && !screen->dataArray().isEmpty(); });
  while (screen->pageIndex() < screen->pageCount() - 1) {
    screen->loadMore();
    waitUntil([&] { return !screen->isLoading(); });
    AnimationClock::advance(1.1);
  }
  std::printf("comments listed: %d\n", int(screen->dataArray().size()));

  TableView* table = screen->myTableView();
  const double bottom = table->maximumOffset().y();
  const double step = 40;
  double worst = 0, total = 0, worstAt = 0;
  int frames = 0;
  for (double y = 0;; y = std::min(bottom, y + step)) {
    QElapsedTimer t;
    t.start();
    table->setContentOffset(QPointF(0, y));
    window.grab();
    const double ms = t.nsecsElapsed() / 1e6;
    if (ms > worst) {
      worst = ms;
      worstAt = y;
    }
    total += ms;
    ++frames;
    // A turn of the event loop between frames, as the app has: views a reused
    // cell let go (deleteLater) are deleted there. (Outside a running loop,
    // deferred deletes have to be asked for.)
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (frames == 1 || std::abs(y - bottom / 2) < step / 2 || y >= bottom)
      std::printf("%-6s offset %7.0f: live cells %d, resident %.1f MB (heap in use %.1f MB)\n",
                  frames == 1 ? "top" : (y >= bottom ? "bottom" : "middle"), y, liveCells(screen),
                  residentMB(), BenchSupport::heapInUseMB());
    if (y >= bottom) break;
  }
  std::printf("frames %d: worst %.2f ms (at offset %.0f), mean %.2f ms (target 8 ms)\n", frames,
              worst, worstAt, total / frames);
  // Qt's animation timer goes with the application: hand it back first.
  AnimationClock::useManualClock(false);
  return 0;
}
