#pragma once

#include "api/PrizeRecords.h"
#include "prizes/PrizeBaseTableViewCell.h"

class ImageView;

// The prize name row for sources 2 to 5, with the coin and money marks (each
// greyed, i.e. highlighted, when the prize cannot be bought that way).
class PrizeNameTableViewCell : public PrizeBaseTableViewCell {
  Q_OBJECT
 public:
  PrizeNameTableViewCell();
  void updateData(const PrizeDetailItem& item);
  static double cellHightByText(const QString& name);

  Label* prizeNameLabel() const { return m_name; }
  bool isExchangeLogHighlighted() const { return m_coinGrey; }
  bool isPayLogHighlighted() const { return m_moneyGrey; }

 protected:
  void layoutSubviews() override;

 private:
  View* m_card;
  Label* m_name;
  ImageView* m_exchangeLog;
  ImageView* m_payLog;
  bool m_coinGrey = false;
  bool m_moneyGrey = false;
};
