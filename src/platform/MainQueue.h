#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <optional>

// The main queue: work posted for the next turn of the run loop or after a
// delay in seconds, cancellable by id. In the app it runs on real timers; in
// tests the manual clock holds everything until advance() says time has passed.
class MainQueue : public QObject {
  Q_OBJECT
 public:
  using TaskId = quint64;

  static MainQueue& main();

  TaskId post(std::function<void()> work);
  TaskId postAfter(double seconds, std::function<void()> work);
  // Cancelling an id that has run or was never given does nothing.
  void cancel(TaskId id);
  bool isPending(TaskId id) const;
  int pendingCount() const { return int(m_tasks.size()); }

  // Manual clock: nothing runs by itself; advance() moves time on and runs what
  // falls due, in due order, including work that due work posts within the span.
  void useManualClock(bool manual);
  bool isManual() const { return m_manual; }
  void advance(double seconds);
  // Runs what is due now (work posted for the next turn) without moving time.
  void drain() { advance(0); }
  // Manual clock: time moves on and nothing runs, as while the thread is held
  // by a call that blocks it; what fell due meanwhile runs late, at the next
  // advance() (also when held from work that an advance() runs).
  void hold(double seconds);

  // Seconds since the queue was made (manual: the advanced total).
  double now() const;
  // Seconds from now until the earliest task posted with a delay falls due
  // (0 when one is due now); none when nothing waits.
  std::optional<double> nextDueIn() const;

 private:
  struct Task {
    double due;
    std::function<void()> work;
    QObject* timer = nullptr;
  };
  TaskId schedule(double seconds, std::function<void()> work);
  void runTask(TaskId id);

  bool m_manual = false;
  double m_manualNow = 0;
  double m_held = 0;  // all the holds so far
  TaskId m_nextId = 1;
  std::map<TaskId, Task> m_tasks;
};
