#pragma once

#include "prizes/BasePrizeBottomView.h"

// The buy bar (status types 0 and 1): the price line and the buy button. Once
// the cheapest offer of other users has been shown, later prize data leaves
// the line alone.
class PrizeADPayBottomView : public BasePrizeBottomView {
  Q_OBJECT
 public:
  explicit PrizeADPayBottomView(const QRectF& frame);

  void updateADInfo(const PrizeDetailItem& info) override;
  void updateUserSellPrizeInfo(const AccountItem& offer) override;

  bool hasMinPrice() const { return m_hasMinPrice; }
  Label* priceLabel() const { return m_price; }
  Button* payBtn() const { return m_pay; }

 protected:
  bool observesSellInfo() const override { return true; }

 private:
  bool m_hasMinPrice = false;
  Label* m_price;
  Button* m_pay;
};
