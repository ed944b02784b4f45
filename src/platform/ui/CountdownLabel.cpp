#include "platform/ui/CountdownLabel.h"

#include <QEvent>
#include <QPointer>
#include <cmath>

#include "platform/ui/Window.h"

CountdownLabel::CountdownLabel(const QRectF& frame) : Label(frame) {
  m_format = [](qint64 s) { return QString::number(s); };
}

CountdownLabel::~CountdownLabel() {
  cancelTick();
}

void CountdownLabel::setFormatter(Formatter formatter) {
  m_format =
      formatter ? std::move(formatter) : Formatter([](qint64 s) { return QString::number(s); });
  setText(m_format(secondsLeft()));
}

qint64 CountdownLabel::secondsLeft() const {
  const double left = m_end - MainQueue::main().now();
  // Whole seconds still to go, counting a started second as one.
  return std::max<qint64>(0, qint64(std::ceil(left - 1e-6)));
}

void CountdownLabel::setEndTime(double mainQueueSeconds) {
  m_end = mainQueueSeconds;
  m_running = true;
  m_wasInWindow = window() != nullptr;
  tick();
}

void CountdownLabel::setSecondsLeft(qint64 seconds) {
  setEndTime(MainQueue::main().now() + double(std::max<qint64>(0, seconds)));
}

void CountdownLabel::stop() {
  m_running = false;
  cancelTick();
}

void CountdownLabel::cancelTick() {
  if (m_tick) MainQueue::main().cancel(m_tick);
  m_tick = 0;
}

void CountdownLabel::tick() {
  cancelTick();
  const qint64 whole = secondsLeft();
  setText(m_format(whole));
  if (!m_running) return;
  if (whole <= 0) {
    m_running = false;
    if (m_finished) {
      // The callback may delete this label: call a copy, touch nothing after.
      auto finished = m_finished;
      finished();
    }
    return;
  }
  // Ticks only while shown in a tree; a removed label waits to be added again.
  if (!superview()) return;
  const bool inWindow = window() != nullptr;
  // Its window went (an ancestor removed): it waits to be shown again, then
  // goes on from the clock.
  if (m_wasInWindow && !inWindow) return;
  m_wasInWindow = m_wasInWindow || inWindow;
  // Next change of the shown second.
  const double wait = (m_end - MainQueue::main().now()) - double(whole - 1);
  m_tick = MainQueue::main().postAfter(wait, [self = QPointer(this)] {
    if (!self) return;
    self->m_tick = 0;
    self->tick();
  });
}

bool CountdownLabel::event(QEvent* event) {
  const bool handled = Label::event(event);
  if (event->type() == QEvent::ParentChange) {
    if (!superview()) {
      cancelTick();
    } else if (m_running && !m_tick) {
      m_wasInWindow = window() != nullptr;
      tick();
    }
  } else if (event->type() == QEvent::Show && m_running && !m_tick && window()) {
    // Back in a window (its screen shown again): catch up with the clock.
    m_wasInWindow = true;
    tick();
  }
  return handled;
}
