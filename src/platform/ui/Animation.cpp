#include "platform/ui/Animation.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QtMath>
#include <cmath>
#include <memory>

#include "platform/MainQueue.h"

namespace Timing {

QEasingCurve easing(Curve curve) {
  QEasingCurve c(QEasingCurve::BezierSpline);
  switch (curve) {
    case Curve::Linear:
      return QEasingCurve(QEasingCurve::Linear);
    case Curve::EaseIn:
      c.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
      break;
    case Curve::EaseOut:
      c.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
      break;
    case Curve::EaseInOut:
      c.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
      break;
    case Curve::Default:
      c.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1), QPointF(1, 1));
      break;
  }
  return c;
}

double elasticEaseOut(double t) {
  return 1 + std::pow(2.0, -10 * t) * std::sin(-13 * M_PI / 2 * (t + 1));
}

double backEaseIn(double t) {
  return t * t * t - t * std::sin(M_PI * t);
}

QVariantList sample(const std::function<double(double)>& f, double from, double to, int count) {
  QVariantList out;
  for (int i = 0; i < count; ++i) {
    const double t = count > 1 ? double(i) / (count - 1) : 1.0;
    out << from + f(t) * (to - from);
  }
  return out;
}

QVariantList sample(const std::function<double(double)>& f, QPointF from, QPointF to, int count) {
  QVariantList out;
  for (int i = 0; i < count; ++i) {
    const double t = count > 1 ? double(i) / (count - 1) : 1.0;
    out << QVariant::fromValue(from + f(t) * (to - from));
  }
  return out;
}

}  // namespace Timing

namespace {

// Drives Qt's animation timer from the manual clock instead of the screen.
class ManualDriver : public QAnimationDriver {
 public:
  // Qt's timer wants the time since the driver started.
  qint64 elapsed() const override { return m_ms - m_startMs; }
  void step(qint64 ms) {
    m_ms = ms;
    if (isRunning()) advance();
  }
  // The time moves on with no frame, as under a held thread: an animation
  // started meanwhile starts from there, and the next frame moves the others
  // on by the time passed.
  void hold(qint64 ms) { m_ms = ms; }

 protected:
  void start() override {
    m_startMs = m_ms;
    QAnimationDriver::start();
  }

 private:
  qint64 m_ms = 0;
  qint64 m_startMs = 0;
};

// Runs for as long as the clock is manual, so that Qt's animation timer never
// goes idle and never stops the driver. Stopped, Qt keeps its time on the
// wall clock, and each restart takes the wall time it read as the new
// animations' start: under a busy machine a thread put off between those
// reads would start an animation a few milliseconds in. Kept running, the
// driver alone says how far every animation is.
class KeepRunning : public QAbstractAnimation {
 public:
  int duration() const override { return -1; }

 protected:
  void updateCurrentTime(int) override {}
};

struct ClockState {
  std::unique_ptr<ManualDriver> driver;
  std::unique_ptr<KeepRunning> keepRunning;
  double total = 0;
  QElapsedTimer real;
};

ClockState& state() {
  static ClockState s = [] {
    ClockState c;
    c.real.start();
    return c;
  }();
  return s;
}

}  // namespace

namespace AnimationClock {

void useManualClock(bool manual) {
  auto& s = state();
  if (manual == bool(s.driver)) return;
  if (manual) {
    s.driver = std::make_unique<ManualDriver>();
    s.driver->install();
    s.keepRunning = std::make_unique<KeepRunning>();
    s.keepRunning->start();
    s.total = 0;
    // The driver is an object of the main thread: it goes with the
    // application, while the thread's data is still there, and not at exit
    // after it, where its destructor would read what the thread has freed.
    static const bool routine = (qAddPostRoutine([] { useManualClock(false); }), true);
    Q_UNUSED(routine);
  } else {
    s.keepRunning->stop();
    s.keepRunning.reset();
    s.driver->uninstall();
    s.driver.reset();
  }
}

bool isManual() {
  return bool(state().driver);
}

void advance(double seconds) {
  auto& s = state();
  auto& queue = MainQueue::main();
  const double frame = 1.0 / 60.0;
  double remaining = seconds < 0 ? 0 : seconds;
  // Animations started since the last step begin now, not a frame later.
  QCoreApplication::sendPostedEvents();
  if (s.driver) s.driver->step(qint64(std::llround(s.total * 1000)));
  do {
    const double step = std::min(frame, remaining);
    queue.advance(step);
    QCoreApplication::sendPostedEvents();
    s.total += step;
    if (s.driver) s.driver->step(qint64(std::llround(s.total * 1000)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    remaining -= step;
  } while (remaining > 1e-9);
  queue.drain();
  QCoreApplication::sendPostedEvents();
}

void hold(double seconds) {
  auto& s = state();
  if (!s.driver) return;
  const double held = seconds < 0 ? 0 : seconds;
  s.total += held;
  s.driver->hold(qint64(std::llround(s.total * 1000)));
  MainQueue::main().hold(held);
}

double now() {
  auto& s = state();
  return s.driver ? s.total : s.real.nsecsElapsed() / 1e9;
}

namespace {
int g_underWay = 0;
QList<QPointer<QAbstractAnimation>> g_marked;
const char* const kMarked = "fl_underWay";
}  // namespace

void markUnderWay(QAbstractAnimation* animation) {
  if (!animation || animation->loopCount() < 0 || animation->property(kMarked).toBool()) return;
  animation->setProperty(kMarked, true);
  ++g_underWay;
  g_marked << QPointer<QAbstractAnimation>(animation);
  // Released once: when it ends or is stopped, or when it goes away before it
  // ran (stopped while waiting for its delay).
  auto released = std::make_shared<bool>(false);
  QPointer<QAbstractAnimation> guard(animation);
  auto release = [released, guard] {
    if (*released) return;
    *released = true;
    --g_underWay;
    g_marked.removeIf([&guard](const QPointer<QAbstractAnimation>& marked) {
      return !marked || marked == guard;
    });
    if (guard) guard->setProperty(kMarked, false);
  };
  QObject::connect(animation, &QAbstractAnimation::stateChanged, animation,
                   [release](QAbstractAnimation::State state) {
                     if (state == QAbstractAnimation::Stopped) release();
                   });
  QObject::connect(animation, &QObject::destroyed, release);
}

int underWay() {
  return g_underWay;
}

QList<QAbstractAnimation*> underWayAnimations() {
  QList<QAbstractAnimation*> out;
  for (const QPointer<QAbstractAnimation>& marked : std::as_const(g_marked))
    if (marked) out << marked.data();
  return out;
}

}  // namespace AnimationClock

LayerAnimation LayerAnimation::basic(LayerProperty property, const QVariant& from,
                                     const QVariant& to, double duration, Curve curve) {
  LayerAnimation a;
  a.property = property;
  a.values = {from, to};
  a.duration = duration;
  a.curve = curve;
  return a;
}

LayerAnimation LayerAnimation::keyframes(LayerProperty property, const QVariantList& values,
                                         double duration) {
  LayerAnimation a;
  a.property = property;
  a.values = values;
  a.duration = duration;
  return a;
}

QVariant LayerAnimation::valueAt(double progress) const {
  if (values.isEmpty()) return {};
  if (values.size() == 1) return values.first();
  const int n = values.size();
  auto timeOf = [&](int i) { return keyTimes.size() == n ? keyTimes[i] : double(i) / (n - 1); };
  int seg = 0;
  while (seg < n - 2 && progress > timeOf(seg + 1))
    ++seg;
  const double t0 = timeOf(seg), t1 = timeOf(seg + 1);
  const double f = t1 > t0 ? std::clamp((progress - t0) / (t1 - t0), 0.0, 1.0) : 1.0;
  const QVariant& a = values[seg];
  const QVariant& b = values[seg + 1];
  if (a.typeId() == QMetaType::QPointF) {
    const QPointF pa = a.toPointF(), pb = b.toPointF();
    return QVariant::fromValue(pa + (pb - pa) * f);
  }
  return a.toDouble() + (b.toDouble() - a.toDouble()) * f;
}
