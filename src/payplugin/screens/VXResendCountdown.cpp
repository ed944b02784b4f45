/*
 * Drives the code button's resend countdown. beginTime resets the count to 60, disables the button
 * and schedules a tick. Each tick decrements the count and reschedules until it falls below 1,
 * then re-enables the button. A deleted button is skipped.
 */
#include "payplugin/screens/VXResendCountdown.h"

#include "platform/ui/Button.h"

const QString VXResendCountdown::kIdleTitle = QStringLiteral("获取验证码");

VXResendCountdown::VXResendCountdown(Button* codeBtn, QObject* parent)
    : QObject(parent), m_codeBtn(codeBtn) {
  if (m_codeBtn) m_codeBtn->setTitle(kIdleTitle);
}

VXResendCountdown::~VXResendCountdown() {
  stop();
}

QString VXResendCountdown::runningTitle(int seconds) {
  return QStringLiteral("重新获取(%1秒)").arg(seconds);
}

QString VXResendCountdown::sendTipText(const QString& mobile) {
  return QStringLiteral("已向%1***%2发送短信，请在输入框中填写付款校验码完成付款。")
      .arg(mobile.left(3), mobile.right(3));
}

void VXResendCountdown::beginTime() {
  stop();
  m_counter = kSeconds;
  // No second request during the first second either.
  if (m_codeBtn) {
    m_codeBtn->setTitle(runningTitle(m_counter), Button::Disabled);
    m_codeBtn->setEnabled(false);
  }
  schedule();
}

void VXResendCountdown::schedule() {
  QPointer<VXResendCountdown> self(this);
  m_timer = MainQueue::main().postAfter(kTick, [self] {
    if (!self) return;
    // Zeroed first so that onTimerFired's !m_timer check schedules the next tick.
    self->m_timer = 0;
    self->onTimerFired();
  });
}

void VXResendCountdown::onTimerFired() {
  --m_counter;
  // The 60th tick takes the count from 1 to 0 and ends the countdown.
  if (m_counter < 1) {
    m_counter = 0;
    stop();
    if (m_codeBtn) {
      m_codeBtn->setEnabled(true);
      m_codeBtn->setTitle(kIdleTitle);
    }
    return;
  }
  if (m_codeBtn) {
    m_codeBtn->setEnabled(false);
    m_codeBtn->setTitle(runningTitle(m_counter), Button::Disabled);
  }
  if (!m_timer) schedule();
}

void VXResendCountdown::stop() {
  if (m_timer) MainQueue::main().cancel(m_timer);
  m_timer = 0;
}
