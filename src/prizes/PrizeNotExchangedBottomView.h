#pragma once

#include "prizes/BasePrizeBottomView.h"

// The bar of a held prize (status type 4): give up, sell, exchange, give. The
// sell button goes for good once an update does not allow selling.
class PrizeNotExchangedBottomView : public BasePrizeBottomView {
  Q_OBJECT
 public:
  explicit PrizeNotExchangedBottomView(const QRectF& frame);

  void updateADInfo(const PrizeDetailItem& info) override;

  Button* deleteBtn() const { return m_delete; }
  Button* sellBtn() const { return m_sell; }
  Button* exchangeBtn() const { return m_exchange; }
  Button* givingBtn() const { return m_giving; }

 private:
  Button* m_delete;
  Button* m_sell;
  Button* m_exchange;
  Button* m_giving;
};
