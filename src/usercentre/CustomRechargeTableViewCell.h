#pragma once

#include "platform/ui/TableView.h"

class Label;

// The last row of the recharge list: a free amount, typed in its pop-up.
class CustomRechargeTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr char kIdentifier[] = "CustomRechargeCell";

  CustomRechargeTableViewCell();
  View* reChargeContent() const { return m_box; }

 protected:
  void layoutSubviews() override;

 private:
  View* m_box;
  Label* m_title;
  Label* m_hint;
};
