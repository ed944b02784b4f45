#include <QDir>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"

// Screens build their views from view()->bounds() in viewDidLoad: under a
// navigation bar that must already be the area they are shown in, so that the
// last row of a full-height list can be scrolled into sight, and bottom bars
// sit on the window's bottom edge.
namespace {

constexpr int kRows = 30;
constexpr double kRowHeight = 44;

// A list filling the screen, as the location and settings screens build it.
class ListScreen : public ViewController {
 public:
  ScrollView* list = nullptr;
  Label* last = nullptr;

 protected:
  void viewDidLoad() override {
    list = new ScrollView(view()->bounds());
    list->setContentSize(QSizeF(view()->bounds().width(), kRows * kRowHeight));
    for (int i = 0; i < kRows; ++i) {
      auto* row = new Label(QRectF(15, i * kRowHeight, 300, kRowHeight));
      row->setText(QString("row %1").arg(i));
      list->addSubview(row);
      last = row;
    }
    view()->addSubview(list);
  }
};

// A screen without the bar (hidden as it appears), with a bar at its bottom.
class BarlessScreen : public ViewController {
 public:
  Button* bottom = nullptr;
  ScrollView* content = nullptr;

 protected:
  void viewDidLoad() override {
    const QRectF b = view()->bounds();
    content = new ScrollView(QRectF(0, 0, b.width(), b.height() - 49));
    view()->addSubview(content);
    bottom = new Button(QRectF(0, b.height() - 49, b.width(), 49));
    bottom->setBackgroundColor(Qt::red);
    bottom->setTitle("buy");
    view()->addSubview(bottom);
  }
  void viewWillAppear(bool) override {
    if (NavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  }
  void viewWillDisappear(bool) override {
    if (NavigationController* nav = navigationController()) nav->setNavigationBarHidden(false);
  }
};

class ScreenSizeTest : public UiTest {
 protected:
  // Drags the list up by hand until it stops moving.
  static void dragToTheEnd(ScrollView* list) {
    for (int i = 0; i < 10; ++i) {
      Touch::press(list, QPointF(180, 400));
      for (int step = 1; step <= 10; ++step) {
        advance(0.02);
        Touch::move(list, QPointF(180, 400 - 30 * step));
      }
      advance(0.5);  // held still: no fling
      Touch::release(list, QPointF(180, 100));
      advance(1);
    }
  }
};

TEST_F(ScreenSizeTest, TheLastRowOfAFullHeightListUnderTheBarCanBeReached) {
  auto* screen = new ListScreen;
  auto* nav = new NavigationController(screen);
  window->setRootViewController(nav);
  EXPECT_EQ(screen->view()->bounds().height(), window->bounds().height() - NavigationBar::kHeight);
  EXPECT_EQ(screen->list->frame(), screen->view()->bounds());
  // The whole list, as far as it scrolls, under the window's picture.
  const QImage whole = grabWithWholeContent(window.get());
  QDir().mkpath(TestEnv::outputDir() + "/kit");
  EXPECT_TRUE(whole.save(TestEnv::outputDir() + "/kit/list_whole.png"));
  EXPECT_EQ(whole.height(), 667 + kRows * kRowHeight - screen->list->bounds().height());
  EXPECT_EQ(screen->list->contentOffset(), QPointF(0, 0));
  dragToTheEnd(screen->list);
  EXPECT_TRUE(Touch::isVisibleToUser(screen->last));

  // A screen pushed later builds at the same size.
  auto* pushed = new ListScreen;
  nav->pushViewController(pushed, false);
  EXPECT_EQ(pushed->list->frame(), pushed->view()->bounds());
  dragToTheEnd(pushed->list);
  EXPECT_TRUE(Touch::isVisibleToUser(pushed->last));
}

TEST_F(ScreenSizeTest, ABarlessScreenKeepsItsBottomBarOnTheWindowsBottomEdge) {
  auto* nav = new NavigationController(new ListScreen);
  window->setRootViewController(nav);
  auto* barless = new BarlessScreen;
  nav->pushViewController(barless, true);
  advance(NavigationController::kPushDuration + 0.1);
  const QRectF bar = barless->bottom->convertRect(barless->bottom->bounds(), window.get());
  EXPECT_EQ(bar.bottom(), window->bounds().bottom());
  EXPECT_EQ(barless->content->frame().height(), window->bounds().height() - 49);
  EXPECT_TRUE(Touch::isVisibleToUser(barless->bottom));

  // A screen loaded before it was pushed fits too.
  auto* early = new ListScreen;
  early->view();
  nav->pushViewController(early, false);
  EXPECT_EQ(early->list->frame(), early->view()->bounds());
  dragToTheEnd(early->list);
  EXPECT_TRUE(Touch::isVisibleToUser(early->last));
}

}  // namespace
