#pragma once

#include <QDateTime>
#include <QObject>
#include <functional>

#include "platform/MainQueue.h"

// The rating prompt: two minutes after launch, at most once every two days,
// ask the user to rate this build in the store unless they already agreed to
// for this build. The app keeps the object for its whole life.
//
// Main thread only.
class AppraiseOptions : public QObject {
  Q_OBJECT
 public:
  static constexpr double kDelaySeconds = 120;

  // Schedules the check when no check ran yet or the last one is two or more
  // whole days old.
  void prepareAppraise();
  // Shows the prompt unless this build's answer was yes.
  void chickNeedAppraise();

  // The key of this build's stored answer: the build version text
  // (BuildVersion::current(), e.g. "3.2.0.1"), not the short version.
  static QString agreedKey();
  // The clock the two-day rule reads (tests replace it).
  using Clock = std::function<QDateTime()>;
  static void setClock(Clock clock);
  static QDateTime now();

  MainQueue::TaskId pendingCheck() const { return m_pending; }

 private:
  MainQueue::TaskId m_pending = 0;
};
