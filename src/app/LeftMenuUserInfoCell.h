#pragma once

#include "platform/ui/TableView.h"

class ImageView;
class Label;

// The row of a signed-in user's menu entry: icon, title, and either a red
// badge with a count or an amount.
class LeftMenuUserInfoCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr char kIdentifier[] = "kLeftMenuUserInfoCellIdentify";

  LeftMenuUserInfoCell();

  ImageView* cellIcon() const { return m_icon; }
  Label* cellTitle() const { return m_title; }
  ImageView* tipBackground() const { return m_tipBackground; }
  Label* tipNumber() const { return m_tipNumber; }
  Label* rirCoinNum() const { return m_rirCoinNum; }

  // Hides the badge and the amount.
  void reset();
  // A count of 1 or more shows the badge (and hides the amount).
  void setTipCount(int count);
  // Shows the amount (and hides the badge).
  void setRirCoinCount(const QString& text);

 protected:
  void layoutSubviews() override;

 private:
  ImageView* m_icon;
  Label* m_title;
  ImageView* m_tipBackground;
  Label* m_tipNumber;
  Label* m_rirCoinNum;
};
