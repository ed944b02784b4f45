#include <QPointer>

#include "UiTestSupport.h"
#include "platform/MainQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/CountdownLabel.h"
#include "platform/ui/NavigationController.h"

using CountdownLabelTest = UiTest;

TEST_F(CountdownLabelTest, CountsDownOnTheSecondThroughTheFormatterAndFinishesOnceAtZero) {
  auto* label = new CountdownLabel(QRectF(0, 0, 200, 20));
  window->addSubview(label);
  int finished = 0;
  label->setFormatter([](qint64 s) { return QStringLiteral("还剩%1秒").arg(s); });
  label->setFinished([&] { ++finished; });
  // 2.5 s: shows 3 (a started second counts), 2 after half a second.
  label->setEndTime(MainQueue::main().now() + 2.5);
  EXPECT_EQ(label->text(), "还剩3秒");
  advance(0.4);
  EXPECT_EQ(label->text(), "还剩3秒");
  advance(0.2);
  EXPECT_EQ(label->text(), "还剩2秒");
  advance(1.0);
  EXPECT_EQ(label->text(), "还剩1秒");
  EXPECT_EQ(finished, 0);
  advance(1.0);
  EXPECT_EQ(label->text(), "还剩0秒");
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(label->isCounting());
  advance(5);
  EXPECT_EQ(finished, 1);

  // An end time already past shows 0 and finishes at once.
  label->setEndTime(MainQueue::main().now() - 10);
  EXPECT_EQ(label->text(), "还剩0秒");
  EXPECT_EQ(finished, 2);
}

TEST_F(CountdownLabelTest, LeavesNoTickBehindWhenRemovedOrDestroyedAndGoesOnWhenAddedBack) {
  const int before = MainQueue::main().pendingCount();
  auto* label = new CountdownLabel(QRectF(0, 0, 200, 20));
  label->setSecondsLeft(10);  // not in a tree yet: shows the text, no tick
  EXPECT_EQ(label->text(), "10");
  EXPECT_FALSE(label->isCounting());
  window->addSubview(label);
  EXPECT_TRUE(label->isCounting());
  advance(3);
  EXPECT_EQ(label->text(), "7");

  label->removeFromSuperview();
  EXPECT_FALSE(label->isCounting());
  EXPECT_EQ(MainQueue::main().pendingCount(), before);
  advance(2);
  window->addSubview(label);  // resumes against the same end time
  EXPECT_EQ(label->text(), "5");
  EXPECT_TRUE(label->isCounting());

  // Its window's subtree goes: the label stops at its next tick.
  auto* box = new View(QRectF(0, 0, 200, 40));
  window->addSubview(box);
  box->addSubview(label);
  box->removeFromSuperview();
  advance(1.5);
  EXPECT_FALSE(label->isCounting());
  EXPECT_EQ(MainQueue::main().pendingCount(), before);
  box->dispose();

  QPointer<CountdownLabel> other = new CountdownLabel(QRectF(0, 0, 200, 20));
  window->addSubview(other);
  other->setSecondsLeft(60);
  EXPECT_TRUE(other->isCounting());
  delete other.data();
  EXPECT_TRUE(other.isNull());
  EXPECT_EQ(MainQueue::main().pendingCount(), before);
  advance(2);  // nothing runs on a freed label
}

// Back from a screen pushed over it, a countdown goes on from the clock, not
// from where it was when its screen left the window.
TEST_F(CountdownLabelTest, ACountdownGoesOnWhenItsScreenShowsAgain) {
  struct Lobby : ViewController {
    CountdownLabel* countdown = nullptr;
    Button* open = nullptr;
    void viewDidLoad() override {
      countdown = new CountdownLabel(QRectF(20, 20, 200, 30));
      countdown->setSecondsLeft(100);
      view()->addSubview(countdown);
      open = new Button(QRectF(20, 100, 100, 44));
      open->setTitle("room");
      open->addAction([this](Button*) {
        auto* room = new ViewController;
        auto* back = new Button(QRectF(0, 0, 40, 40));
        back->setTitle("<");
        back->addAction([this](Button*) { navigationController()->popViewController(true); });
        room->navigationItem()->setLeftBarButtonItem(back);
        navigationController()->pushViewController(room, true);
      });
      view()->addSubview(open);
    }
  };
  auto* lobby = new Lobby;
  window->setRootViewController(new NavigationController(lobby));
  advance(10);
  EXPECT_EQ(lobby->countdown->text(), "90");
  ASSERT_TRUE(Touch::tap(lobby->open));
  advance(30);
  EXPECT_FALSE(Touch::isVisibleToUser(lobby->countdown));
  auto* nav = lobby->navigationController();
  ASSERT_EQ(nav->viewControllers().size(), 2);
  ASSERT_TRUE(Touch::tap(nav->topViewController()->navigationItem()->leftBarButtonItem()));
  advance(NavigationController::kPushDuration + 0.1);
  ASSERT_TRUE(Touch::isVisibleToUser(lobby->countdown));
  EXPECT_EQ(lobby->countdown->text(), "60");
  EXPECT_TRUE(lobby->countdown->isCounting());
  advance(5);
  EXPECT_EQ(lobby->countdown->text(), "55");
}
