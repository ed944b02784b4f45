#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QWidget>
#include <chrono>
#include <functional>
#include <utility>

// The moment a program's first frame showing what it waits for is painted,
// as the program paints it by itself (no extra grab): an application that
// looks at each paint pass of a window (an expose, or an update request of a
// top-level widget) and notes the first one that painted a widget and ends
// with `shows()` true. A pass that paints nothing does not count: a window's
// first update request usually comes before the window is exposed.
class FirstFrameApplication : public QApplication {
 public:
  using QApplication::QApplication;

  static qint64 monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  // Runs the event loop until a paint pass ends with `shows()` true; the
  // monotonic clock then (ns), or -1 after 20 s.
  qint64 waitForFrame(std::function<bool()> shows) {
    m_shows = std::move(shows);
    QDeadlineTimer deadline(20000);
    while (m_frameNs < 0 && !deadline.hasExpired())
      processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return m_frameNs;
  }

 protected:
  bool notify(QObject* receiver, QEvent* event) override {
    const bool paintPass = event->type() == QEvent::Expose ||
                           (event->type() == QEvent::UpdateRequest && receiver->isWidgetType() &&
                            static_cast<QWidget*>(receiver)->isWindow());
    if (event->type() == QEvent::Paint) m_painted = true;
    if (!paintPass) return QApplication::notify(receiver, event);
    // Passes may nest: each notes its own paints and hands them on outward.
    const bool paintedBefore = std::exchange(m_painted, false);
    const bool handled = QApplication::notify(receiver, event);
    const bool painted = m_painted;
    m_painted = paintedBefore || painted;
    if (painted && m_frameNs < 0 && m_shows && m_shows()) m_frameNs = monotonicNs();
    return handled;
  }

 private:
  std::function<bool()> m_shows;
  qint64 m_frameNs = -1;
  bool m_painted = false;
};
