#pragma once

#include "api/PrizeRecords.h"
#include "prizes/PrizeBaseTableViewCell.h"

class ImageView;

// The merchant row: "商家名称：%@" and the holding state badge ("未兑",
// "已兑", "出售中", "已出售"), which the screen shows for status types 4-6.
class PrizeMerchantTableViewCell : public PrizeBaseTableViewCell {
  Q_OBJECT
 public:
  PrizeMerchantTableViewCell();
  void updateData(const PrizeDetailItem& item);
  static QString shopname(const PrizeDetailItem& item);
  static double cellHightByData(const PrizeDetailItem& item);

  Label* contentLabel() const { return m_content; }
  View* stateView() const { return m_stateView; }
  Label* stateLabel() const { return m_stateLabel; }
  bool isStateImageHighlighted() const { return m_stateGrey; }

 protected:
  void layoutSubviews() override;

 private:
  void setStateImageHighlighted(bool on);

  View* m_card;
  Label* m_content;
  View* m_stateView;
  Label* m_stateLabel;
  ImageView* m_stateImage;
  bool m_stateGrey = false;
};
