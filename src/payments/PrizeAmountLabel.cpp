/*
 * Draws an amount in a chosen colour, followed by its fixed unit in a smaller gray font. setAmount
 * stores the text and colour and asks for a repaint; draw then measures the amount so that the
 * unit starts where the amount ends.
 */
#include "payments/PrizeAmountLabel.h"

#include <QPainter>

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kAmountFont = 14;
constexpr double kUnitFont = 11;
}  // namespace st
}  // namespace

PrizeAmountLabel::PrizeAmountLabel(const QRectF& frame)
    : View(frame), m_amountColor(UIColorHexBinary::darkTextGrayColor()) {}

void PrizeAmountLabel::setAmount(const QString& amount, const QColor& amountColor) {
  m_amount = amount;
  m_amountColor = amountColor;
  update();
}

void PrizeAmountLabel::draw(QPainter& painter, const QRectF& rect) {
  View::draw(painter, rect);
  // With no amount set, only the base view is drawn, so the unit never appears on its own.
  if (m_amount.isEmpty()) return;
  const QFont amountFont = Fonts::system(st::kAmountFont);
  const QFont unitFont = Fonts::system(st::kUnitFont);
  // The amount's measured width splits the bounds: the amount gets exactly that width and the unit
  // gets the rest.
  const QSizeF big = TextMetrics::size(m_amount, amountFont, bounds().size(), false);
  painter.setFont(amountFont);
  painter.setPen(m_amountColor);
  painter.drawText(QRectF(0, 0, big.width(), bounds().height()), Qt::AlignLeft | Qt::AlignVCenter,
                   m_amount);
  painter.setFont(unitFont);
  painter.setPen(UIColorHexBinary::darkTextGrayColor());
  painter.drawText(QRectF(big.width(), 0, bounds().width() - big.width(), bounds().height()),
                   Qt::AlignLeft | Qt::AlignVCenter, m_unit);
}
