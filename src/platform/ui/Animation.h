#pragma once

#include <QEasingCurve>
#include <QList>
#include <QPointF>
#include <QVariant>
#include <functional>

class QAbstractAnimation;

// The named timing curves of view and layer animations.
enum class Curve { Linear, EaseIn, EaseOut, EaseInOut, Default };

namespace Timing {

QEasingCurve easing(Curve curve);
// f(t) = 1 + 2^(-10t) * sin(-13*pi/2 * (t + 1))
double elasticEaseOut(double t);
// f(t) = t^3 - t * sin(pi * t)
double backEaseIn(double t);
// `count` keyframe values from + f(t) * (to - from), t = i / (count - 1).
QVariantList sample(const std::function<double(double)>& f, double from, double to, int count);
QVariantList sample(const std::function<double(double)>& f, QPointF from, QPointF to, int count);

}  // namespace Timing

// The clock of animations and deferred steps. In the app it is real time. In
// tests useManualClock(true) puts Qt's animations on a manual driver, and
// advance() moves them and MainQueue's manual clock on together, frame by frame
// (1/60 s), so a test sees exactly what a user would see after that time.
namespace AnimationClock {

void useManualClock(bool manual);
bool isManual();
void advance(double seconds);
// Manual clock: `seconds` pass while the UI thread is held by a call that
// blocks it. Nothing runs and no frame comes meanwhile; the frames that follow
// run what fell due, late, and move the animations under way on by the time
// passed, as after a real hold. Tests stand in for a blocking call with it.
void hold(double seconds);
// Seconds on this clock (the manual total in tests).
double now();

// Animations with an end that are under way: started, or waiting out their
// delay. The kit marks those that move or fade what a user taps (view and
// layer animations, scrolling); ones that repeat for ever are not counted.
// Nothing in the app reads the count; tests wait for none before they tap.
void markUnderWay(QAbstractAnimation* animation);
int underWay();
// Those animations, for the stall watch.
QList<QAbstractAnimation*> underWayAnimations();

}  // namespace AnimationClock

// What a layer animation moves. Position is the view's centre in its
// superview; Scale and Rotation (radians) act about the centre.
enum class LayerProperty { Opacity, Position, PositionX, PositionY, Scale, Rotation };

// A layer animation shows a property passing through values without changing
// the view's own value (like a keyframe or basic animation of a layer).
struct LayerAnimation {
  LayerProperty property = LayerProperty::Opacity;
  QVariantList values;     // doubles, or QPointF for Position
  QList<double> keyTimes;  // 0..1 for each value; empty spreads them evenly
  double duration = 0.25;
  Curve curve = Curve::Linear;
  double repeatCount = 1;           // std::numeric_limits<double>::infinity() repeats for ever
  double beginTime = 0;             // delay in seconds
  bool removedOnCompletion = true;  // false keeps the last value shown
  std::function<void(bool finished)> completion;

  static LayerAnimation basic(LayerProperty property, const QVariant& from, const QVariant& to,
                              double duration, Curve curve = Curve::Default);
  static LayerAnimation keyframes(LayerProperty property, const QVariantList& values,
                                  double duration);
  QVariant valueAt(double progress) const;
};
