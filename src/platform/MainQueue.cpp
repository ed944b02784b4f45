/*
 * Pending tasks live in one map keyed by ids that only grow, each due at an absolute time on the
 * current clock. With the real clock every task gets a single-shot precise QTimer, owned by the
 * queue, whose timeout runs it by id. With the manual clock no timer is made, and advance() runs
 * the earliest due task again and again until the span ends. Switching clocks drops every pending
 * task and restarts manual time at zero.
 */
#include "platform/MainQueue.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace {
QElapsedTimer& realClock() {
  static QElapsedTimer timer = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return timer;
}
}  // namespace

MainQueue& MainQueue::main() {
  // Made on the first call and never deleted.
  static MainQueue* queue = new MainQueue;
  return *queue;
}

MainQueue::TaskId MainQueue::post(std::function<void()> work) {
  return schedule(0, std::move(work));
}

MainQueue::TaskId MainQueue::postAfter(double seconds, std::function<void()> work) {
  return schedule(seconds < 0 ? 0 : seconds, std::move(work));
}

MainQueue::TaskId MainQueue::schedule(double seconds, std::function<void()> work) {
  // Ids start at 1 and only grow, so 0 never names a task, which advance() relies on.
  const TaskId id = m_nextId++;
  Task task{now() + seconds, std::move(work), nullptr};
  if (!m_manual) {
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    // The lambda captures the id, not the entry, so a task cancelled before its timeout is simply
    // not found by runTask().
    connect(timer, &QTimer::timeout, this, [this, id] { runTask(id); });
    // Truncated to whole milliseconds: 0.0019 s starts a 1 ms timer.
    timer->start(int(seconds * 1000));
    task.timer = timer;
  }
  m_tasks.emplace(id, std::move(task));
  return id;
}

void MainQueue::runTask(TaskId id) {
  auto it = m_tasks.find(id);
  if (it == m_tasks.end()) return;
  // The entry is erased before the work runs, so work may post, cancel or call advance() without
  // disturbing this entry, and isPending() is already false inside it.
  auto work = std::move(it->second.work);
  // deleteLater, since this may run inside that timer's own timeout.
  if (it->second.timer) it->second.timer->deleteLater();
  m_tasks.erase(it);
  if (work) work();
}

void MainQueue::cancel(TaskId id) {
  auto it = m_tasks.find(id);
  if (it == m_tasks.end()) return;
  if (it->second.timer) it->second.timer->deleteLater();
  m_tasks.erase(it);
}

bool MainQueue::isPending(TaskId id) const {
  return m_tasks.count(id) > 0;
}

void MainQueue::useManualClock(bool manual) {
  if (manual == m_manual) return;
  // Tasks posted under the old clock are dropped, not carried over.
  for (auto& [id, task] : m_tasks) {
    if (task.timer) task.timer->deleteLater();
  }
  m_tasks.clear();
  m_manual = manual;
  m_manualNow = 0;
}

void MainQueue::advance(double seconds) {
  if (!m_manual) return;
  const double end = m_manualNow + (seconds < 0 ? 0 : seconds);
  const double heldBefore = m_held;
  for (;;) {
    // Earliest due task; ties run in the order they were posted.
    TaskId next = 0;
    double due = std::numeric_limits<double>::infinity();
    // The map iterates in id order and only a strictly earlier due replaces the pick, so of equal
    // dues the first posted wins.
    for (const auto& [id, task] : m_tasks) {
      if (task.due < due) {
        due = task.due;
        next = id;
      }
    }
    // The margin lets sums such as 0.1 + 0.2 (0.30000000000000004) still count as due at an end of
    // 0.3.
    if (next == 0 || due > end + 1e-9) break;
    // Time never moves back: a task already overdue after a hold runs with the clock left where it
    // is.
    if (due > m_manualNow) m_manualNow = due;
    runTask(next);
  }
  // A hold within the span comes on top of it.
  m_manualNow = end + (m_held - heldBefore);
}

void MainQueue::hold(double seconds) {
  if (!m_manual || seconds <= 0) return;
  m_manualNow += seconds;
  m_held += seconds;
}

std::optional<double> MainQueue::nextDueIn() const {
  std::optional<double> due;
  for (const auto& [id, task] : m_tasks)
    if (!due || task.due < *due) due = task.due;
  if (!due) return std::nullopt;
  // An overdue task reads as 0, not as a negative delay.
  return std::max(0.0, *due - now());
}

double MainQueue::now() const {
  return m_manual ? m_manualNow : realClock().nsecsElapsed() / 1e9;
}
