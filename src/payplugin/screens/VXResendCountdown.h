#pragma once

#include <QObject>
#include <QPointer>

#include "platform/MainQueue.h"

class Button;

// The SMS code's resend countdown of the verification screens: 60 one-second
// ticks on the main queue. While it runs the code button is disabled and
// reads "重新获取(%d秒)" (59 on the first tick); at the end it is enabled
// again with "获取验证码". It stops with its screen (its parent).
class VXResendCountdown : public QObject {
  Q_OBJECT
 public:
  static constexpr int kSeconds = 60;
  static constexpr double kTick = 1.0;
  static const QString kIdleTitle;  // "获取验证码"

  VXResendCountdown(Button* codeBtn, QObject* parent);
  ~VXResendCountdown() override;

  // Starts (or restarts) the countdown at 60.
  void beginTime();
  void onTimerFired();
  void stop();

  int counter() const { return m_counter; }
  bool isRunning() const { return m_timer != 0; }
  static QString runningTitle(int seconds);
  // The tip over the code field: "已向%@***%@发送短信，…" with the mobile
  // number's first and last three characters.
  static QString sendTipText(const QString& mobile);

 private:
  void schedule();

  QPointer<Button> m_codeBtn;
  int m_counter = 0;
  MainQueue::TaskId m_timer = 0;
};
