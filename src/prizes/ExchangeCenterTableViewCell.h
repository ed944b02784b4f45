#pragma once

#include <QString>

#include "platform/ui/TableView.h"

class ImageView;
class Label;

// One entry of the exchange centre's menu.
struct ExchangeCenterEntry {
  int cellId = 0;  // what a tap opens (ExchangeCenterViewController::selectEntry)
  QString title;
  QString sum;
  QString image;
  QString extraImage;  // the badge; empty for none
};

// A menu entry of the exchange centre: icon, title, summary and an optional
// badge.
class ExchangeCenterTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static const QString kIdentifier;  // "ExchangeCenterTableViewCell"
  static constexpr double kHeight = 70;

  ExchangeCenterTableViewCell();
  static ExchangeCenterTableViewCell* creatCellFromNib() { return new ExchangeCenterTableViewCell; }
  void updateLogData(const ExchangeCenterEntry& entry);

  ImageView* logImageView() const { return m_icon; }
  ImageView* extraImageView() const { return m_extra; }
  Label* titleLable() const { return m_title; }
  Label* sumLabel() const { return m_sum; }

 private:
  ImageView* m_icon;
  ImageView* m_extra;
  Label* m_title;
  Label* m_sum;
};
