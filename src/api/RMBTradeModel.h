#pragma once

#include <QString>

#include "api/PaymentRecords.h"
#include "core/net/ApiEndpoint.h"

// Completion of the order request: the order (empty on failure; its
// paidFromBalance() tells that the cash balance paid the whole order, so no
// Alipay payment follows), the message and how the request ended.
using OrderResultBlock = TypedResultBlock<MoneyOrderItem>;

// Money orders paid with Alipay or from the cash balance, and the release of
// the balance an unpaid order holds. A null QString argument stands for an
// absent value and is sent as its default.
class RMBTradeModel {
 public:
  // Given without a request when the order kind is missing.
  static const QString kMissingOrderTypeText;

  static RMBTradeModel& sharedModel();

  // Defaults: isreduce "0", price "0", buycount "1", the empty text for
  // buytype, subject, body, productid, awardId and payid. ordertype is
  // required: without it no order is sent and the block gets a failure. An
  // order sent without an answer back ends Unanswered (with isreduce "1" the
  // balance may have paid it).
  void createOrder(const QString& isreduce, const QString& price, const QString& buycount,
                   const QString& buytype, const QString& subject, const QString& body,
                   const QString& ordertype, const QString& productid, const QString& awardId,
                   const QString& payid, OrderResultBlock result);

  // The block gets the reply's message and whether the server released the
  // balance ("status" reads as 0).
  void releasePrice(const QString& orderId, const QString& payid, MsgResultBlock result);

 private:
  RMBTradeModel() = default;
};
