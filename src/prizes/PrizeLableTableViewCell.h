#pragma once

#include "prizes/PrizeBaseTableViewCell.h"

// A row of one text: the prize name for sources 0 and 1, and the use rules.
class PrizeLableTableViewCell : public PrizeBaseTableViewCell {
  Q_OBJECT
 public:
  PrizeLableTableViewCell();
  void updateContentString(const QString& text);
  static double cellHightByText(const QString& text);

  Label* contentLabel() const { return m_content; }

 protected:
  void layoutSubviews() override;

 private:
  View* m_card;
  Label* m_content;
};
