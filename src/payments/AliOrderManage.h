#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "payments/AliOrderManageDelegate.h"
#include "payments/Order.h"

struct Notification;

// Signs one order, hands it to the payment app and tells the paying screen
// how it ended. One manager serves one payment and one result: it deletes
// itself once its result is handled (or its order could not be made).
//
// A failed payment releases the amount the order holds; a paid or still
// processing one (8000) is never released. A result relayed through
// kFLNotificationForAliResult is taken only by the manager whose order the
// result's "result" text names.
class AliOrderManage : public QObject {
  Q_OBJECT
 public:
  static constexpr char kReturnScheme[] = "com.ali.fernlight";
  static const QString kPaidText;          // "订单支付成功"
  static const QString kProcessingText;    // "正在处理中"
  static const QString kFailedText;        // "订单支付失败"
  static const QString kCreateFailedText;  // "订单创建失败"

  using Releaser = std::function<void(const QString& orderId, const QString& payid)>;

  AliOrderManage();
  ~AliOrderManage() override;

  // The paying screen, held weakly; it must implement AliOrderManageDelegate.
  void setDelegate(QObject* screen) { m_delegate = screen; }
  // How the release is sent (RMBTradeModel's releasePrice by default).
  void setReleaser(Releaser releaser) { m_releaser = std::move(releaser); }

  const Order& order() const { return m_order; }
  // Keeps the order, signs it and starts the payment.
  void manageOrder(const Order& order);
  // A result relayed by the app delegate (its user info is the result).
  void aliResultFromAppDelegate(const Notification& notification);

  // Live managers (tests).
  static int liveCount();

  // The outcome and text of a result dictionary.
  static AliPayOutcome outcomeOf(const QVariantMap& result, QString* msg);

 private:
  void handleResult(const QVariantMap& result);
  void tell(const QVariantMap& result, const QString& msg, AliPayOutcome outcome);
  void release();
  void finish();

  Order m_order;
  QPointer<QObject> m_delegate;
  Releaser m_releaser;
  bool m_started = false;
  bool m_done = false;
};
