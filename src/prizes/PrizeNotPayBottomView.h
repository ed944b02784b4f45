#pragma once

#include <QFont>
#include <QSizeF>

#include "prizes/BasePrizeBottomView.h"

// The pay bar of an unpaid order (status types 2 and 3): the amount
// ("￥%.2f"), the discount, the pay deadline and the pay button.
class PrizeNotPayBottomView : public BasePrizeBottomView {
  Q_OBJECT
 public:
  static constexpr double kMinPriceWidth = 31;
  static constexpr double kMaxPriceWidth = 150;

  explicit PrizeNotPayBottomView(const QRectF& frame);

  void updateADInfo(const PrizeDetailItem& info) override;
  // The text's width within 150 points by the label's height, at least 31.
  static double hightChangedByText(const QString& text, const QSizeF& size, const QFont& font);

  double priceLayout() const { return m_priceWidth; }
  Label* priceLabel() const { return m_price; }
  Label* discountLabel() const { return m_discount; }
  Label* endTimeLabel() const { return m_endTime; }
  Button* payBtn() const { return m_pay; }

 private:
  void layoutLabels();

  double m_priceWidth = kMinPriceWidth;
  Label* m_price;
  Label* m_discount;
  Label* m_endTime;
  Button* m_pay;
};
