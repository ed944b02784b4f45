#pragma once

#include "prizes/BasePrizeBottomView.h"

// The bar of an exchanged prize (status type 5): its code ("兑换码:\n") or
// lottery numbers ("彩票:\n"), copy and delete.
class PrizeExchangedBottomView : public BasePrizeBottomView {
  Q_OBJECT
 public:
  explicit PrizeExchangedBottomView(const QRectF& frame);

  void updateADInfo(const PrizeDetailItem& info) override;

  Label* exchangedInfoLabel() const { return m_info; }
  Button* duplicateBtn() const { return m_copy; }
  Button* deleteBtn() const { return m_delete; }

 private:
  Label* m_info;
  Button* m_copy;
  Button* m_delete;
};
