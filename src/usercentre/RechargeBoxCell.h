#pragma once

#include "platform/ui/TableView.h"

// A row of the recharge list: its content sits in a white box with rounded
// corners, inset from the row's edges. Subclasses add their labels to the box
// and place them in layoutBox().
class RechargeBoxCell : public TableViewCell {
  Q_OBJECT
 public:
  View* reChargeContent() const { return m_box; }

 protected:
  static constexpr double kTextX = 18;

  explicit RechargeBoxCell(const QString& reuseIdentifier);
  void layoutSubviews() override;
  // Places the box's content; `box` is the box's frame in the row.
  virtual void layoutBox(const QRectF& box) = 0;

 private:
  View* m_box;
};
