#include "payplugin/screens/VXTradeStatusPoller.h"

#include <cmath>

#include "payplugin/engine/VXPayEngine.h"
#include "payplugin/gateway/VXTask.h"
#include "payplugin/gateway/VXTaskManager.h"
#include "payplugin/screens/PayScreensLog.h"
#include "payplugin/screens/VXBaseViewController.h"

namespace st {
const QString kFailed = QStringLiteral("尊敬的用户您好!抱歉,交易处理失败");
const QString kPayFailTitle = QStringLiteral("支付失败");
}  // namespace st

VXTradeStatusPoller::Outcome VXTradeStatusPoller::outcomeFor(const QString& s) {
  if (s == QLatin1String("WAIT_BUYER_PAY") || s == QLatin1String("WAIT_DEDUCT_NOTIFY") ||
      s == QLatin1String("DEDUCT_APPLY"))
    return {true, {}, {}, 0};
  if (s == QLatin1String("TRADE_FINISHED"))
    return {false, QStringLiteral("支付成功"), QStringLiteral("尊敬的用户您好!您已成功支付"), 0};
  if (s == QLatin1String("TRADE_CLOSED"))
    return {false, QStringLiteral("交易关闭"), st::kFailed, 2};
  // The query succeeded, so there is no gateway text: the alert's own.
  if (s == QLatin1String("TRADE_PAY_FAIL") || s == QLatin1String("DEDUCT_FAIL"))
    return {false, st::kPayFailTitle, QString(), 3};
  if (s == QLatin1String("WAIT_DEPOSIT_BACK_NOTIFY"))
    return {false, QStringLiteral("支付失败,等待充退通知"), st::kFailed, 5};
  if (s == QLatin1String("DEPOSIT_BACK_SUCCESS"))
    return {false, QStringLiteral("支付失败,充退成功"), st::kFailed, 6};
  if (s == QLatin1String("DEPOSIT_BACK_FAIL"))
    return {false, QStringLiteral("支付失败,充退失败"), st::kFailed, 7};
  return {false, QStringLiteral("未知错误"), st::kFailed, kUnknownStatusTag};
}

VXTradeStatusPoller::VXTradeStatusPoller(VXBaseViewController* screen, const QString& tradeNo)
    : QObject(screen), m_screen(screen), m_tradeNo(tradeNo) {}

VXTradeStatusPoller::~VXTradeStatusPoller() {
  stop();
}

int VXTradeStatusPoller::limit() const {
  const VXPayMeta* meta = VXPayEngine::sharedEngine().payMeta();
  return meta ? leadingInteger(meta->checkTradeStatusNum()) : 0;
}

int VXTradeStatusPoller::leadingInteger(const QString& text) {
  // The number the text begins with, after blanks ("1 2" is 1, "abc" is 0).
  int i = 0;
  while (i < text.size() && text.at(i).isSpace())
    ++i;
  bool negative = false;
  if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
    negative = text.at(i++) == QLatin1Char('-');
  qint64 value = 0;
  for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i)
    value = qMin<qint64>(value * 10 + (text.at(i).unicode() - '0'), 1000000);
  return int(negative ? -value : value);
}

bool VXTradeStatusPoller::paymentClosed() const {
  return !m_screen || VXPayEngine::sharedEngine().hasResult();
}

bool VXTradeStatusPoller::onPaymentReply(const VXTaskError& error) {
  VXPayEngine& engine = VXPayEngine::sharedEngine();
  switch (error.errorCode) {
    case 0:
    case 3:
    case 4:
      // Taken in, still in process, or a trade whose status no longer waits
      // for the buyer (it may be the one just paid): its own status decides.
      start();
      return false;
    case 2:
      engine.hideWaitingAlert();
      finish(st::kPayFailTitle, error.errorInfo.isEmpty() ? st::kPayFailTitle : error.errorInfo, 3);
      return false;
    case 5:
      engine.hideWaitingAlert();
      finish(QStringLiteral("余额不足"), st::kFailed, 8);
      return false;
    default:
      // The request went out but its answer was lost: the money may have
      // been taken, so the trade's status decides, never a second payment.
      if (error.unanswered) {
        qCInfo(lcPayScreens) << "payment request unanswered: asking the trade's status";
        start();
        return false;
      }
      engine.alert(error.errorInfo);
      return true;
  }
}

int VXTradeStatusPoller::paymentSent() {
  m_sentAt = MainQueue::main().now();
  return paymentTimeout();
}

int VXTradeStatusPoller::paymentTimeout() {
  // After the payment request gives up: the first step, the query's start
  // and its own time-out, all before the bound.
  const double room =
      VXTask::kStartDelay + kFirstDelay + VXTask::kStartDelay + VXPayMeta::statusTimeout();
  const double left = std::floor(VXPayMeta::statusWait() - room);
  return int(qBound(1.0, left, double(VXTaskManager::kPayTimeout)));
}

void VXTradeStatusPoller::start() {
  stop();
  m_curRequest = 0;
  m_polling = true;
  // The payment request's HUD has just gone: the polling's comes at once, so
  // nothing on the screen can be tapped until the outcome shows.
  VXPayEngine::sharedEngine().waitingAlert(QString());
  MainQueue& queue = MainQueue::main();
  const double from = m_sentAt >= 0 ? m_sentAt : queue.now();
  m_sentAt = -1;
  const double left = qMax(0.0, from + VXPayMeta::statusWait() - queue.now());
  QPointer<VXTradeStatusPoller> self(this);
  m_deadline = queue.postAfter(left, [self] {
    if (!self) return;
    self->m_deadline = 0;
    if (!self->m_polling) return;
    if (self->paymentClosed()) {
      self->stop();
      return;
    }
    qCInfo(lcPayScreens).noquote()
        << "no final trade status within the wait, after" << self->m_curRequest << "queries";
    self->finishProcessing();
  });
  schedule(kFirstDelay);
}

void VXTradeStatusPoller::stop() {
  MainQueue& queue = MainQueue::main();
  if (m_timer) queue.cancel(m_timer);
  if (m_deadline) queue.cancel(m_deadline);
  m_timer = 0;
  m_deadline = 0;
  m_polling = false;
  ++m_run;  // a reply of a stopped run is dropped
}

void VXTradeStatusPoller::schedule(double seconds) {
  QPointer<VXTradeStatusPoller> self(this);
  m_timer = MainQueue::main().postAfter(seconds, [self] {
    if (!self) return;
    self->m_timer = 0;
    self->checkTradeStatus();
  });
}

void VXTradeStatusPoller::checkTradeStatus() {
  if (!m_polling) return;
  if (paymentClosed()) {
    stop();
    return;
  }
  VXPayEngine::sharedEngine().waitingAlert(QString());
  if (m_curRequest >= limit()) {
    finishProcessing();
    return;
  }
  ++m_curRequest;
  QPointer<VXTradeStatusPoller> self(this);
  const int run = m_run;
  VXTaskManager::defaultManager().createQueryTradeInfoTask(
      m_tradeNo,
      [self, run](const CSModelOrderInfo& trade, const VXTaskError& error) {
        if (!self || self->m_run != run) return;
        self->onStatusReply(trade, error);
      },
      VXPayMeta::statusTimeout());
}

void VXTradeStatusPoller::onStatusReply(const CSModelOrderInfo& trade, const VXTaskError& error) {
  if (!m_polling) return;
  if (paymentClosed()) {
    stop();
    return;
  }
  VXPayEngine& engine = VXPayEngine::sharedEngine();
  // A query whose answer was lost or did not come in time says nothing of the
  // trade: ask again, within the count and the wait; when either runs out, the
  // trade is still being processed.
  if (error.unanswered) {
    qCInfo(lcPayScreens).noquote() << "trade status unanswered at query" << m_curRequest;
    schedule(kNextDelay);
    return;
  }
  if (error.errorCode != 0) {
    engine.hideWaitingAlert();
    finish(QStringLiteral("未知错误"), st::kFailed, kUnknownStatusTag);
    return;
  }
  const Outcome outcome = outcomeFor(trade.tradeStatus);
  if (outcome.pending) {
    qCDebug(lcPayScreens).noquote() << "trade pending after query" << m_curRequest;
    schedule(kNextDelay);
    return;
  }
  engine.hideWaitingAlert();
  finish(outcome.title, outcome.message, outcome.tag);
}

void VXTradeStatusPoller::finishProcessing() {
  VXPayEngine::sharedEngine().hideWaitingAlert();
  finish(QStringLiteral("正在处理..."), QStringLiteral("尊敬的用户您好!交易正在处理,请等待"), 1);
}

void VXTradeStatusPoller::finish(const QString& title, const QString& message, int tag) {
  stop();
  if (m_screen) m_screen->alertPayment(title, message, tag);
}
