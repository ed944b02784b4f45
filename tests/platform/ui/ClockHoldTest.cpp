#include "UiTestSupport.h"
#include "platform/MainQueue.h"
#include "platform/ui/View.h"

// A hold of the manual clock stands in for a call that blocks the UI thread:
// the clock reads the time passed, work that fell due meanwhile runs late, at
// the first frame after it, an animation under way moves on by the time held,
// and one started right after the hold starts from there.
using ClockHoldTest = UiTest;

TEST_F(ClockHoldTest, HeldTimePassesWithNothingRunUntilTheNextStep) {
  auto* before = new View(QRectF(0, 0, 10, 10));
  auto* after = new View(QRectF(0, 0, 10, 10));
  window->addSubview(before);
  window->addSubview(after);
  View::animate(2, 0, Curve::Linear, [before] { before->setAlpha(0); });
  advance(0.5);
  int ran = 0;
  double ranAt = -1;
  MainQueue::main().postAfter(1, [&] {
    ++ran;
    ranAt = AnimationClock::now();
  });
  // Held from within a task, as a blocking call in the app's own code.
  MainQueue::main().postAfter(0.1, [after] {
    AnimationClock::hold(3);
    View::animate(2, 0, Curve::Linear, [after] { after->setAlpha(0); });
  });
  const double start = AnimationClock::now();
  const double queueStart = MainQueue::main().now();
  advance(0.2);
  EXPECT_NEAR(AnimationClock::now() - start, 3.2, 1e-6);
  EXPECT_NEAR(MainQueue::main().now() - queueStart, 3.2, 1e-6);
  // The animation under way moved on by the held time: it has ended. The one
  // started after the hold has had the frames since, not the held time.
  EXPECT_EQ(before->presentationAlpha(), 0);
  EXPECT_GT(after->presentationAlpha(), 0.9);
  EXPECT_LT(after->presentationAlpha(), 1);
  // Work due a second after the start ran late, at the first frame after
  // the hold.
  EXPECT_EQ(ran, 1);
  EXPECT_GT(ranAt, start + 3);
}
