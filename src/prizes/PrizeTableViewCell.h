#pragma once

#include "api/ExchangeCenterModel.h"
#include "platform/ui/TableView.h"

class ImageView;
class Label;

// A row of the lists of prizes on offer (trade market, exchange and official
// lists): picture, name, end date, price, the purchase marks and an
// optional count badge.
class PrizeTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static const QString kIdentifier;  // "PrizeTableViewCell"
  static constexpr double kHeight = 110;

  PrizeTableViewCell();
  static PrizeTableViewCell* creatCellFromNib() { return new PrizeTableViewCell; }

  bool isOfficial() const { return m_official; }
  void setIsOfficial(bool official) { m_official = official; }
  void updatePrizeData(const ExchangePrizeItem& item);

  // The two purchase marks' images ("" hidden) for a record.
  struct Marks {
    QString first, second;
  };
  static Marks marksFor(const ExchangePrizeItem& item, bool official);
  // "价格:%@" for a coin price, "价格:%@元" for a money price, else "".
  static QString priceText(const ExchangePrizeItem& item);

  ImageView* adImageview() const { return m_image; }
  Label* prizeName() const { return m_name; }
  Label* endTimeLabel() const { return m_end; }
  Label* priceLabel() const { return m_price; }
  ImageView* prizeLog1() const { return m_log1; }
  ImageView* prizeLog2() const { return m_log2; }
  View* prizeCountView() const { return m_countView; }
  Label* prizeCountLabel() const { return m_count; }

 private:
  bool m_official = false;
  ImageView* m_image;
  Label* m_name;
  Label* m_end;
  Label* m_price;
  ImageView* m_log1;
  ImageView* m_log2;
  View* m_countView;
  Label* m_count;
};
