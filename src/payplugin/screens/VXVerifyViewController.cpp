/*
 * Holds the verification flow shared by both screens. startVerification, called at the end of each
 * subclass's viewDidLoad, creates the resend countdown on m_codeBtn and the trade-status poller,
 * shows the send tip, starts the countdown and sends the first SMS code. The subclasses supply
 * cardFields, wipeDetails and codeMobile, which the code requests, keyboard dismissal and wipe
 * use.
 */
#include "payplugin/screens/VXVerifyViewController.h"

#include "payplugin/engine/VXPayEngine.h"
#include "payplugin/gateway/VXTaskManager.h"
#include "payplugin/screens/VXCardFieldGuard.h"
#include "payplugin/screens/VXResendCountdown.h"
#include "payplugin/screens/VXTradeStatusPoller.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"

VXVerifyViewController::~VXVerifyViewController() = default;

void VXVerifyViewController::startVerification() {
  m_countdown = new VXResendCountdown(m_codeBtn, this);
  m_poller = new VXTradeStatusPoller(
      this, engine()->payMeta() ? engine()->payMeta()->orderId() : QString());
  m_lbSendTip->setText(VXResendCountdown::sendTipText(codeMobile()));
  // The countdown starts before the code request's reply, and even when there is no pay meta and
  // no code is sent.
  beginTime();
  const VXPayMeta* meta = VXPayEngine::sharedEngine().payMeta();
  if (!meta) return;
  QPointer<VXVerifyViewController> self(this);
  VXTaskManager::defaultManager().createSendVerifyCodeTask(
      meta->orderId(), codeMobile(), [self](const VXTaskError& error) {
        if (!self) return;
        VXPayEngine& engine = VXPayEngine::sharedEngine();
        if (error.errorCode != 0)
          engine.alert(error.errorInfo);
        else
          engine.alert(QStringLiteral("短信发送成功"), true);
      });
}

void VXVerifyViewController::resendCode(bool showRefusal) {
  const VXPayMeta* meta = VXPayEngine::sharedEngine().payMeta();
  if (!meta) return;
  // One request at a time.
  m_codeBtn->setEnabled(false);
  QPointer<VXVerifyViewController> self(this);
  VXTaskManager::defaultManager().createSendVerifyCodeTask(
      meta->orderId(), codeMobile(), [self, showRefusal](const VXTaskError& error) {
        if (!self) return;
        // A refused request gives the button back; an accepted one restarts the tip and the
        // countdown.
        if (error.errorCode != 0) {
          if (showRefusal) VXPayEngine::sharedEngine().alert(error.errorInfo);
          self->m_codeBtn->setEnabled(true);
          return;
        }
        self->m_lbSendTip->setText(VXResendCountdown::sendTipText(self->codeMobile()));
        self->beginTime();
      });
}

void VXVerifyViewController::beginTime() {
  m_countdown->beginTime();
}

void VXVerifyViewController::checkTradeStatus() {
  m_poller->checkTradeStatus();
}

void VXVerifyViewController::onPayReply(const VXTaskError& error) {
  // The pay button comes back only when the poller answers that the screen stays for another try.
  if (m_poller->onPaymentReply(error)) m_nextBtn->setEnabled(true);
}

void VXVerifyViewController::onRemoveKey() {
  for (TextField* field : cardFields())
    field->resignFirstResponder();
}

void VXVerifyViewController::viewDidDisappear(bool animated) {
  VXBaseViewController::viewDidDisappear(animated);
  // Removed from the stack, or the plugin's window closed: nothing stays.
  NavigationController* nav = VXPayEngine::sharedEngine().VXNav();
  // A screen only covered by another stays in the stack and keeps its data, unless the payment
  // already has a result.
  const bool removed = !nav || !nav->viewControllers().contains(this);
  if (removed || VXPayEngine::sharedEngine().hasResult()) wipe();
}

void VXVerifyViewController::wipe() {
  // Runs at most once, whether from viewDidDisappear or the destructor; the fields are touched
  // only after viewDidLoad has made them.
  if (m_wiped) return;
  m_wiped = true;
  if (m_countdown) m_countdown->stop();
  if (m_poller) m_poller->stop();
  if (isViewLoaded())
    for (TextField* field : cardFields())
      VXCardFieldGuard::wipe(field);
  wipeDetails();
}
