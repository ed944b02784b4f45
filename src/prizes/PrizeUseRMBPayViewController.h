#pragma once

#include "prizes/PrizeMoneyPayBase.h"

class ImageView;

// Paying an unpaid prize ("Pay"/"PrizeUseRMBPayViewController"): one unit at
// the detail's `prizeprice`, the cash balance optionally first, then the
// payment app or the card plugin. The caller sets the prize and the pay id of
// the unpaid order. The payment-app order carries no buy type here.
class PrizeUseRMBPayViewController : public PrizeMoneyPayBase {
  Q_OBJECT
 public:
  static const QString kIdentifier;  // "PrizeUseRMBPayViewController"

  void setPayID(const QString& id) override { m_payID = id; }
  QString payID() const { return m_payID; }
  // The amount to pay as the record has it.
  QString price() const { return m_price; }

  void makeSureToPay() override;

 protected:
  void buildRows() override;
  void updateScreen() override;
  qint64 totalCents() const override;
  AliOrderArgs aliOrderArgs() const override;
  void requestPluginOrder(const QString& isreduce, TypedResultBlock<TradeOrderItem> block) override;
  QStringList successPosts() const override;

  // What the ticket screen changes.
  virtual bool hasTicket() const { return false; }
  virtual QString orderBuytype() const { return QString(); }
  virtual void fillTicket() {}

  QString m_payID;
  QString m_price;
};
