#pragma once

#include <memory>

// Debug and test builds watch for stalls the user would see, and log them in
// the platform's category ("fl.platform"):
// - the UI thread handling no event for more than a second (a call that
//   blocks it, or work that keeps it busy), logged while it lasts and again,
//   with its length, when the thread turns again;
// - an animation under way (AnimationClock::underWay()) getting no frame for
//   more than a second while the UI thread turns.
// A watchdog thread posts a ping to the UI thread every tenth of a second and
// times how long it waits to be handled; the UI thread looks at the
// animations when it handles one. When the watch ends it logs the longest gap
// of each kind it saw, under a second or not. With FL_STALL_STACKS set in the
// environment, the UI thread also writes its stack to stderr (a signal, SIGUSR2)
// when a stall passes the second, to find what held it.
//
// The watch is compiled in where the build option FL_STALL_WATCH is on: by
// default in every build type but Release and MinSizeRel. Elsewhere a
// StallWatch does nothing and starts no thread. The app's main() and the
// real-time soak of the shake flows keep one for their whole run; it needs
// the application to exist, and is ended before it.
class StallWatch {
 public:
  static constexpr int kLimitMs = 1000;

  StallWatch();
  ~StallWatch();
  StallWatch(const StallWatch&) = delete;
  StallWatch& operator=(const StallWatch&) = delete;

  // Whether this build has the watch.
  static bool compiledIn();
  // The longest wait of a ping, and the longest an animation under way was
  // seen standing still (between two looks a tenth of a second apart, one
  // that moved counts 0), so far, in milliseconds.
  int longestEventGapMs() const;
  int longestFrameGapMs() const;

 private:
  struct Watch;
  std::unique_ptr<Watch> m_watch;
};
