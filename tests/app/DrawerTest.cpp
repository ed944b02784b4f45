/*
 * Tests the drawer controller on a 375×667 window with a 250-point left menu. It covers the open
 * and close animations, the shrink of the root screen, the pan thresholds, and swapping the root
 * while the menu is open. Each test checks the resulting side mode and the root view's frame and
 * transform. The fixture counts root-shown posts through an observer owned by the member `owner`,
 * so the observer goes away with the fixture. `root()` always returns the drawer's current root
 * view, so it stays correct after the root is replaced.
 */
#include "app/DrawerViewController.h"
#include "core/model/FLNotificationNames.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTestSupport.h"

class DrawerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    drawer = new DrawerViewController;
    drawer->leftViewShowWidth = 250;
    drawer->setRootViewController(new ViewController);
    drawer->setLeftViewController(new ViewController);
    window->setRootViewController(drawer);
    NotificationCenter::defaultCenter().addObserver(&owner, kFLNotificationForRootViewShow,
                                                    [this](const Notification&) { ++rootShows; });
  }
  View* root() { return drawer->currentView(); }
  DrawerViewController* drawer = nullptr;
  QObject owner;
  int rootShows = 0;
};

TEST_F(DrawerTest, OpeningShrinksTheRootToScaleZeroPointEightBesideTheMenu) {
  EXPECT_EQ(drawer->sideMode(), SideMode::None);
  EXPECT_EQ(root()->frame(), window->bounds());
  drawer->showLeftViewController(true);
  // The side mode changes only when the 0.35 s animation ends.
  EXPECT_EQ(drawer->sideMode(), SideMode::None);  // still the old value while moving
  advance(0.35);
  EXPECT_EQ(drawer->sideMode(), SideMode::Left);
  // At scale 0.8 the frame is 300 wide (375 × 0.8). It sits at y 66.7, which is 667 × 0.1, so the
  // shrink is centred vertically. The bounds keep the full size, so the shrink comes from the
  // transform, not from the frame.
  EXPECT_NEAR(root()->frame().x(), 250, 1e-6);
  EXPECT_NEAR(root()->frame().width(), 300, 1e-6);
  EXPECT_NEAR(root()->frame().y(), 667 * 0.1, 1e-6);
  EXPECT_EQ(root()->bounds().size(), QSizeF(375, 667));
  // The cover button sits on the root view so that taps on the shrunken screen reach the drawer
  // instead of the screen.
  EXPECT_EQ(drawer->coverButton()->superview(), root());
  EXPECT_EQ(drawer->leftViewController()->view()->superview(), drawer->view());
  EXPECT_DOUBLE_EQ(root()->shadowOpacity(), 0.8);

  // Opening an open menu takes no time and still sets the mode.
  drawer->showLeftViewController(true);
  advance(0);
  EXPECT_EQ(drawer->sideMode(), SideMode::Left);

  // A tap on the shrunken root screen closes the menu.
  Touch::tap(window.get(), QPointF(300, 300));
  EXPECT_EQ(rootShows, 1);
  advance(0.35);
  EXPECT_EQ(drawer->sideMode(), SideMode::None);
  EXPECT_EQ(root()->frame(), window->bounds());
  EXPECT_EQ(drawer->coverButton()->superview(), nullptr);
  EXPECT_EQ(drawer->leftViewController()->view()->superview(), nullptr);

  // Closing a closed menu still posts.
  drawer->hideSideViewController(false);
  advance(0);
  EXPECT_EQ(rootShows, 2);
  EXPECT_EQ(drawer->sideMode(), SideMode::None);
}

TEST_F(DrawerTest, LayoutScaleFollowsTheOffset) {
  // From these pairs, the scale falls 0.1 for every 60 points of offset, reaches 0.8 at 120, and
  // stays at 0.8 at 250.
  const std::pair<double, double> cases[] = {{0, 1.0}, {60, 0.9}, {120, 0.8}, {250, 0.8}};
  for (const auto& [x, scale] : cases) {
    drawer->layoutCurrentViewWithOffset(x);
    EXPECT_NEAR(root()->transform().m11(), scale, 1e-9) << x;
    EXPECT_NEAR(root()->frame().height(), 667 * scale, 1e-6) << x;
  }
}

struct PanCase {
  double releaseX;
  SideMode sideMode;
};

class DrawerPanTest : public DrawerTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(DrawerPanTest, ReleaseOpensPastTwentyPointsOrCloses) {
  // A 0.3 s pan in 10 steps: a release 15 points to the right closes the drawer, while 21 or more
  // opens it.
  Touch::pan(window.get(), QPointF(100, 300), QPointF(100 + GetParam().releaseX, 300), 0.3, 10);
  advance(0.4);
  EXPECT_EQ(drawer->sideMode(), GetParam().sideMode);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, DrawerPanTest,
                         ::testing::Values(PanCase{15, SideMode::None}, PanCase{21, SideMode::Left},
                                           PanCase{120, SideMode::Left}));

TEST_F(DrawerTest, PanHalfWayThenOpenTakesTheRemainingFraction) {
  Touch::press(window.get(), QPointF(50, 300));
  for (int i = 1; i <= 5; ++i) {
    advance(0.05);
    // Five moves of 25 points take the root to x 125, half of the 250-point menu width.
    Touch::move(window.get(), QPointF(50 + 25 * i, 300));
  }
  EXPECT_NEAR(root()->frame().x(), 125, 1e-6);
  Touch::release(window.get(), QPointF(175, 300));
  // Half the way left: half of 0.35 s.
  advance(0.17);
  EXPECT_EQ(drawer->sideMode(), SideMode::None);
  advance(0.02);
  EXPECT_EQ(drawer->sideMode(), SideMode::Left);
}

TEST_F(DrawerTest, FastOrVerticalPansDoNotStartAndWithoutRightSideLeftStaysClosed) {
  // A 100-point pan over 0.1 s is 1000 pt/s, too fast to start a drag; the next two pans are
  // mostly vertical and leftward, with no right side set.
  Touch::pan(window.get(), QPointF(50, 300), QPointF(150, 300), 0.1, 2);  // 1000 pt/s
  advance(0.4);
  EXPECT_EQ(drawer->sideMode(), SideMode::None);
  EXPECT_EQ(root()->frame().x(), 0);
  Touch::pan(window.get(), QPointF(50, 200), QPointF(80, 400), 0.5, 10);  // mostly vertical
  advance(0.4);
  EXPECT_EQ(root()->frame().x(), 0);
  Touch::pan(window.get(), QPointF(300, 300), QPointF(200, 300), 0.5, 10);  // left, no right side
  EXPECT_EQ(root()->frame().x(), 0);
  advance(0.4);
  EXPECT_EQ(drawer->sideMode(), SideMode::None);

  // Turning off the swipe stops the pan from opening the menu, but opening it in code still works.
  drawer->setNeedSwipeShowMenu(false);
  Touch::pan(window.get(), QPointF(50, 300), QPointF(200, 300), 0.5, 10);
  advance(0.4);
  EXPECT_EQ(drawer->sideMode(), SideMode::None);
  drawer->showLeftViewController(false);
  advance(0);
  EXPECT_EQ(drawer->sideMode(), SideMode::Left);
}

TEST_F(DrawerTest, NewRootWhileOpenTakesTheShrunkenPlace) {
  drawer->showLeftViewController(false);
  advance(0);
  auto* next = new ViewController;
  // The new root takes the shrunken place at once, including the cover button, and closing the
  // menu restores the full frame.
  drawer->setRootViewController(next);
  EXPECT_EQ(root(), next->view());
  EXPECT_NEAR(root()->frame().x(), 250, 1e-6);
  EXPECT_EQ(drawer->coverButton()->superview(), root());
  drawer->hideSideViewController();
  advance(0.35);
  EXPECT_EQ(root()->frame(), window->bounds());
}

// A root screen replaced from the menu is deleted on a later turn, but from
// that moment it hears nothing the app posts: not the closing menu's
// root-shown, not by itself, the screens it holds or their views.
TEST_F(DrawerTest, AReplacedRootHearsNothingMore) {
  auto* old = new ViewController;
  auto* inner = new ViewController;
  old->addChildViewController(inner);
  old->view()->addSubview(inner->view());
  auto* cell = new View(QRectF(0, 0, 10, 10));
  inner->view()->addSubview(cell);
  drawer->setRootViewController(old);
  QStringList heard;
  NotificationCenter& center = NotificationCenter::defaultCenter();
  // Observers sit on the old root, a child screen inside it, a plain QObject child of that screen,
  // and a view deep inside it. Each one records its class name if it is ever called.
  for (QObject* o : {static_cast<QObject*>(old), static_cast<QObject*>(inner),
                     static_cast<QObject*>(new QObject(inner)), static_cast<QObject*>(cell)})
    center.addObserver(o, kFLNotificationForRootViewShow,
                       [&heard, o](const Notification&) { heard << o->metaObject()->className(); });
  drawer->showLeftViewController(false);
  advance(0);
  // Replacing the root while the menu is open, then closing with animation, posts root-shown once;
  // only the fixture's observer may hear it.
  drawer->setRootViewController(new ViewController);
  drawer->hideSideViewController(true);
  EXPECT_TRUE(heard.isEmpty()) << heard.join(", ").toStdString();
  EXPECT_EQ(rootShows, 1);  // what stays hears it
  // Lets the close animation finish before the fixture is torn down.
  advance(0.4);
}
