/*
 * Builds the detail's floating top bar from fixed metrics and switches its look between
 * over-header and solid. The share button is pinned to the right inset, the want button sits one
 * gap to its left, and the title is centred between them. Count badges are drawn by CountBadge
 * onto the want and share buttons.
 */
#include "home/SellerDetailTopBar.h"

#include "core/ui/UIColorHexBinary.h"
#include "home/CountBadge.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace st {
constexpr double kButtonSize = 34;
constexpr double kButtonTop = 25;
constexpr double kSideInset = 10;
constexpr double kButtonGap = 6;
constexpr double kTitleFont = 17;
}  // namespace st

SellerDetailTopBar::SellerDetailTopBar(double width) : View(QRectF(0, 0, width, kHeight)) {
  m_back = new Button(QRectF(st::kSideInset, st::kButtonTop, st::kButtonSize, st::kButtonSize));
  m_back->setImage(Image::named(QStringLiteral("back_btn_w")));
  m_share = new Button(QRectF(width - st::kSideInset - st::kButtonSize, st::kButtonTop,
                              st::kButtonSize, st::kButtonSize));
  m_share->setImage(Image::named(QStringLiteral("nav_share_w")));
  // The want button is placed relative to the share button's frame, so it moves with it.
  m_want = new Button(QRectF(m_share->frame().left() - st::kButtonGap - st::kButtonSize,
                             st::kButtonTop, st::kButtonSize, st::kButtonSize));
  m_want->setImage(Image::named(QStringLiteral("icon_cant_want")));
  // The title starts at x 60 and is width minus 154 wide. On a 375-wide bar that is 221.
  m_title = new Label(QRectF(60, st::kButtonTop, width - 120 - st::kButtonSize, st::kButtonSize));
  m_title->setTextColor(Qt::white);
  m_title->setFont(Fonts::boldSystem(st::kTitleFont));
  m_title->setTextAlignment(Qt::AlignCenter);
  for (View* v : std::initializer_list<View*>{m_back, m_share, m_want, m_title})
    addSubview(v);
}

void SellerDetailTopBar::setOverHeader(bool overHeader, bool adMode) {
  // Only over the header do back and share get the round backdrop; an empty Image clears it once
  // the bar turns solid.
  const Image backdrop = overHeader ? Image::named(QStringLiteral("SJ_buttonback")) : Image();
  m_back->setBackgroundImage(backdrop);
  m_share->setBackgroundImage(backdrop);
  // The want button shows only when the bar is solid and the detail is an ad.
  m_want->setHidden(overHeader || !adMode);
  setBackgroundColor(overHeader ? QColor(Qt::transparent)
                                : UIColorHexBinary::detailTopBarSolidColor());
  m_title->setHidden(overHeader);
}

void SellerDetailTopBar::setWanted(bool wanted) {
  m_want->setImage(
      Image::named(wanted ? QStringLiteral("iv_collect") : QStringLiteral("icon_cant_want")));
}

void SellerDetailTopBar::setWantCount(const QString& count) {
  CountBadge::put(m_want, count);
}

void SellerDetailTopBar::setShareCount(const QString& count) {
  CountBadge::put(m_share, count);
}
