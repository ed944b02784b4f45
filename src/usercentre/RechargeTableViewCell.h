#pragma once

#include "usercentre/RechargeBoxCell.h"

class CoinChargeItem;
class Label;

// A recharge option: the coins bought ("充%@个"), the coins given ("送%@个",
// "送" in black and the count in red) and the price ("￥ 10.00"), in a white
// box with rounded corners.
class RechargeTableViewCell : public RechargeBoxCell {
  Q_OBJECT
 public:
  static constexpr char kIdentifier[] = "NormalRechargeCell";
  static constexpr double kHeight = 80;

  RechargeTableViewCell();
  void fill(const CoinChargeItem& item);

  Label* rechargeCount() const { return m_count; }
  // The whole "送%@个" text.
  QString reChargeSendText() const;
  Label* reChargeRmb() const { return m_rmb; }

 protected:
  void layoutBox(const QRectF& box) override;

 private:
  Label* m_count;
  Label* m_sendPrefix;
  Label* m_sendCount;
  Label* m_rmb;
};
