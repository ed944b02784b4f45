#pragma once

#include "usercentre/RechargeBoxCell.h"

class Label;

// The last row of the recharge list: a free amount, typed in its pop-up.
class CustomRechargeTableViewCell : public RechargeBoxCell {
  Q_OBJECT
 public:
  static constexpr char kIdentifier[] = "CustomRechargeCell";

  CustomRechargeTableViewCell();

 protected:
  void layoutBox(const QRectF& box) override;

 private:
  Label* m_title;
  Label* m_hint;
};
