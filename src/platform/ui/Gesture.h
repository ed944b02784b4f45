#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>

#include "platform/MainQueue.h"

class View;
class Window;

// Gesture recognizers see the touches of their view and its subviews before
// the touched view does. Once one recognizes its gesture the others fail, and
// the touched view's touch is cancelled (cancelsTouchesInView).
class GestureRecognizer : public QObject {
  Q_OBJECT
 public:
  enum State { Possible, Began, Changed, Ended, Cancelled, Failed };
  using Action = std::function<void(GestureRecognizer*)>;

  explicit GestureRecognizer(Action action = {});
  ~GestureRecognizer() override;

  State state() const { return m_state; }
  View* view() const { return m_view; }
  bool isEnabled() const { return m_enabled; }
  void setEnabled(bool enabled) { m_enabled = enabled; }
  void addAction(Action action) { m_actions.push_back(std::move(action)); }
  // Asked when the gesture is about to begin; false makes it fail.
  std::function<bool(GestureRecognizer*)> shouldBegin;
  // Asked with another recognizer of the same touch once one of the two has
  // its gesture: true (on either side) lets both go on together instead of
  // the other failing.
  std::function<bool(GestureRecognizer* self, GestureRecognizer* other)>
      shouldRecognizeSimultaneously;
  bool cancelsTouchesInView = true;
  // Also sees touches that begin on native input inside its view (a text
  // field): a scroll view's pan, so that a drag starting on a field still
  // scrolls. The field keeps a touch the gesture does not take.
  bool seesTouchesOnNativeInput = false;

  QPointF locationInView(const View* view) const;

  // Touch feed in window coordinates, with the clock time in seconds.
  virtual void touchBegan(const QPointF& point, double time);
  virtual void touchMoved(const QPointF& point, double time) = 0;
  virtual void touchEnded(const QPointF& point, double time) = 0;
  virtual void touchCancelled();
  virtual void reset();
  bool hasRecognized() const { return m_state == Began || m_state == Changed || m_state == Ended; }

 protected:
  void setState(State state);
  bool askShouldBegin();

  QPointF m_start;
  QPointF m_location;
  double m_startTime = 0;

 private:
  friend class View;
  void attach(View* view);
  void detach();

  QPointer<View> m_view;
  State m_state = Possible;
  bool m_enabled = true;
  std::vector<Action> m_actions;
};

class TapGestureRecognizer : public GestureRecognizer {
  Q_OBJECT
 public:
  using GestureRecognizer::GestureRecognizer;
  void touchMoved(const QPointF& point, double time) override;
  void touchEnded(const QPointF& point, double time) override;
};

// A pan begins once the touch has moved 10 points; translation and velocity
// are in window points (and points per second).
class PanGestureRecognizer : public GestureRecognizer {
  Q_OBJECT
 public:
  using GestureRecognizer::GestureRecognizer;
  QPointF translationInView(const View* view) const;
  void setTranslation(const QPointF& translation, const View* view);
  QPointF velocityInView(const View* view) const;

  void touchBegan(const QPointF& point, double time) override;
  void touchMoved(const QPointF& point, double time) override;
  void touchEnded(const QPointF& point, double time) override;

 private:
  QPointF m_origin;
  QPointF m_last;
  double m_lastTime = 0;
  QPointF m_velocity;
};

// A long press begins when the touch has stayed within `allowableMovement`
// points for `minimumPressDuration` seconds (on the main queue's clock); then
// moves report Changed and the lift Ended.
class LongPressGestureRecognizer : public GestureRecognizer {
  Q_OBJECT
 public:
  using GestureRecognizer::GestureRecognizer;
  ~LongPressGestureRecognizer() override;
  double minimumPressDuration = 0.5;
  double allowableMovement = 10;

  void touchBegan(const QPointF& point, double time) override;
  void touchMoved(const QPointF& point, double time) override;
  void touchEnded(const QPointF& point, double time) override;
  void touchCancelled() override;
  void reset() override;

 private:
  void stopTimer();
  MainQueue::TaskId m_timer = 0;
};

class SwipeGestureRecognizer : public GestureRecognizer {
  Q_OBJECT
 public:
  enum Direction { Right = 1, Left = 2, Up = 4, Down = 8 };
  explicit SwipeGestureRecognizer(Action action = {}, int direction = Right)
      : GestureRecognizer(std::move(action)), m_direction(direction) {}
  int direction() const { return m_direction; }
  void setDirection(int direction) { m_direction = direction; }
  void touchMoved(const QPointF& point, double time) override;
  void touchEnded(const QPointF& point, double time) override;

 private:
  int m_direction;
};

// Touches that tests (and tools) inject: they go through the same dispatch as
// the mouse. Points are in the given view's coordinates; the view must be in a
// window. Pans move the animation clock on between their steps.
namespace Touch {

bool tap(View* view, const QPointF& point);
bool tap(View* view);  // at the centre of its bounds
bool pan(View* view, const QPointF& from, const QPointF& to, double duration = 0.3, int steps = 10);
bool swipe(View* view, SwipeGestureRecognizer::Direction direction);
bool press(View* view, const QPointF& point);
bool move(View* view, const QPointF& point);
bool release(View* view, const QPointF& point);

// Installs the dispatcher (windows do it when they are made).
void installDispatcher();

// What the user sees, for tests. hitView is the view a tap at `windowPoint`
// (window coordinates) reaches: the same hit-test, through the window's
// stacking, that a real touch takes; nullptr when the window is not shown or
// nothing takes the touch there.
View* hitView(Window* window, const QPointF& windowPoint);
// True when `view` is on screen for the user: it and all its superviews are
// shown and not fully transparent, part of it lies inside its (shown) window,
// and nothing is in front of it at the centre of that visible part: no view
// drawn there over it, and a tap there reaches it, one of its subviews, or
// (for views that take no touches, like labels) the superview the touch
// falls through to.
bool isVisibleToUser(View* view);

}  // namespace Touch
