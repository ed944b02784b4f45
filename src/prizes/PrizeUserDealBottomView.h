#pragma once

#include "prizes/BasePrizeBottomView.h"

// The bar of the user's own prize on sale (status type 6): withdraw from sale.
class PrizeUserDealBottomView : public BasePrizeBottomView {
  Q_OBJECT
 public:
  explicit PrizeUserDealBottomView(const QRectF& frame);
  Button* cancelBtn() const { return m_cancel; }

 protected:
  bool observesPrizeInfo() const override { return false; }

 private:
  Button* m_cancel;
};
