#pragma once

#include <QtGlobal>
#include <functional>

#include "platform/MainQueue.h"
#include "platform/ui/Label.h"

// A label counting down to an end time on MainQueue's clock (the manual clock
// in tests). Its text is the formatter's text for the whole seconds left, and
// changes once a second, on the second. At 0 it shows the 0 text, stops and
// calls `finished` once. It ticks only while it has a superview: removed, it
// cancels its tick (re-added, it goes on); destroyed, no tick is left behind.
// When its window goes (an ancestor removed) it pauses, and once shown in a
// window again it goes on from the clock: the text jumps to the seconds left
// now, or to 0 (with `finished`) when the end time passed meanwhile.
class CountdownLabel : public Label {
  Q_OBJECT
 public:
  using Formatter = std::function<QString(qint64 secondsLeft)>;

  explicit CountdownLabel(const QRectF& frame = QRectF());
  ~CountdownLabel() override;

  // Text for a number of seconds left (never negative); by default the number.
  void setFormatter(Formatter formatter);
  // Called once when the count reaches 0 (also when the end time has passed).
  void setFinished(std::function<void()> finished) { m_finished = std::move(finished); }

  // End time in MainQueue::now() seconds; starts (or restarts) the count.
  void setEndTime(double mainQueueSeconds);
  // Same, `seconds` from now.
  void setSecondsLeft(qint64 seconds);
  // Stops ticking and keeps the text shown; no finished call.
  void stop();

  double endTime() const { return m_end; }
  qint64 secondsLeft() const;
  bool isCounting() const { return m_tick != 0; }

 protected:
  bool event(QEvent* event) override;

 private:
  void tick();
  void cancelTick();

  Formatter m_format;
  std::function<void()> m_finished;
  double m_end = 0;
  bool m_running = false;  // counting has been asked for and 0 not reached
  bool m_wasInWindow = false;
  MainQueue::TaskId m_tick = 0;
};
