/*
 * Lays out one timeline row: the month label on the left, a 1-point vertical line, a round dot
 * centred on that line, and up to three lines of text to its right. The views are made once in the
 * constructor and positioned from the content bounds on every layout pass.
 */
#include "community/AboutUsTableViewCell.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kMonthLeft = 10;
constexpr double kMonthWidth = 56;
constexpr double kMonthFont = 15;
constexpr double kLineLeft = 74;
constexpr double kDot = 10;
constexpr double kContentLeft = 90;
constexpr double kContentInset = 12;
constexpr double kContentFont = 14;
}  // namespace st
}  // namespace

AboutUsTableViewCell::AboutUsTableViewCell() : TableViewCell(kIdentifier) {
  setBackgroundColor(Qt::white);
  m_line = new View;
  m_line->setBackgroundColor(UIColorHexBinary::rowSeparatorColor());
  contentView()->addSubview(m_line);
  m_dot = new View;
  m_dot->setBackgroundColor(UIColorHexBinary::defineGlobalColor());
  // A radius of half the 10-point side turns the square dot into a circle.
  m_dot->setCornerRadius(st::kDot / 2);
  contentView()->addSubview(m_dot);
  m_month = new Label;
  m_month->setFont(Fonts::system(st::kMonthFont));
  m_month->setTextColor(UIColorHexBinary::defineGlobalColor());
  m_month->setTextAlignment(Qt::AlignCenter);
  contentView()->addSubview(m_month);
  m_content = new Label;
  m_content->setFont(Fonts::system(st::kContentFont));
  m_content->setTextColor(UIColorHexBinary::darkTextGrayColor());
  m_content->setNumberOfLines(3);
  contentView()->addSubview(m_content);
}

void AboutUsTableViewCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  m_month->setFrame(QRectF(st::kMonthLeft, 0, st::kMonthWidth, b.height()));
  m_line->setFrame(QRectF(st::kLineLeft, 0, 1, b.height()));
  // x = 74 + 0.5 - 5 = 69.5, so the dot spans 69.5 to 79.5 and its centre, 74.5, falls in the
  // middle of the line that runs from 74 to 75. The dot is also centred vertically.
  m_dot->setFrame(
      QRectF(st::kLineLeft + 0.5 - st::kDot / 2, (b.height() - st::kDot) / 2, st::kDot, st::kDot));
  m_content->setFrame(
      QRectF(st::kContentLeft, 0, b.width() - st::kContentLeft - st::kContentInset, b.height()));
}
