#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "payplugin/gateway/CSModelOrderInfo.h"
#include "payplugin/gateway/VXTaskError.h"
#include "platform/MainQueue.h"

class VXBaseViewController;

// What follows a payment request of the verification screens, and the
// trade-status polling that ends the payment: at most N queries
// ("checkTradeStatusNum"), the first 0.1 s after the payment reply, each next
// 5 s after the previous reply; a final status shows its payment alert on the
// screen, N pending replies end with "正在处理..." (tag 1). A query whose answer
// was lost, or did not come within its time-out (VXPayMeta::statusTimeout),
// counts as one of the N but decides nothing: only a status the gateway
// answered ends the payment as paid or failed.
//
// The wait is bounded: VXPayMeta::statusWait seconds after the payment request
// went out (paymentSent, the tap on the pay button) the polling ends with
// "正在处理..." as when the count runs out, whatever query is still out. The
// payment request waits for its answer only as long as leaves room, within the
// bound, for one status query with its whole time-out (paymentTimeout): a
// payment request without an answer is followed by at least one status query
// before the outcome. An answer that still comes after the bound (the gateway
// kept the connection alive with bits of it) is followed by "正在处理..." at
// once unless it refused the payment. From the payment reply to the payment
// alert the HUD stays up, so the screen offers no way out.
//
// It stops with its screen (its parent) and once the payment has a result: a
// step of a closed payment neither sends nor calls back.
class VXTradeStatusPoller : public QObject {
  Q_OBJECT
 public:
  static constexpr double kFirstDelay = 0.1;
  static constexpr double kNextDelay = 5.0;
  // The payment alert's tag of a status it does not know ("未知错误").
  static constexpr int kUnknownStatusTag = 4;

  // The payment alert a "tradeStatus" leads to; `pending` for none.
  struct Outcome {
    bool pending = false;
    QString title;
    QString message;
    int tag = 0;
  };
  static Outcome outcomeFor(const QString& tradeStatus);

  VXTradeStatusPoller(VXBaseViewController* screen, const QString& tradeNo);
  ~VXTradeStatusPoller() override;

  // The payment request's reply. Codes 0, 3 and 4 start the polling, and so
  // does a request whose answer was lost; 2 and 5 end the payment with their
  // alert; any other shows the gateway's text.
  // Answers whether the screen stays for another try.
  bool onPaymentReply(const VXTaskError& error);
  // The payment request goes out: the bound of the wait counts from now.
  // Answers the time-out to give it (paymentTimeout).
  [[nodiscard]] int paymentSent();
  // The payment request's time-out in whole seconds: its own
  // (VXTaskManager::kPayTimeout), or less when the wait's bound must still
  // hold the polling's first status query after it (the request's and the
  // query's start delays, the first step's delay and the query's time-out);
  // never under 1 s.
  static int paymentTimeout();

  void start();
  void stop();
  // One step of the polling.
  void checkTradeStatus();

  int curRequest() const { return m_curRequest; }
  int limit() const;
  // The integer a count text begins with ("1 2" is 1, letters are 0).
  static int leadingInteger(const QString& text);
  bool isPolling() const { return m_polling; }

 private:
  void onStatusReply(const CSModelOrderInfo& trade, const VXTaskError& error);
  void schedule(double seconds);
  bool paymentClosed() const;
  void finish(const QString& title, const QString& message, int tag);
  // The trade is still being processed ("正在处理...", tag 1).
  void finishProcessing();

  QPointer<VXBaseViewController> m_screen;
  QString m_tradeNo;
  int m_curRequest = 0;
  bool m_polling = false;
  int m_run = 0;
  MainQueue::TaskId m_timer = 0;
  // When the payment request went out (main-queue time), until the polling
  // starts; negative when none.
  double m_sentAt = -1;
  MainQueue::TaskId m_deadline = 0;
};
