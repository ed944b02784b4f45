/*
 * Declares the exchange-way cell. Its static text builders and height serve both the table's row
 * sizing and the cell's own fill.
 */
#pragma once

#include "api/PrizeRecords.h"
#include "prizes/PrizeBaseTableViewCell.h"

// The ways of exchange ("兑换方式: 邮递 到店领取") and the exchange address.
class PrizeFetchTypeTableViewCell : public PrizeBaseTableViewCell {
  Q_OBJECT
 public:
  PrizeFetchTypeTableViewCell();
  void updateData(const PrizeDetailItem& item);
  static QString fetchType(const PrizeDetailItem& item);
  static QString fetchAddress(const PrizeDetailItem& item);
  // This has to agree with layoutSubviews, which measures the way text again with the same box and
  // font.
  static double cellHightByData(const PrizeDetailItem& item);

  Label* fetchTypeLabel() const { return m_type; }
  Label* fetchDatilsLabel() const { return m_address; }

 protected:
  void layoutSubviews() override;

 private:
  View* m_card;
  View* m_typeBack;
  Label* m_type;
  Label* m_address;
};
