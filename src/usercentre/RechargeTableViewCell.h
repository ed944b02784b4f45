#pragma once

#include "platform/ui/TableView.h"

class CoinChargeItem;
class Label;

// A recharge option: the coins bought ("充%@个"), the coins given ("送%@个",
// "送" in black and the count in red) and the price ("￥ 10.00"), in a white
// box with rounded corners.
class RechargeTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr char kIdentifier[] = "NormalRechargeCell";
  static constexpr double kHeight = 80;

  RechargeTableViewCell();
  void fill(const CoinChargeItem& item);

  View* reChargeContent() const { return m_box; }
  Label* rechargeCount() const { return m_count; }
  // The whole "送%@个" text.
  QString reChargeSendText() const;
  Label* reChargeRmb() const { return m_rmb; }

 protected:
  void layoutSubviews() override;

 private:
  View* m_box;
  Label* m_count;
  Label* m_sendPrefix;
  Label* m_sendCount;
  Label* m_rmb;
};
