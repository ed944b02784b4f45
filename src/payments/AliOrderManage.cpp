/*
 * Takes one order from signing to outcome. manageOrder signs the order's description, appends the
 * signature and sign type, and hands the string to the shared payment service. The result comes
 * back through the service's callback or through a relayed notification, and handleResult turns it
 * into an outcome. A failed outcome gives the held amount back, then the delegate is told and the
 * manager deletes itself. m_started refuses a second order and m_done ignores a second result.
 */
#include "payments/AliOrderManage.h"

#include "api/RMBTradeModel.h"
#include "core/model/FLNotificationNames.h"
#include "payments/AliOrderSigner.h"
#include "payments/PaymentsLog.h"
#include "platform/AlipayService.h"
#include "platform/NotificationCenter.h"

namespace {
// Managers constructed and not yet destroyed, as liveCount() reports it.
int g_live = 0;
}

const QString AliOrderManage::kPaidText = QStringLiteral("订单支付成功");
const QString AliOrderManage::kProcessingText = QStringLiteral("正在处理中");
const QString AliOrderManage::kFailedText = QStringLiteral("订单支付失败");
const QString AliOrderManage::kCreateFailedText = QStringLiteral("订单创建失败");

AliOrderManage::AliOrderManage() {
  ++g_live;
  // The default releaser; setReleaser may replace it before manageOrder runs.
  m_releaser = [](const QString& orderId, const QString& payid) {
    RMBTradeModel::sharedModel().releasePrice(orderId, payid, nullptr);
  };
  // Removed again both in finish() and in the destructor, so a manager destroyed without finishing
  // leaves no observer behind.
  NotificationCenter::defaultCenter().addObserver(
      this, kFLNotificationForAliResult,
      [this](const Notification& note) { aliResultFromAppDelegate(note); });
}

AliOrderManage::~AliOrderManage() {
  --g_live;
  NotificationCenter::defaultCenter().removeObserver(this);
}

int AliOrderManage::liveCount() {
  return g_live;
}

void AliOrderManage::manageOrder(const Order& order) {
  // A second call is refused even after the first has finished.
  if (m_started) {
    qCWarning(lcPayments) << "a payment manager serves one order; the second is refused";
    return;
  }
  m_started = true;
  m_order = order;
  QString why;
  QString signature;
  if (!m_order.isSignable(&why)) {
    qCWarning(lcPayments).noquote()
        << "order" << m_order.orderId.left(64) << "refused before signing:" << why;
  } else {
    signature = AliOrderSigner::sign(m_order.description(), &why);
    if (signature.isNull()) qCWarning(lcPayments).noquote() << "order not signed:" << why;
  }
  AlipayService* service = AlipayService::shared();
  if (!signature.isNull() && !service) qCWarning(lcPayments) << "no payment app installed";
  // Both failure paths end alike: the held amount is released, the delegate hears Failed with an
  // empty result and kCreateFailedText before manageOrder returns, and the manager is scheduled
  // for deletion.
  if (signature.isNull() || !service) {
    // The server holds the amount for this order: give it back.
    release();
    tell({}, kCreateFailedText, AliPayOutcome::Failed);
    finish();
    return;
  }
  // Example: description D and signature S give D&sign="S"&sign_type="RSA".
  const QString signedString = m_order.description() + QStringLiteral("&sign=\"") + signature +
                               QStringLiteral("\"&sign_type=\"RSA\"");
  qCInfo(lcPayments).noquote() << "paying order" << m_order.orderId;
  service->payOrder(signedString, QString::fromLatin1(kReturnScheme),
                    [self = QPointer<AliOrderManage>(this)](const QVariantMap& result) {
                      if (self) self->handleResult(result);
                    });
}

void AliOrderManage::aliResultFromAppDelegate(const Notification& notification) {
  if (notification.userInfo.isEmpty() || !m_started || m_done) return;
  // Only the result of this manager's own order.
  const QString names = QStringLiteral("out_trade_no=\"%1\"").arg(m_order.orderId);
  // A plain substring test: for order A1 the text must contain out_trade_no="A1".
  if (!notification.userInfo.value("result").toString().contains(names)) return;
  handleResult(notification.userInfo);
}

AliPayOutcome AliOrderManage::outcomeOf(const QVariantMap& result, QString* msg) {
  bool numeric = false;
  // Trimmed, so " 9000 " still counts; a non-numeric or missing status leaves numeric false and
  // falls through to failure.
  const int status = result.value("resultStatus").toString().trimmed().toInt(&numeric);
  if (numeric && status == 9000) {
    if (msg) *msg = kPaidText;
    return AliPayOutcome::Paid;
  }
  if (numeric && status == 8000) {
    if (msg) *msg = kProcessingText;
    return AliPayOutcome::Processing;
  }
  // Anything else, a missing status included, is a failure.
  const QVariant memo = result.value("memo");
  // The memo becomes the message only when it is a non-empty string; otherwise the default failure
  // text is used.
  const QString text = memo.typeId() == QMetaType::QString ? memo.toString() : QString();
  if (msg) *msg = text.isEmpty() ? kFailedText : text;
  return AliPayOutcome::Failed;
}

void AliOrderManage::handleResult(const QVariantMap& result) {
  // The callback and the notification may both deliver a result; only the first is handled.
  if (m_done) return;
  QString msg;
  const AliPayOutcome outcome = outcomeOf(result, &msg);
  qCInfo(lcPayments).noquote() << "order" << m_order.orderId << "ended with"
                               << result.value("resultStatus").toString().left(8);
  // Paid and Processing keep the held amount.
  if (outcome == AliPayOutcome::Failed) release();
  tell(result, msg, outcome);
  finish();
}

void AliOrderManage::tell(const QVariantMap& result, const QString& msg, AliPayOutcome outcome) {
  // Set before the delegate runs, so a result that comes in during that call is ignored.
  m_done = true;
  if (auto* delegate = dynamic_cast<AliOrderManageDelegate*>(m_delegate.data()))
    delegate->AliPayPluginResult(result, msg, outcome);
}

void AliOrderManage::release() {
  if (m_releaser) m_releaser(m_order.orderId, m_order.payid);
}

void AliOrderManage::finish() {
  m_done = true;
  NotificationCenter::defaultCenter().removeObserver(this);
  // Deferred deletion lets the callers on the stack, this object's own handleResult included,
  // return first.
  deleteLater();
}
