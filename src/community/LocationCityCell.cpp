/*
 * Styles a reusable table row: a white background, a dark 15-point name label, and a grey,
 * slightly larger "›" mark added to the content view.
 */
#include "community/LocationCityCell.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kDisclosureWidth = 30;
constexpr double kFont = 15;
}  // namespace st
}  // namespace

const QString LocationCityCell::kIdentifier = QStringLiteral("kCityCellReuseIdentify");

LocationCityCell::LocationCityCell() : TableViewCell(kIdentifier) {
  setBackgroundColor(Qt::white);
  textLabel()->setFont(Fonts::system(st::kFont));
  textLabel()->setTextColor(UIColorHexBinary::darkTextGrayColor());
  m_disclosure = new Label;
  m_disclosure->setText(QStringLiteral("›"));
  m_disclosure->setFont(Fonts::system(st::kFont + 5));
  m_disclosure->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  m_disclosure->setTextAlignment(Qt::AlignCenter);
  contentView()->addSubview(m_disclosure);
}

void LocationCityCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  // The mark is placed after the base layout, in a 30-point column at the cell's right edge that
  // spans the full height, so it follows any change in cell size.
  m_disclosure->setFrame(
      QRectF(bounds().width() - st::kDisclosureWidth, 0, st::kDisclosureWidth, bounds().height()));
}
