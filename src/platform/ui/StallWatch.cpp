/*
 * Measures how long the UI thread takes to handle a posted ping, and watches running animations
 * for time that does not move. A watchdog thread wakes every 100 ms. When no ping is in flight it
 * stamps sentAt and posts one to the PingTarget. When a ping has waited past kLimitMs it logs once
 * for that stall and, with FL_STALL_STACKS, signals the UI thread to write its stack. Handling the
 * ping records the wait, checks each running animation's currentTime against the last look, then
 * clears the flags so the next tick posts again. The longest gaps are atomics shared by both
 * threads.
 */
#include "platform/ui/StallWatch.h"

#ifdef FL_STALL_WATCH

#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#include "platform/PlatformLog.h"
#include "platform/ui/Animation.h"

namespace {

// Watchdog tick. Looks at animations come from handled pings, so they are at least this far apart.
constexpr auto kPingEvery = std::chrono::milliseconds(100);

// Monotonic clock, so changes to the wall clock do not show up as gaps.
qint64 nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QEvent::Type pingType() {
  // Thread-safe static initialisation registers the type once, on whichever thread calls first, so
  // both threads post and match the same id.
  static const auto type = QEvent::Type(QEvent::registerEventType());
  return type;
}

// The signal that asks the UI thread for its stack (FL_STALL_STACKS only).
constexpr int kStackSignal = SIGUSR2;

// Writes the stack of the thread it runs on to stderr: the program's own
// frames as "program(+offset)", for addr2line.
void writeStack(int) {
  static const char head[] = "stall: the UI thread is here:\n";
  // Fixed buffer on the stack, so the signal handler allocates nothing; deeper stacks are cut at
  // 64 frames.
  void* frames[64];
  const int count = backtrace(frames, 64);
  // sizeof counts the terminating NUL, hence the minus one.
  if (write(STDERR_FILENO, head, sizeof head - 1) < 0) return;
  backtrace_symbols_fd(frames, count, STDERR_FILENO);
}

// An animation without a parent shows "-" in place of its owner's class.
QString describe(const QAbstractAnimation* animation) {
  const QObject* owner = animation->parent();
  return QStringLiteral("%1 of a %2, %3 ms long, at %4 ms")
      .arg(QString::fromLatin1(animation->metaObject()->className()),
           owner ? QString::fromLatin1(owner->metaObject()->className()) : QStringLiteral("-"))
      .arg(animation->totalDuration())
      .arg(animation->currentTime());
}

// Lives on the UI thread and handles the watchdog's pings; the animations are
// looked at there, where they live.
class PingTarget : public QObject {
 public:
  // When the ping in flight was posted; 0 while none is.
  std::atomic<qint64> sentAt{0};
  // Whether the watchdog has logged the stall under way.
  std::atomic<bool> stallLogged{false};
  // Longest gaps in ms, raised only on the UI thread and read by the StallWatch getters.
  std::atomic<int> longestEventGap{0};
  std::atomic<int> longestFrameGap{0};

  bool event(QEvent* event) override {
    if (event->type() != pingType()) return QObject::event(event);
    const qint64 now = nowMs();
    // Example: a ping posted at 5000 and handled at 6200 gives 1200, which is over the limit and
    // logged with its full length.
    const int waited = int(now - sentAt.load());
    raise(longestEventGap, waited);
    if (waited > StallWatch::kLimitMs)
      qCWarning(lcPlatform).noquote()
          << QStringLiteral("stall: the UI thread handled no event for %1 ms").arg(waited);
    lookAtAnimations(now);
    // sentAt is cleared last, so the watchdog posts the next ping only after this one is fully
    // handled.
    stallLogged = false;
    sentAt = 0;
    return true;
  }

 private:
  // The QPointer goes null if the animation is freed, so a new animation at a reused address is
  // not mistaken for the old one.
  struct Seen {
    QPointer<QAbstractAnimation> animation;
    int currentTime = 0;
    qint64 frameAt = 0;
    bool logged = false;
  };

  // Lock-free maximum: a failed compare_exchange_weak reloads seen, and the loop ends once value
  // is no longer larger.
  static void raise(std::atomic<int>& longest, int value) {
    int seen = longest.load();
    while (value > seen && !longest.compare_exchange_weak(seen, value)) {
    }
  }

  // A running animation whose time has not moved since the last look got no
  // frame meanwhile.
  void lookAtAnimations(qint64 now) {
    // Holds only animations running at this look, so stopped or finished ones drop out at the
    // swap.
    QHash<QAbstractAnimation*, Seen> next;
    for (QAbstractAnimation* animation : AnimationClock::underWayAnimations()) {
      if (animation->state() != QAbstractAnimation::Running) continue;
      Seen seen = m_seen.value(animation);
      // First look, or a freed predecessor at the same address: start the clock now so a new
      // animation is not reported as stale.
      if (seen.animation != animation) seen = {animation, animation->currentTime(), now, false};
      const int gap = int(now - seen.frameAt);
      if (animation->currentTime() != seen.currentTime) {
        // Logs a recovery only after a stall was logged for this animation.
        if (seen.logged)
          qCWarning(lcPlatform).noquote()
              << QStringLiteral("stall: an animation under way got frames again after %1 ms (%2)")
                     .arg(gap)
                     .arg(describe(animation));
        seen.currentTime = animation->currentTime();
        seen.frameAt = now;
        seen.logged = false;
      } else {
        // Example: frameAt 1000 and now 2150 give 1150, logged once; later still looks raise the
        // maximum without logging again.
        raise(longestFrameGap, gap);
        if (gap > StallWatch::kLimitMs && !seen.logged) {
          qCWarning(lcPlatform).noquote()
              << QStringLiteral("stall: an animation under way got no frame for %1 ms (%2)")
                     .arg(gap)
                     .arg(describe(animation));
          seen.logged = true;
        }
      }
      next.insert(animation, seen);
    }
    m_seen.swap(next);
  }

  QHash<QAbstractAnimation*, Seen> m_seen;
};

}  // namespace

// State shared by both threads; the mutex guards only stop and the wait on it.
struct StallWatch::Watch {
  PingTarget target;
  std::mutex mutex;
  std::condition_variable wake;
  bool stop = false;
  std::thread watchdog;
  // With FL_STALL_STACKS set, the UI thread writes its stack when a stall
  // passes the limit, so that the log says where it stands.
  bool stacks = false;
  // Captured on the thread that builds the StallWatch; pthread_kill aims the stack signal there.
  pthread_t uiThread = pthread_self();
  struct sigaction previous = {};

  Watch() : stacks(qEnvironmentVariableIsSet("FL_STALL_STACKS")) {
    if (!stacks) return;
    void* warm[1];
    backtrace(warm, 1);  // loads what backtrace needs now, not in the handler
    struct sigaction action = {};
    action.sa_handler = writeStack;
    // SA_RESTART lets system calls interrupted on the UI thread resume rather than fail with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(kStackSignal, &action, &previous);
  }
  ~Watch() {
    if (stacks) sigaction(kStackSignal, &previous, nullptr);
  }

  void run() {
    std::unique_lock lock(mutex);
    // With the predicate, wait_for returns true only once stop is set; each timeout runs one tick.
    while (!wake.wait_for(lock, kPingEvery, [this] { return stop; })) {
      const qint64 now = nowMs();
      const qint64 sent = target.sentAt.load();
      // Posts only when none is in flight, so a stuck thread never gathers a queue of pings.
      if (sent == 0) {
        target.sentAt = now;
        QCoreApplication::postEvent(&target, new QEvent(pingType()));
      } else if (now - sent > StallWatch::kLimitMs && !target.stallLogged.exchange(true)) {
        qCWarning(lcPlatform).noquote()
            << QStringLiteral("stall: the UI thread has handled no event for %1 ms so far")
                   .arg(now - sent);
        if (stacks) pthread_kill(uiThread, kStackSignal);
      }
    }
  }
};

StallWatch::StallWatch() : m_watch(std::make_unique<Watch>()) {
  // The raw pointer stays valid because the destructor joins the thread before m_watch is freed.
  m_watch->watchdog = std::thread([watch = m_watch.get()] { watch->run(); });
}

StallWatch::~StallWatch() {
  {
    // stop is set under the mutex so the waiting predicate cannot miss it before notify_all.
    std::lock_guard lock(m_watch->mutex);
    m_watch->stop = true;
  }
  m_watch->wake.notify_all();
  m_watch->watchdog.join();
  qCInfo(lcPlatform).noquote() << QStringLiteral(
                                      "stall watch: the longest wait of the UI thread was %1 ms, "
                                      "the longest an animation under way stood still %2 ms")
                                      .arg(longestEventGapMs())
                                      .arg(longestFrameGapMs());
}

bool StallWatch::compiledIn() {
  return true;
}

int StallWatch::longestEventGapMs() const {
  return m_watch->target.longestEventGap;
}

int StallWatch::longestFrameGapMs() const {
  return m_watch->target.longestFrameGap;
}

#else

// An empty Watch keeps the unique_ptr member complete; m_watch stays null and no thread starts.
struct StallWatch::Watch {};

StallWatch::StallWatch() = default;
StallWatch::~StallWatch() = default;

bool StallWatch::compiledIn() {
  return false;
}

int StallWatch::longestEventGapMs() const {
  return 0;
}

int StallWatch::longestFrameGapMs() const {
  return 0;
}

#endif
