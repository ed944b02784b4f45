#pragma once

#include <QColor>
#include <QString>

#include "platform/ui/TableView.h"

class ImageView;
class Label;

// The detail row of the coin detail and the bonus detail: the icon of the
// entry's kind, where the amount came from or went, when, and the amount
// (black when spent, red when earned).
class RirCoinDetailTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr char kIdentifier[] = "DetailIndentify";
  static constexpr double kHeight = 65;
  static constexpr double kHeaderHeight = 40;

  RirCoinDetailTableViewCell();

  // Fills the row; the icon is set only when an image of that name exists.
  void fill(const QString& icon, const QString& ways, const QString& time, const QString& count);
  // Black for a text that begins with "-", red otherwise.
  static QColor countColor(const QString& count);
  // A month's section header: "%@月" on the left, "小计:%@" on the right.
  static View* monthHeader(double width, const QString& month, const QString& subtotal);

  ImageView* getIcon() const { return m_icon; }
  Label* getWays() const { return m_ways; }
  Label* getTimes() const { return m_times; }
  Label* getCount() const { return m_count; }

  void prepareForReuse() override;

 protected:
  void layoutSubviews() override;

 private:
  ImageView* m_icon;
  Label* m_ways;
  Label* m_times;
  Label* m_count;
  View* m_line;
};
