/*
 * Draws one detail row, and the month section headers, for the coin and bonus lists. The
 * constructor creates the icon, source text, time, amount and separator once and adds them to the
 * content view. layoutSubviews places them against the cell's current width and the fixed kHeight.
 * fill sets each row's texts, colours the amount by its sign and picks the icon, and
 * prepareForReuse clears the icon between rows. monthHeader is a static factory that returns a new
 * header view on each call and does not depend on any cell.
 */
#include "usercentre/RirCoinDetailTableViewCell.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kIconX = 12;
constexpr double kIcon = 36;
constexpr double kTextX = 60;
constexpr double kWaysY = 12;
constexpr double kTimesY = 36;
constexpr double kTextHeight = 18;
constexpr double kCountWidth = 120;
constexpr double kRight = 15;
constexpr double kMonthX = 45;
constexpr double kMonthY = 5;
constexpr double kMonthWidth = 200;
constexpr double kMonthHeight = 30;
constexpr double kSubX = 210;
constexpr double kSubY = 10;
constexpr double kSubInset = 220;
constexpr double kSubHeight = 20;
}  // namespace st
}  // namespace

RirCoinDetailTableViewCell::RirCoinDetailTableViewCell() : TableViewCell(kIdentifier) {
  setBackgroundColor(Qt::white);
  m_icon = new ImageView;
  m_icon->setContentMode(ImageView::ScaleAspectFit);
  m_ways = new Label;
  m_ways->setFont(Fonts::system(15));
  m_ways->setTextColor(Qt::black);
  m_times = new Label;
  m_times->setFont(Fonts::system(12));
  m_times->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  m_count = new Label;
  m_count->setFont(Fonts::system(17));
  m_count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_line = new View;
  m_line->setBackgroundColor(UIColorHexBinary::rowSeparatorColor());
  for (View* v : {static_cast<View*>(m_icon), static_cast<View*>(m_ways),
                  static_cast<View*>(m_times), static_cast<View*>(m_count), m_line})
    contentView()->addSubview(v);
}

void RirCoinDetailTableViewCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double w = bounds().width();
  // The icon is centred vertically in the fixed row height: (65 - 36) / 2 = 14.5.
  m_icon->setFrame(QRectF(st::kIconX, (kHeight - st::kIcon) / 2, st::kIcon, st::kIcon));
  // The text column takes the space between the icon area and the amount: at width 375, textWidth
  // is 375 - 60 - 120 - 15 = 180.
  const double textWidth = w - st::kTextX - st::kCountWidth - st::kRight;
  m_ways->setFrame(QRectF(st::kTextX, st::kWaysY, textWidth, st::kTextHeight));
  m_times->setFrame(QRectF(st::kTextX, st::kTimesY, textWidth, st::kTextHeight));
  // The amount spans the full row height, so its vertical-centre alignment puts it in the middle
  // of the row.
  m_count->setFrame(QRectF(w - st::kCountWidth - st::kRight, 0, st::kCountWidth, kHeight));
  // A half-point separator on the bottom edge starts under the text column, so it does not run
  // beneath the icon.
  m_line->setFrame(QRectF(st::kTextX, kHeight - 0.5, w - st::kTextX, 0.5));
}

void RirCoinDetailTableViewCell::fill(const QString& icon, const QString& ways, const QString& time,
                                      const QString& count) {
  m_times->setText(time);
  m_count->setText(count);
  // The colour is set again on every fill because a reused cell may have shown an amount of the
  // other sign.
  m_count->setTextColor(countColor(count));
  m_ways->setText(ways);
  // A kind without a picture shows none (not the picture of a reused row).
  m_icon->setImage(!icon.isEmpty() && Image::exists(icon) ? Image::named(icon) : Image());
}

void RirCoinDetailTableViewCell::prepareForReuse() {
  // The icon is emptied before reuse; fill then sets it again, or leaves it empty when the name is
  // empty or no such image exists.
  m_icon->setImage(Image());
}

QColor RirCoinDetailTableViewCell::countColor(const QString& count) {
  // Only a leading minus counts: "-20" is black, while "20", "+20" and an empty text get the
  // income colour.
  return count.startsWith(QLatin1Char('-')) ? QColor(Qt::black)
                                            : UIColorHexBinary::walletIncomeColor();
}

View* RirCoinDetailTableViewCell::monthHeader(double width, const QString& month,
                                              const QString& subtotal) {
  auto* header = new View(QRectF(0, 0, width, kHeaderHeight));
  header->setBackgroundColor(UIColorHexBinary::walletMonthHeaderColor());
  auto* monthLabel = new Label(QRectF(st::kMonthX, st::kMonthY, st::kMonthWidth, st::kMonthHeight));
  monthLabel->setFont(Fonts::system(14));
  monthLabel->setTextColor(Qt::black);
  monthLabel->setText(QStringLiteral("%1月").arg(month));
  header->addSubview(monthLabel);
  // The subtotal starts at x 210 and is width - 220 wide, so at width 375 it ends at 365, 10 short
  // of the edge, with its text right-aligned.
  auto* sub = new Label(QRectF(st::kSubX, st::kSubY, width - st::kSubInset, st::kSubHeight));
  sub->setFont(Fonts::system(14));
  sub->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  sub->setTextColor(UIColorHexBinary::darkTextGrayColor());
  sub->setText(QStringLiteral("小计:%1").arg(subtotal));
  header->addSubview(sub);
  return header;
}
