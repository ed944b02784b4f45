/*
 * Lays out one exchange-centre menu row in code: a rounded card inset from the screen edges,
 * holding an icon, a bold title, a badge beside the title and a summary line. It refills them from
 * an ExchangeCenterEntry on each reuse.
 */
#include "prizes/ExchangeCenterTableViewCell.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "prizes/PoolCellKit.h"

namespace {
namespace st {
constexpr double kInset = 10;
constexpr double kIcon = 44;
constexpr double kText = 70;
}  // namespace st
}  // namespace

const QString ExchangeCenterTableViewCell::kIdentifier =
    QStringLiteral("ExchangeCenterTableViewCell");

ExchangeCenterTableViewCell::ExchangeCenterTableViewCell() : TableViewCell(kIdentifier) {
  const double w = Screen::width() - 2 * st::kInset;
  setBackgroundColor(Qt::transparent);
  View* box = PoolCellKit::card(contentView(), 6, 0);
  // The card sits 4 points inside the row's top and bottom: 70 - 8 = 62 high.
  box->setFrame(QRectF(st::kInset, 4, w, kHeight - 8));
  // The icon's top is (62 - 44) / 2 = 9, which centres it vertically in the card.
  m_icon = new ImageView(QRectF(12, (kHeight - 8 - st::kIcon) / 2, st::kIcon, st::kIcon));
  box->addSubview(m_icon);
  m_title = PoolCellKit::label(box, QRectF(st::kText, 10, 120, 22), 16,
                               UIColorHexBinary::darkTextGrayColor(), true);
  m_extra = new ImageView(QRectF(st::kText + 70, 12, 32, 18));
  box->addSubview(m_extra);
  m_sum = PoolCellKit::label(box, QRectF(st::kText, 36, w - st::kText - 10, 18), 12,
                             UIColorHexBinary::secondaryTextGrayColor());
}

void ExchangeCenterTableViewCell::updateLogData(const ExchangeCenterEntry& entry) {
  m_title->setText(entry.title);
  m_sum->setText(entry.sum);
  m_icon->setImage(Image::named(entry.image));
  // Setting an empty Image clears a badge left over from the row's previous entry.
  m_extra->setImage(entry.extraImage.isEmpty() ? Image() : Image::named(entry.extraImage));
}
