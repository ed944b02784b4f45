/*
 * A table row holding one multi-line label on a card; its height is the text's measured height
 * plus a fixed 50.
 */
#include "prizes/PrizeLableTableViewCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {
namespace st {
constexpr double kBase = 50;
constexpr double kTextBox = 30;
constexpr double kTextSide = 26;
constexpr int kFont = 14;
}  // namespace st
}  // namespace

PrizeLableTableViewCell::PrizeLableTableViewCell()
    : PrizeBaseTableViewCell(QStringLiteral("PrizeLableTableViewCell")) {
  m_card = addCard(4);
  m_content = addLabel(m_card, QRectF(), st::kFont);
}

double PrizeLableTableViewCell::cellHightByText(const QString& text) {
  // The text is measured at screen width less 26, the label's width in layoutSubviews when the
  // cell is as wide as the screen.
  return hightChangedByText(text, QSizeF(Screen::width() - st::kTextSide, st::kTextBox),
                            st::kFont) +
         st::kBase;
}

void PrizeLableTableViewCell::updateContentString(const QString& text) {
  m_content->setText(text);
}

void PrizeLableTableViewCell::layoutSubviews() {
  PrizeBaseTableViewCell::layoutSubviews();
  const QRectF b = bounds();
  // The card is inset 10 at the sides and 5 at top and bottom: a 375 by 90 cell gives a 355 by 80
  // card.
  m_card->setFrame(QRectF(10, 5, b.width() - 20, b.height() - 10));
  m_content->setFrame(QRectF(3, 5, b.width() - st::kTextSide, b.height() - 20));
}
