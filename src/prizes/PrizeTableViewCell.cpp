/*
 * Lays out one row card for a prize-list entry and fills it from an ExchangePrizeItem. The layout
 * is fixed at construction. updatePrizeData sets the texts and picture and chooses the purchase
 * marks and the count badge, using the official flag the list sets beforehand. marksFor and
 * priceText are static, so the selection rules can be used without a cell.
 */
#include "prizes/PrizeTableViewCell.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "prizes/PoolCellKit.h"

namespace {
namespace st {
constexpr double kInset = 10;
constexpr double kGap = 5;
constexpr double kImage = 90;
constexpr double kText = 110;
constexpr double kMark = 22;
constexpr double kBadge = 22;
}  // namespace st
}  // namespace

const QString PrizeTableViewCell::kIdentifier = QStringLiteral("PrizeTableViewCell");

PrizeTableViewCell::PrizeTableViewCell() : TableViewCell(kIdentifier) {
  using namespace PoolCellKit;
  const double w = Screen::width() - 2 * st::kInset;
  setBackgroundColor(UIColorHexBinary::defineGlobalColor());
  View* box = card(contentView(), 8, 0);
  // The card is inset 10 points on each side and 5 above and below, leaving 110 − 10 = 100 points.
  // That fits the 90-point picture at y 5.
  box->setFrame(QRectF(st::kInset, st::kGap, w, kHeight - 2 * st::kGap));
  m_image = new ImageView(QRectF(5, 5, st::kImage, st::kImage));
  m_image->setCornerRadius(8);
  m_image->setClipsToBounds(true);
  box->addSubview(m_image);
  const double tw = w - st::kText - 10;
  m_name =
      label(box, QRectF(st::kText, 10, tw, 22), 15, UIColorHexBinary::darkTextGrayColor(), true);
  m_end = label(box, QRectF(st::kText, 38, tw, 18), 12, UIColorHexBinary::secondaryTextGrayColor());
  m_price = label(box, QRectF(st::kText, 66, tw - 2 * st::kMark - 10, 22), 15,
                  UIColorHexBinary::defineOrangeColor(), true);
  // The two 22-point marks end at the card's right edge, at w − 58 and w − 32, with 4 points
  // between them. The price label is shortened by 54 points so it stops before them.
  m_log1 = new ImageView(QRectF(w - 2 * st::kMark - 14, 66, st::kMark, st::kMark));
  m_log2 = new ImageView(QRectF(w - st::kMark - 10, 66, st::kMark, st::kMark));
  box->addSubview(m_log1);
  box->addSubview(m_log2);
  // The badge is 30 × 22 with radius 11, so its ends are round. It sits at x 80, over the
  // picture's top-right corner.
  m_countView = new View(QRectF(st::kImage - 10, 0, st::kBadge + 8, st::kBadge));
  m_countView->setBackgroundColor(Qt::red);
  m_countView->setCornerRadius(st::kBadge / 2);
  box->addSubview(m_countView);
  m_count = label(m_countView, m_countView->bounds(), 11, Qt::white, true);
  m_count->setTextAlignment(Qt::AlignCenter);
  m_countView->setHidden(true);
}

PrizeTableViewCell::Marks PrizeTableViewCell::marksFor(const ExchangePrizeItem& item,
                                                       bool official) {
  // Official rows show only the second mark and ignore the purchase flags.
  if (official) return {QString(), QStringLiteral("prize_class_2_n")};
  // The flags are strings parsed with toInt, so an empty or non-numeric value counts as off.
  const bool coins = item.isexchange().toInt() != 0;
  const bool money = item.isrmbbuy().toInt() != 0;
  if (coins && money) return {QStringLiteral("prize_class_0_n"), QStringLiteral("prize_class_1_n")};
  // A single mark always goes in the second slot, the right-most one, so a lone mark sits at the
  // card's edge. Neither flag gives two hidden marks.
  if (coins) return {QString(), QStringLiteral("prize_class_0_n")};
  if (money) return {QString(), QStringLiteral("prize_class_1_n")};
  return {};
}

QString PrizeTableViewCell::priceText(const ExchangePrizeItem& item) {
  // A coin price wins over a money price: with dealpoints "200" and price "15", the text is
  // "价格:200".
  if (!item.dealpoints().isEmpty()) return QStringLiteral("价格:%1").arg(item.dealpoints());
  if (!item.price().isEmpty()) return QStringLiteral("价格:%1元").arg(item.price());
  return QString();
}

void PrizeTableViewCell::updatePrizeData(const ExchangePrizeItem& item) {
  m_name->setText(item.prizename());
  // Only the part before the first space is shown, so a date followed by a time keeps just the
  // date.
  m_end->setText(item.exprietime().section(QLatin1Char(' '), 0, 0));
  m_price->setText(priceText(item));
  PoolCellKit::loadImage(m_image, item.imgpath());
  const Marks marks = marksFor(item, m_official);
  m_log1->setHidden(marks.first.isEmpty());
  m_log2->setHidden(marks.second.isEmpty());
  if (!marks.first.isEmpty()) m_log1->setImage(Image::named(marks.first));
  if (!marks.second.isEmpty()) m_log2->setImage(Image::named(marks.second));
  // The badge depends on whether the field is present, not on its value, so a present but empty
  // count still shows an empty badge.
  const bool count = item.isSet(QStringLiteral("prizecount"));
  m_countView->setHidden(!count);
  m_count->setText(count ? item.prizecount() : QString());
}
