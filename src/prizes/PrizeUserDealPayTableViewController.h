#pragma once

#include "prizes/PrizePayScreenBase.h"

// Buying another user's offer ("Pay"/"PrizeUserDealPayTableViewController"):
// the prize, the seller's phone and the asking price in coins; the pay button
// asks "确认花费%@个摇币，购买《%@》" and buys with buy type "1" and the
// offer's own prize and exchange ids. The caller sets the prize and the offer.
class PrizeUserDealPayTableViewController : public PrizePayScreenBase {
  Q_OBJECT
 public:
  static const QString kIdentifier;  // "PrizeUserDealPayTableViewController"

  void setUserDealInfo(const AccountItem& offer) override { m_userDealInfo = offer; }
  const AccountItem& userDealInfo() const { return m_userDealInfo; }
  QString price() const { return m_price; }

  void makeSureToPay() override;
  void payAction();

 protected:
  void buildRows() override;
  void updateScreen() override;

 private:
  AccountItem m_userDealInfo;
  QString m_price;
};
