/*
 * Feeds mouse input to gesture recognizers and views the way touches are routed on a phone. On a
 * press, the Dispatcher hit-tests the window and collects the enabled recognizers of the hit view
 * and its ancestors. It then sends each move and release to them before the hit view. After each
 * step, settle takes the first recognizer that has recognized, resets the others unless the two
 * may recognize together, and may cancel the view's touch. The Touch functions send synthetic
 * mouse events through the same filter, advancing the animation clock between them.
 */
#include "platform/ui/Gesture.h"

#include <QApplication>
#include <QMouseEvent>
#include <cmath>

#include "platform/ui/Animation.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace {
constexpr double kSlop = 10;  // points a touch moves before it stops being a tap
// Lets the touch in progress settle its recognizers when one begins on a
// timer, between touch events.
void settleActiveTouch();
}  // namespace

GestureRecognizer::GestureRecognizer(Action action) {
  if (action) m_actions.push_back(std::move(action));
}

GestureRecognizer::~GestureRecognizer() = default;

// setParent makes the recognizer a QObject child of the view, so it is deleted with it; detach
// clears only the pointer and leaves the parent.
void GestureRecognizer::attach(View* view) {
  m_view = view;
  setParent(view);
}

void GestureRecognizer::detach() {
  m_view = nullptr;
}

// m_location holds window points, as the dispatcher passes them, so it is converted into the given
// view; with no view or no window the window point is returned as it is.
QPointF GestureRecognizer::locationInView(const View* view) const {
  if (!view) return m_location;
  const Window* w = view->window();
  return w ? w->convertPoint(m_location, view) : m_location;
}

void GestureRecognizer::touchBegan(const QPointF& point, double time) {
  m_start = point;
  m_location = point;
  m_startTime = time;
}

void GestureRecognizer::touchCancelled() {
  // Only a gesture already under way reports Cancelled; one still Possible stays so until the next
  // reset.
  if (m_state == Began || m_state == Changed) setState(Cancelled);
}

void GestureRecognizer::reset() {
  m_state = Possible;
}

bool GestureRecognizer::askShouldBegin() {
  return !shouldBegin || shouldBegin(this);
}

// The action list is copied and the recognizer watched through a QPointer, because an action may
// change the actions or delete this recognizer; the loop stops once it is gone.
void GestureRecognizer::setState(State state) {
  m_state = state;
  if (state == Failed || state == Possible) return;
  QPointer<GestureRecognizer> self(this);
  const auto actions = m_actions;
  for (const auto& action : actions) {
    if (!self) return;
    action(this);
  }
}

void TapGestureRecognizer::touchMoved(const QPointF& point, double) {
  m_location = point;
  // Moving more than kSlop from the start fails the tap for good: after a 12-point drag,
  // touchEnded finds Failed and does nothing.
  if (state() == Possible && QLineF(m_start, point).length() > kSlop) setState(Failed);
}

void TapGestureRecognizer::touchEnded(const QPointF& point, double) {
  m_location = point;
  // A tap is recognized only on release, and only if no move failed it first.
  if (state() != Possible) return;
  if (!askShouldBegin()) {
    setState(Failed);
    return;
  }
  setState(Ended);
}

// Translation is the current point minus an origin. setTranslation moves the origin: after a move
// to (30,0), setTranslation to (0,0) makes a move to (35,0) read (5,0). The view argument is not
// used, so all values are in window points.
QPointF PanGestureRecognizer::translationInView(const View*) const {
  return m_location - m_origin;
}

void PanGestureRecognizer::setTranslation(const QPointF& translation, const View*) {
  m_origin = m_location - translation;
}

QPointF PanGestureRecognizer::velocityInView(const View*) const {
  return m_velocity;
}

void PanGestureRecognizer::touchBegan(const QPointF& point, double time) {
  GestureRecognizer::touchBegan(point, time);
  m_origin = point;
  m_last = point;
  m_lastTime = time;
  m_velocity = QPointF();
}

void PanGestureRecognizer::touchMoved(const QPointF& point, double time) {
  m_location = point;
  const double dt = time - m_lastTime;
  // Velocity is points per second over the last step only; a move with the same timestamp keeps
  // the previous velocity rather than divide by zero.
  if (dt > 0) m_velocity = (point - m_last) / dt;
  m_last = point;
  m_lastTime = time;
  if (state() == Failed) return;
  if (state() == Possible) {
    // Under kSlop the pan stays Possible; past it, it begins once (or fails if refused), and every
    // later move reports Changed.
    if (QLineF(m_start, point).length() < kSlop) return;
    if (!askShouldBegin()) {
      setState(Failed);
      return;
    }
    setState(Began);
    return;
  }
  setState(Changed);
}

void PanGestureRecognizer::touchEnded(const QPointF& point, double time) {
  m_location = point;
  // A release at the last move's point keeps that move's velocity, so a flick ending on a still
  // release is not read as zero.
  if (time > m_lastTime && point != m_last) m_velocity = (point - m_last) / (time - m_lastTime);
  if (state() == Began || state() == Changed) setState(Ended);
}

LongPressGestureRecognizer::~LongPressGestureRecognizer() {
  stopTimer();
}

void LongPressGestureRecognizer::stopTimer() {
  if (m_timer) MainQueue::main().cancel(m_timer);
  m_timer = 0;
}

void LongPressGestureRecognizer::touchBegan(const QPointF& point, double time) {
  GestureRecognizer::touchBegan(point, time);
  stopTimer();
  // The destructor, reset, a move past allowableMovement, a cancel and the release all cancel this
  // task before it can run.
  m_timer = MainQueue::main().postAfter(minimumPressDuration, [this] {
    m_timer = 0;
    if (state() != Possible) return;
    if (!askShouldBegin()) {
      setState(Failed);
      return;
    }
    setState(Began);
    // The timer fires between mouse events, so the dispatcher is asked to settle now and can
    // cancel the view's touch without waiting for the next move.
    settleActiveTouch();
  });
}

void LongPressGestureRecognizer::touchMoved(const QPointF& point, double) {
  m_location = point;
  if (state() == Possible) {
    if (QLineF(m_start, point).length() > allowableMovement) {
      stopTimer();
      setState(Failed);
    }
    return;
  }
  // Once begun, movement never fails the press; it only reports Changed.
  if (state() == Began || state() == Changed) setState(Changed);
}

void LongPressGestureRecognizer::touchEnded(const QPointF& point, double) {
  m_location = point;
  stopTimer();
  if (state() == Began || state() == Changed)
    setState(Ended);
  else if (state() == Possible)
    setState(Failed);
}

void LongPressGestureRecognizer::touchCancelled() {
  stopTimer();
  GestureRecognizer::touchCancelled();
}

void LongPressGestureRecognizer::reset() {
  stopTimer();
  GestureRecognizer::reset();
}

// Needs at least 50 points along one axis and at most half that across: (60, 20) is Right, while
// (60, 40) has no direction yet and waits for more movement.
void SwipeGestureRecognizer::touchMoved(const QPointF& point, double) {
  m_location = point;
  if (state() != Possible) return;
  const QPointF d = point - m_start;
  const double ax = std::abs(d.x()), ay = std::abs(d.y());
  int dir = 0;
  if (ax >= 50 && ay <= ax / 2) dir = d.x() > 0 ? Right : Left;
  if (ay >= 50 && ax <= ay / 2) dir = d.y() > 0 ? Down : Up;
  if (!dir) return;
  // A swipe in a direction this recognizer does not take fails it, so the rest of that touch
  // cannot become an accepted swipe.
  if (!(dir & m_direction) || !askShouldBegin()) {
    setState(Failed);
    return;
  }
  setState(Ended);
}

void SwipeGestureRecognizer::touchEnded(const QPointF& point, double time) {
  // The release is judged like a last move, so a swipe whose final point arrives only with the
  // release still counts.
  touchMoved(point, time);
}

namespace {

// Routes mouse input inside our windows the way the phone routes touches:
// hit-testing through transforms, gesture recognizers first, then the view.
class Dispatcher : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
      return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    auto* window = qobject_cast<Window*>(widget->window());
    if (!window) return false;
    auto* me = static_cast<QMouseEvent*>(event);
    // Points are in window coordinates; events on child widgets are mapped up, rounded to whole
    // pixels on the way.
    const QPointF point = widget == window
                              ? me->position()
                              : QPointF(widget->mapTo(window, me->position().toPoint()));
    const double now = AnimationClock::now();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
      // Only the left button starts a touch; other presses pass on to the widget.
      if (me->button() != Qt::LeftButton) return false;
      // A press on a plain widget is left to that widget; recognizers around a text field only
      // watch it.
      if (!qobject_cast<View*>(widget)) {  // native input (text fields)
        if (View* field = textInputOf(widget)) begin(window, field, point, now, true);
        return false;
      }
      View* hit = window->hitTest(point);
      // A press on empty window space is swallowed and starts no touch.
      if (!hit) return true;
      if (hit->wantsNativeInput()) {
        begin(window, hit, point, now, true);
        return false;
      }
      begin(window, hit, point, now);
      return true;
    }
    // With no touch in progress, moves and releases over views are swallowed and others pass on.
    if (!m_hit && m_recognizers.isEmpty()) return qobject_cast<View*>(widget) != nullptr;
    if (type == QEvent::MouseMove) {
      for (auto& r : m_recognizers) {
        if (r && r->isEnabled()) r->touchMoved(point, now);
      }
      settle();
      if (m_hit && !m_cancelled) m_hit->touchMoved(m_window->convertPoint(point, m_hit));
      // Returning false lets a text field's editor keep the mouse until a gesture cancels the
      // touch.
      return !fieldHasTouch();
    }
    // Release.
    for (auto& r : m_recognizers) {
      if (!r || !r->isEnabled()) continue;
      if (m_hit && m_hit->isControl() && qobject_cast<TapGestureRecognizer*>(r.data()) &&
          r->view() != m_hit.data())
        continue;  // a control's own tap wins over taps above it
      r->touchEnded(point, now);
    }
    settle();
    if (m_hit && !m_cancelled) m_hit->touchEnded(m_window->convertPoint(point, m_hit));
    const bool toField = fieldHasTouch();
    // Every recognizer is reset and the list cleared after a release, so the next press starts
    // from Possible.
    for (auto& r : m_recognizers) {
      if (r) r->reset();
    }
    m_recognizers.clear();
    m_hit = nullptr;
    m_onNativeInput = false;
    return !toField;
  }

 private:
  // A touch that began on native input stays the input's until a gesture
  // takes it.
  bool fieldHasTouch() const { return m_onNativeInput && !m_cancelled; }

  // A touch that begins on `hit`. On native input (a text field's own
  // editor) the input handles the touch, and only the recognizers that ask
  // to (a scroll view's pan) watch it from the views around, so that a drag
  // from a field scrolls its list.
  void begin(Window* window, View* hit, const QPointF& point, double now,
             bool nativeInput = false) {
    for (auto& r : m_recognizers) {
      if (r) r->reset();
    }
    m_recognizers.clear();
    m_window = window;
    // On native input m_hit stays null, so no view touch methods run; the editor gets the raw
    // mouse events instead.
    m_hit = nativeInput ? nullptr : hit;
    m_cancelled = false;
    m_onNativeInput = nativeInput;
    // Gathered from the hit view upward, so the innermost recognizers come first and win in settle
    // when several have recognized.
    for (View* v = hit; v; v = v->superview()) {
      for (GestureRecognizer* r : v->gestureRecognizers()) {
        if (r->isEnabled() && (!nativeInput || r->seesTouchesOnNativeInput)) m_recognizers << r;
      }
    }
    // A recognizer that lost or failed an earlier touch starts afresh.
    for (auto& r : m_recognizers) {
      r->reset();
      r->touchBegan(point, now);
    }
    if (m_hit) m_hit->touchBegan(window->convertPoint(point, hit));
  }

  // The text field whose editor `input` is; a page's browser, say, is none
  // and keeps its touches to itself.
  static View* textInputOf(QWidget* input) {
    // The nearest View ancestor decides: if it does not want native input, the walk stops there
    // with none.
    for (QWidget* w = input; w; w = w->parentWidget()) {
      if (auto* view = qobject_cast<View*>(w)) return view->wantsNativeInput() ? view : nullptr;
    }
    return nullptr;
  }

  // Once one recognizer has its gesture, the others fail (unless the two may
  // recognize together) and the view's touch is cancelled.
  void settle() {
    GestureRecognizer* winner = nullptr;
    for (auto& r : m_recognizers) {
      if (r && r->hasRecognized()) {
        winner = r;
        break;
      }
    }
    if (!winner) return;
    QList<QPointer<GestureRecognizer>> keep;
    for (auto& r : m_recognizers) {
      if (!r) continue;
      if (r == winner || together(winner, r)) {
        keep << r;
        continue;
      }
      r->reset();
    }
    m_recognizers = keep;
    // On native input, setting m_cancelled makes fieldHasTouch false, so the filter starts
    // swallowing the editor's mouse events.
    if (winner->cancelsTouchesInView && m_onNativeInput) m_cancelled = true;
    // m_cancelled keeps touchCancelled to one call per touch.
    if (winner->cancelsTouchesInView && m_hit && !m_cancelled) {
      m_cancelled = true;
      m_hit->touchCancelled();
    }
  }

  // Either side's callback is enough to let both recognize.
  static bool together(GestureRecognizer* a, GestureRecognizer* b) {
    return (a->shouldRecognizeSimultaneously && a->shouldRecognizeSimultaneously(a, b)) ||
           (b->shouldRecognizeSimultaneously && b->shouldRecognizeSimultaneously(b, a));
  }

 public:
  static Dispatcher* instance;
  void settleNow() {
    if (!m_recognizers.isEmpty()) settle();
  }

 private:
  QPointer<Window> m_window;
  QPointer<View> m_hit;
  bool m_cancelled = false;
  bool m_onNativeInput = false;
  QList<QPointer<GestureRecognizer>> m_recognizers;
};

Dispatcher* Dispatcher::instance = nullptr;

void settleActiveTouch() {
  if (Dispatcher::instance) Dispatcher::instance->settleNow();
}

// Converts a point in the view to window points and sends the event synchronously to the window,
// so the filter handles it like real input; false when the view has no window.
bool send(View* view, QEvent::Type type, const QPointF& point) {
  if (!view) return false;
  Window* window = view->window();
  if (!window) return false;
  Touch::installDispatcher();
  const QPointF p = view->convertPoint(point, window);
  const Qt::MouseButtons buttons =
      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
  QMouseEvent event(type, p, window->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(window, &event);
  return true;
}

}  // namespace

namespace Touch {

void installDispatcher() {
  // Installed once per application; without a QApplication nothing is installed.
  if (Dispatcher::instance || !qApp) return;
  Dispatcher::instance = new Dispatcher;
  qApp->installEventFilter(Dispatcher::instance);
}

bool press(View* view, const QPointF& point) {
  return send(view, QEvent::MouseButtonPress, point);
}

bool move(View* view, const QPointF& point) {
  return send(view, QEvent::MouseMove, point);
}

bool release(View* view, const QPointF& point) {
  return send(view, QEvent::MouseButtonRelease, point);
}

bool tap(View* view, const QPointF& point) {
  if (!press(view, point)) return false;
  // The clock moves 0.05 seconds between press and release, so the tap has a duration.
  AnimationClock::advance(0.05);
  return release(view, point);
}

bool tap(View* view) {
  return view && tap(view, view->bounds().center());
}

// The path is cut into equal moves, with the clock advanced duration/steps before each: from (0,0)
// to (100,0) in 4 steps gives moves at 25, 50, 75 and 100. A steps value below 1 is raised to 1.
bool pan(View* view, const QPointF& from, const QPointF& to, double duration, int steps) {
  if (!press(view, from)) return false;
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) {
    AnimationClock::advance(duration / steps);
    move(view, from + (to - from) * (double(i) / steps));
  }
  return release(view, to);
}

bool swipe(View* view, SwipeGestureRecognizer::Direction direction) {
  if (!view) return false;
  const QPointF c = view->bounds().center();
  QPointF d;
  switch (direction) {
    case SwipeGestureRecognizer::Right:
      d = QPointF(100, 0);
      break;
    case SwipeGestureRecognizer::Left:
      d = QPointF(-100, 0);
      break;
    case SwipeGestureRecognizer::Up:
      d = QPointF(0, -100);
      break;
    case SwipeGestureRecognizer::Down:
      d = QPointF(0, 100);
      break;
  }
  // A 100-point drag centred on the view, in five 20-point moves over 0.1 seconds, passes the
  // swipe's 50-point threshold on the third move.
  return pan(view, c - d / 2, c + d / 2, 0.1, 5);
}

}  // namespace Touch
