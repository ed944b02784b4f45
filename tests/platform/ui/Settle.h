#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <algorithm>
#include <functional>

#include "platform/MainQueue.h"
#include "platform/NetworkActivity.h"
#include "platform/ui/Animation.h"

// The one rule of the UI tests: a check of what the user sees looks only once
// the screen has settled. Settled means three things at once: what the test
// waits for is there, no animation is under way (AnimationClock::underWay()),
// and no reply the test awaits is in flight. An alert that has just appeared
// is still fading in, a pushed screen still sliding: looking then depends on
// how busy the machine is. Every kit's alert and screen helpers wait through
// here; a test never waits for this by hand.
namespace Settle {

// The replies a test awaits. Every reply in flight, unless a fixture says
// otherwise: one against the sandbox leaves out those its server keeps back on
// purpose (held or delayed answers), which the user does not wait for either.
inline std::function<int()>& awaitedCounter() {
  static std::function<int()> counter;
  return counter;
}
inline void setAwaited(std::function<int()> counter) {
  awaitedCounter() = std::move(counter);
}
inline int awaited() {
  const auto& counter = awaitedCounter();
  return std::max(0, counter ? counter() : NetworkActivity::inFlight());
}

// Nothing moves and nothing is awaited, now.
inline bool isSettled() {
  return awaited() == 0 && AnimationClock::underWay() == 0;
}

// Waits until `ready` holds and the screen has settled, two turns in a row;
// true when it did within `maxMs` of real time. Meanwhile the event loop and
// the main queue turn, and the test's clock moves only for animations: while a
// reply is awaited it stands still (real time passes for the reply, so no
// time-out of the app runs down while the machine is merely slow); while
// nothing is awaited and an animation is under way it moves a frame at a time,
// at most `maxClockSeconds` in all; otherwise it stands still.
inline bool until(const std::function<bool()>& ready, int maxMs = 30000,
                  double maxClockSeconds = 10) {
  constexpr double kFrame = 1.0 / 60;
  QDeadlineTimer deadline(maxMs);
  double moved = 0;
  int calm = 0;
  for (;;) {
    MainQueue::main().drain();
    const bool still = isSettled();
    calm = ready() && still ? calm + 1 : 0;
    if (calm >= 2) return true;
    if (deadline.hasExpired() || moved > maxClockSeconds) break;
    if (!still && awaited() == 0 && AnimationClock::isManual()) {
      AnimationClock::advance(kFrame);
      moved += kFrame;
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    } else {
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                      calm > 0 ? 0 : 5);
    }
  }
  if (ready())
    ADD_FAILURE() << "the screen did not settle: " << AnimationClock::underWay()
                  << " animations under way, " << awaited() << " replies awaited";
  return false;
}

// The screen as it is, once settled.
inline bool settle(int maxMs = 30000) {
  return until([] { return true; }, maxMs);
}

}  // namespace Settle
