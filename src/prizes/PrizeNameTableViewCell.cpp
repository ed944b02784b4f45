/*
 * Builds a prize name row: a card holding the name label and two mark images, one for coin
 * exchange and one for money purchase. cellHightByText gives the row height for a name, and
 * layoutSubviews turns that height back into the name's height, so both must use the same kBase
 * and kTextBox. updateData sets the text and swaps each mark to its "_h" image when the item does
 * not allow that way of buying.
 */
#include "prizes/PrizeNameTableViewCell.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {
namespace st {
// Height of the row other than the measured name.
constexpr double kBase = 100;
// Height of the box the name is measured in; layout adds it back to the name's height.
constexpr double kTextBox = 38;
constexpr double kTextSide = 30;
constexpr int kFont = 15;
constexpr double kMark = 22;
}  // namespace st
}  // namespace

PrizeNameTableViewCell::PrizeNameTableViewCell()
    : PrizeBaseTableViewCell(QStringLiteral("PrizeNameTableViewCell")) {
  m_card = addCard(4);
  m_name = addLabel(m_card, QRectF(), st::kFont);
  m_exchangeLog = new ImageView(QRectF(0, 0, st::kMark, st::kMark));
  m_payLog = new ImageView(QRectF(0, 0, st::kMark, st::kMark));
  m_card->addSubview(m_exchangeLog);
  m_card->addSubview(m_payLog);
  m_exchangeLog->setImage(Image::named("prize_mark_coin"));
  m_payLog->setImage(Image::named("prize_mark_money"));
}

// The row is the name's measured height, within (screen width - 30) by 38 at font 15, plus 100.
double PrizeNameTableViewCell::cellHightByText(const QString& name) {
  return hightChangedByText(name, QSizeF(Screen::width() - st::kTextSide, st::kTextBox),
                            st::kFont) +
         st::kBase;
}

void PrizeNameTableViewCell::updateData(const PrizeDetailItem& item) {
  m_name->setText(item.name());
  m_moneyGrey = item.isrmbbuy().toInt() == 0;
  m_coinGrey = item.isexchange().toInt() == 0;
  m_payLog->setImage(Image::named(m_moneyGrey ? "prize_mark_money_h" : "prize_mark_money"));
  m_exchangeLog->setImage(Image::named(m_coinGrey ? "prize_mark_coin_h" : "prize_mark_coin"));
}

void PrizeNameTableViewCell::layoutSubviews() {
  PrizeBaseTableViewCell::layoutSubviews();
  const QRectF b = bounds();
  m_card->setFrame(QRectF(10, 5, b.width() - 20, b.height() - 10));
  // This undoes cellHightByText: a 130-point row gives 130 - 100 + 38 = 68 for the name.
  const double textHeight = b.height() - st::kBase + st::kTextBox;
  m_name->setFrame(QRectF(5, 12, b.width() - st::kTextSide, textHeight));
  // The marks sit 14 points under the name. With a 68-point name they are at y 94, the coin mark
  // at x 5 and the money mark at 5 + 22 + 10 = 37.
  const double markY = 12 + textHeight + 14;
  m_exchangeLog->setFrame(QRectF(5, markY, st::kMark, st::kMark));
  m_payLog->setFrame(QRectF(5 + st::kMark + 10, markY, st::kMark, st::kMark));
}
