#pragma once

#include <QString>

#include "api/WalletValues.h"
#include "core/model/BaseModel.h"

// The records of money orders. Values are kept as the reply gives them.

// A money order for the payment app: the "data" of createOrder.do. An order
// the cash balance paid in full has "status" 1 and needs no payment app.
class MoneyOrderItem : public BaseModel {
  FL_RECORD(MoneyOrderItem, {"orderId"}, {"subject"}, {"body"}, {"price"}, {"payid"}, {"status"})
  FL_TEXT(orderId, setOrderId)
  FL_TEXT(subject, setSubject)
  FL_TEXT(body, setBody)
  FL_TEXT(price, setPrice)
  FL_TEXT(payid, setPayid)
  FL_VALUE(status, setStatus)

  bool paidFromBalance() const { return WalletValues::intValue(status()) == 1; }
};

// An order paid through the card plugin: the "data" of the order reply.
// "tradepayid" "0" means the balance paid it in full; an empty one cannot be
// paid.
class TradeOrderItem : public BaseModel {
  FL_RECORD(TradeOrderItem, {"tradepayid"}, {"price"})
  FL_TEXT(tradepayid, setTradepayid)
  FL_TEXT(price, setPrice)

  // The trade number, trimmed.
  QString trade() const { return tradepayid().trimmed(); }
  bool paidFromBalance() const { return trade() == QLatin1String("0"); }
};
