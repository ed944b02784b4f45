#pragma once

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/ui/Animation.h"

// A device query that takes `seconds`, as one does when the service behind it
// (a sound server, a camera service) does not answer. On the UI thread those
// seconds pass on the test's clock with nothing run (AnimationClock::hold:
// what a user sees of a blocked app); on another thread the query waits, for
// real, until the test releases it (`seconds` at most).
class SlowQuery {
 public:
  explicit SlowQuery(double seconds) : m_seconds(seconds) {}

  void wait() {
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
      AnimationClock::hold(m_seconds);
      return;
    }
    std::unique_lock lock(m_mutex);
    m_answer.wait_for(lock, std::chrono::duration<double>(m_seconds),
                      [this] { return m_released; });
  }
  void release() {
    {
      std::lock_guard lock(m_mutex);
      m_released = true;
    }
    m_answer.notify_all();
  }

 private:
  double m_seconds;
  std::mutex m_mutex;
  std::condition_variable m_answer;
  bool m_released = false;
};
