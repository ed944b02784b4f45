#pragma once

#include <QColor>
#include <QFont>

#include "platform/ui/View.h"

// An amount followed by its unit in a smaller font ("30.00" 14 points and
// "元" 11 points), drawn from the left edge and centred vertically.
class PrizeAmountLabel : public View {
  Q_OBJECT
 public:
  explicit PrizeAmountLabel(const QRectF& frame = QRectF());

  void setAmount(const QString& amount, const QColor& amountColor);
  // The amount and unit as one text ("30.00元").
  QString text() const { return m_amount + m_unit; }
  QString amount() const { return m_amount; }
  QColor amountColor() const { return m_amountColor; }

 protected:
  void draw(QPainter& painter, const QRectF& rect) override;

 private:
  QString m_amount;
  QString m_unit = QStringLiteral("元");
  QColor m_amountColor;
};
