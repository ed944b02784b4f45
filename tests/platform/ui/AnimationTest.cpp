/*
 * Checks that view, layer and Qt animations move only with the manual clock that advance() drives.
 * Model values change at once, while presentation values follow the clock. Completions report true
 * when an animation ends and false when it is taken over. The easing helpers Timing::sample and
 * backEaseIn are checked as numbers. A final case covers Qt's own animation groups, including
 * pauses and animations started after all others stopped.
 */
#include <QPauseAnimation>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>

#include "UiTestSupport.h"
#include "platform/ui/View.h"

using AnimationTest = UiTest;

TEST_F(AnimationTest, ViewAnimationMovesShownFrameOnTheClockAndCompletes) {
  auto* v = new View(QRectF(0, 0, 100, 100));
  window->addSubview(v);
  bool done = false;
  // Duration 0.5, delay 0, linear. Halfway, after 0.25, the shown x is near 50 of the 0 to 100
  // move.
  View::animate(
      0.5, 0, Curve::Linear, [v] { v->setFrame(QRectF(100, 0, 100, 100)); },
      [&](bool finished) { done = finished; });
  EXPECT_EQ(v->frame().x(), 100);  // the value changes at once
  EXPECT_EQ(v->presentationFrame().x(), 0);
  advance(0.25);
  EXPECT_NEAR(v->presentationFrame().x(), 50, 3);
  EXPECT_FALSE(done);
  advance(0.25);
  EXPECT_EQ(v->presentationFrame().x(), 100);
  // Once the animation ends, the widget geometry agrees with the model frame too.
  EXPECT_EQ(v->geometry().x(), 100);
  EXPECT_TRUE(done);
}

TEST_F(AnimationTest, ElasticAndBackCurvesSampleIntoKeyframes) {
  // Samples the curve from 0.1 to 1.0 into 60 values. The first value equals the start and the
  // last lands on the end.
  const QVariantList v = Timing::sample(Timing::elasticEaseOut, 0.1, 1.0, 60);
  ASSERT_EQ(v.size(), 60);
  EXPECT_NEAR(v.first().toDouble(), 0.1, 1e-9);
  EXPECT_NEAR(v.last().toDouble(), 1.0, 1e-3);
  double peak = 0;
  for (const auto& x : v)
    peak = std::max(peak, x.toDouble());
  EXPECT_GT(peak, 1.0);  // elastic overshoot
  // backEaseIn(0.5) must be exactly 0.125 − 0.5 = −0.375, below zero.
  EXPECT_NEAR(Timing::backEaseIn(0.5), 0.125 - 0.5, 1e-9);
  EXPECT_LT(Timing::backEaseIn(0.3), 0);  // pulls back first
}

TEST_F(AnimationTest, LayerAnimationShowsKeyframesWithoutChangingTheModelAndCanRepeat) {
  auto* v = new View(QRectF(0, 0, 10, 10));
  window->addSubview(v);
  // Keyframes 0, 1, 0.5 over one second. At 0.25 the shown alpha is 0.5, halfway to the second
  // value. At 0.75 it is 0.75, halfway from 1 down to 0.5.
  LayerAnimation a = LayerAnimation::keyframes(LayerProperty::Opacity, {0.0, 1.0, 0.5}, 1.0);
  bool finished = false;
  a.completion = [&](bool f) { finished = f; };
  v->addAnimation(a, "fade");
  advance(0.25);
  EXPECT_NEAR(v->presentationAlpha(), 0.5, 0.05);
  EXPECT_EQ(v->alpha(), 1.0);
  advance(0.5);
  EXPECT_NEAR(v->presentationAlpha(), 0.75, 0.05);
  advance(0.3);
  EXPECT_TRUE(finished);
  EXPECT_FALSE(v->hasAnimation("fade"));
  // After its last frame the layer animation is removed, and the shown alpha returns to the model
  // value of 1, which it never changed.
  EXPECT_EQ(v->presentationAlpha(), 1.0);

  LayerAnimation spin =
      LayerAnimation::basic(LayerProperty::Rotation, 0.0, 6.28, 1.0, Curve::Linear);
  // Infinite repeats never complete, so the spin is still present after 10.25 cycles until it is
  // removed by key.
  spin.repeatCount = std::numeric_limits<double>::infinity();
  v->addAnimation(spin, "spin");
  advance(10.25);
  EXPECT_TRUE(v->hasAnimation("spin"));
  v->removeAnimation("spin");
  // The model rotation was never set, so removing the spin leaves the identity transform.
  EXPECT_TRUE(v->presentationTransform().isIdentity());
}

TEST_F(AnimationTest, DelayAndReplacementReportTheirCompletions) {
  auto* v = new View(QRectF(0, 0, 10, 10));
  window->addSubview(v);
  std::vector<bool> results;
  View::animate(
      0.2, 0.3, Curve::EaseIn, [v] { v->setAlpha(0); }, [&](bool f) { results.push_back(f); });
  advance(0.25);
  EXPECT_EQ(v->presentationAlpha(), 1.0);  // still waiting for its delay
  // A second animation of the same property takes over. The first completion reports false and the
  // second reports true after it ends.
  View::animate(
      0.2, [v] { v->setAlpha(0.5); }, [&](bool f) { results.push_back(f); });
  advance(0.5);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_FALSE(results[0]);  // taken over
  EXPECT_TRUE(results[1]);
  EXPECT_EQ(v->presentationAlpha(), 0.5);
}

// Only the manual clock moves animations, a pause and the first frame of an
// animation started after the others ended included. Qt times a pause that
// runs alone with a timer of the wall clock, and keeps its time on the wall
// clock while nothing runs.
TEST_F(AnimationTest, OnlyTheManualClockMovesAnimations) {
  QVariantAnimation first;
  first.setDuration(100);
  first.setStartValue(0.0);
  first.setEndValue(1.0);
  first.start();
  // 0.2 is past the 100 ms duration, so this animation stops.
  advance(0.2);
  ASSERT_EQ(first.state(), QAbstractAnimation::Stopped);
  // Time passes with no animation running. The following group must not pick up this gap as
  // elapsed time.
  advance(0.1);  // nothing runs

  QSequentialAnimationGroup group;
  group.addPause(100);
  auto* slide = new QVariantAnimation(&group);
  slide->setDuration(100);
  slide->setStartValue(0.0);
  slide->setEndValue(1.0);
  group.addAnimation(slide);
  group.start();
  // A zero step starts the group without moving its time.
  advance(0);
  EXPECT_EQ(group.currentTime(), 0);
  advance(0.15);
  // 150 ms is the 100 ms pause plus 50 ms of the 100 ms slide, so the slide value is 0.5.
  EXPECT_EQ(group.currentTime(), 150);
  EXPECT_DOUBLE_EQ(slide->currentValue().toDouble(), 0.5);
  advance(0.1);
  // 250 ms exceeds the group's total of 200 ms.
  EXPECT_EQ(group.state(), QAbstractAnimation::Stopped);
}
