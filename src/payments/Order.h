#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include "api/PaymentRecords.h"

// A money order for the payment app and its order string. A null QString is
// a field that is not set (its pair is left out); an empty one is set and
// gives an empty value between the quotes.
//
// The merchant's fields come from the settings ([alipay] partner, seller,
// show_url; the notify address from the server's base address).
class Order {
 public:
  // The fixed fields only.
  Order();
  // The fixed fields plus "orderId", "subject", "body", "price" and "payid" of
  // the order reply's "data"; a null or absent value leaves its field unset.
  // Subject and body are put on one line: each run of line breaks and other
  // control characters becomes a space.
  explicit Order(const QVariantMap& dataDic);
  // The same from the order the model hands over.
  explicit Order(const MoneyOrderItem& order);

  QString partner;
  QString seller;
  QString service;
  QString paymentType;
  QString inputCharset;
  QString itBPay;
  QString showUrl;
  QString notifyURL;
  QString orderId;
  QString subject;
  QString body;
  QString price;
  QString payid;
  QString rsaDate;
  QString appID;
  // Extra pairs, appended last in this order.
  QList<QPair<QString, QString>> extraParams;

  // The order string: key="value" pairs joined by "&".
  QString description() const;

  // Whether the order may be signed: "out_trade_no" an order number,
  // "total_fee" an amount above zero with at most two decimals, "payid" empty
  // or an id, and no value holding '"', '&', '=' or a control character (so
  // that no server text can add or change a pair). On false, `reason` says
  // which.
  bool isSignable(QString* reason = nullptr) const;
};
