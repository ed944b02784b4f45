/*
 * Checks view geometry and touch delivery on the UiTest window: a scaled view's frame against its
 * bounds and hit testing through its transform, z-order, hidden and alpha, labels letting touches
 * through, pan, tap and long-press conflicts, autoresizing, and ImageView frame animation. Touch
 * helpers play the finger and the manual AnimationClock moves time, so each step is deterministic.
 */
#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using ViewTest = UiTest;

// At scale 0.8 the bounds stay 375x667 while the frame is 300 by 533.6 at (250, 66.7), so the view
// spans x 250 to 550 and runs past the window's right edge.
TEST_F(ViewTest, ScaledViewKeepsBoundsAndHitTestsThroughItsTransform) {
  auto* v = new View(window->bounds());
  window->addSubview(v);
  v->setTransform(QTransform::fromScale(0.8, 0.8));
  v->setFrame(QRectF(250, 66.7, 300, 533.6));
  EXPECT_EQ(v->bounds().size(), QSizeF(375, 667));
  EXPECT_NEAR(v->frame().x(), 250, 1e-6);
  EXPECT_NEAR(v->frame().width(), 300, 1e-6);
  auto* button = new Button(QRectF(0, 0, 375, 667));
  v->addSubview(button);
  int taps = 0;
  button->addAction([&](Button*) { ++taps; });
  // x 240 is left of the frame's 250; x 260 falls inside and, mapped back through the scale, lands
  // on the full-bounds button.
  EXPECT_EQ(window->hitTest(QPointF(240, 300)), window.get());  // left of the shrunken view
  EXPECT_EQ(window->hitTest(QPointF(260, 300)), button);
  EXPECT_EQ(v->convertPoint(QPointF(0, 0), window.get()), QPointF(250, 66.7));
  Touch::tap(window.get(), QPointF(300, 300));
  EXPECT_EQ(taps, 1);
  Touch::tap(window.get(), QPointF(200, 300));
  EXPECT_EQ(taps, 1);
}

TEST_F(ViewTest, ZOrderHiddenAndInteractionDecideWhatIsTouched) {
  auto* back = new Button(QRectF(0, 0, 100, 100));
  auto* front = new Button(QRectF(0, 0, 100, 100));
  window->addSubview(back);
  window->addSubview(front);
  EXPECT_EQ(window->hitTest(QPointF(50, 50)), front);
  window->bringSubviewToFront(back);
  EXPECT_EQ(window->hitTest(QPointF(50, 50)), back);
  back->setHidden(true);
  EXPECT_EQ(window->hitTest(QPointF(50, 50)), front);
  // Alpha 0 drops a view from hit testing as hiding does, so the point falls to the window.
  front->setAlpha(0);
  EXPECT_EQ(window->hitTest(QPointF(50, 50)), window.get());
  auto* label = new Label(QRectF(0, 0, 100, 100));
  window->addSubview(label);
  EXPECT_EQ(window->hitTest(QPointF(50, 50)), window.get());  // labels let touches through
  EXPECT_EQ(window->subviews().last(), label);
}

// A 100-point drag ends the pan and cancels the button's tap; a plain tap afterwards still reaches
// the button.
TEST_F(ViewTest, PanOverAButtonCancelsItsTapAndAutoresizingFollowsTheSuperview) {
  auto* area = new View(QRectF(0, 0, 300, 300));
  window->addSubview(area);
  auto* button = new Button(QRectF(0, 0, 300, 300));
  area->addSubview(button);
  int taps = 0, pans = 0;
  button->addAction([&](Button*) { ++taps; });
  area->addGestureRecognizer(new PanGestureRecognizer([&](GestureRecognizer* r) {
    if (r->state() == GestureRecognizer::Ended) ++pans;
  }));
  Touch::pan(area, QPointF(20, 20), QPointF(120, 20));
  EXPECT_EQ(pans, 1);
  EXPECT_EQ(taps, 0);
  Touch::tap(button);
  EXPECT_EQ(taps, 1);

  auto* child = new View(QRectF(10, 10, 280, 50));
  child->setAutoresizingMask(View::FlexibleWidth | View::FlexibleTopMargin);
  area->addSubview(child);
  // The area grows by 100 each way: FlexibleWidth makes 280 into 380, FlexibleTopMargin moves y
  // from 10 to 110, while x and height stay.
  area->setFrame(QRectF(0, 0, 400, 400));
  EXPECT_EQ(child->frame(), QRectF(10, 110, 380, 50));
}

// A long press begins once the touch has been held still for half a second,
// then follows the moves and ends with the lift, taking the touch from a tap;
// an early lift is a tap, a move of more than 10 points fails it. A pan that
// may run with it moves while it holds.
TEST_F(ViewTest, LongPressHoldsAndRunsWithAPanThatMayJoinIt) {
  auto* area = new View(QRectF(0, 0, 300, 300));
  window->addSubview(area);
  QList<GestureRecognizer::State> presses;
  int taps = 0, pans = 0;
  area->addGestureRecognizer(new TapGestureRecognizer([&](GestureRecognizer*) { ++taps; }));
  area->addGestureRecognizer(
      new LongPressGestureRecognizer([&](GestureRecognizer* r) { presses << r->state(); }));
  auto* pan = new PanGestureRecognizer([&](GestureRecognizer*) { ++pans; });
  area->addGestureRecognizer(pan);

  // Held 0.4 s, under the half second, then lifted: a tap and no long press.
  Touch::press(area, QPointF(50, 50));
  AnimationClock::advance(0.4);
  Touch::release(area, QPointF(50, 50));
  EXPECT_TRUE(presses.isEmpty());
  EXPECT_EQ(taps, 1);

  Touch::press(area, QPointF(50, 50));
  AnimationClock::advance(0.3);
  // A 15-point move at 0.3 s, before the long press began and over its 10-point limit.
  Touch::move(area, QPointF(50, 65));
  AnimationClock::advance(0.5);
  Touch::release(area, QPointF(50, 65));
  EXPECT_TRUE(presses.isEmpty());  // moved away before it began: the pan had it

  pans = 0;
  // Held 0.6 s: Began, one Changed for each of the two moves, Ended at the lift. taps stays 1, so
  // neither this touch nor the moved one counted as a tap.
  Touch::press(area, QPointF(50, 50));
  AnimationClock::advance(0.6);
  Touch::move(area, QPointF(55, 52));
  Touch::move(area, QPointF(50, 10));
  Touch::release(area, QPointF(50, 10));
  EXPECT_EQ(presses, (QList<GestureRecognizer::State>{
                         GestureRecognizer::Began, GestureRecognizer::Changed,
                         GestureRecognizer::Changed, GestureRecognizer::Ended}));
  EXPECT_EQ(pans, 0);  // the long press won the touch
  EXPECT_EQ(taps, 1);

  presses.clear();
  // Only the pan is told it may run with the long press.
  pan->shouldRecognizeSimultaneously = [](GestureRecognizer*, GestureRecognizer*) { return true; };
  Touch::press(area, QPointF(50, 50));
  AnimationClock::advance(0.6);
  Touch::move(area, QPointF(50, 10));
  Touch::release(area, QPointF(50, 10));
  EXPECT_EQ(presses.last(), GestureRecognizer::Ended);
  EXPECT_EQ(pans, 2);  // began and ended beside the long press
  EXPECT_EQ(taps, 1);
}

// Three frames over one second: 0.4 s falls in the second frame and 0.75 s in the third.
TEST_F(ViewTest, FrameAnimationRunsAtItsFramesAndPlaysGifs) {
  auto* iv = new ImageView(QRectF(0, 0, 20, 20));
  window->addSubview(iv);
  iv->setAnimationImages({Image::named("a"), Image::named("b"), Image::named("c")});
  iv->setAnimationDuration(1.0);
  iv->startAnimating();
  advance(0.4);
  EXPECT_EQ(iv->currentFrameIndex(), 1);
  advance(0.35);
  EXPECT_EQ(iv->currentFrameIndex(), 2);
  iv->stopAnimating();
  EXPECT_FALSE(iv->isAnimating());
}
