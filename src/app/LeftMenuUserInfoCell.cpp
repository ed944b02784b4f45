/*
 * Builds the user's menu row, which shows at most one extra: a numbered badge or a right-aligned
 * amount. Both extras start hidden through reset(). setTipCount and setRirCoinCount each hide the
 * other's views before showing their own, so a reused cell should be reset before either is
 * called.
 */
#include "app/LeftMenuUserInfoCell.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
// The user's menu row.
constexpr double kUserIconLeft = 30;
constexpr double kUserIconSize = 20;
constexpr double kUserTitleLeft = 62;
constexpr double kUserTitleWidth = 100;
constexpr double kUserTitleFontSize = 15;
constexpr double kTipLeft = 190;
constexpr double kTipSize = 20;
constexpr double kTipFontSize = 11;
constexpr double kCoinLeft = 140;
constexpr double kCoinWidth = 90;
constexpr double kCoinFontSize = 14;
}  // namespace st
}  // namespace

LeftMenuUserInfoCell::LeftMenuUserInfoCell() : TableViewCell(kIdentifier) {
  setBackgroundColor(Qt::transparent);
  contentView()->setBackgroundColor(Qt::transparent);
  m_icon = new ImageView();
  m_icon->setContentMode(ImageView::ScaleAspectFit);
  contentView()->addSubview(m_icon);
  m_title = new Label();
  m_title->setFont(Fonts::system(st::kUserTitleFontSize));
  m_title->setTextColor(Qt::white);
  contentView()->addSubview(m_title);
  m_tipBackground = new ImageView(Image::named("celan_tip_bg"));
  contentView()->addSubview(m_tipBackground);
  m_tipNumber = new Label();
  m_tipNumber->setFont(Fonts::system(st::kTipFontSize));
  m_tipNumber->setTextColor(Qt::white);
  m_tipNumber->setTextAlignment(Qt::AlignCenter);
  contentView()->addSubview(m_tipNumber);
  m_rirCoinNum = new Label();
  m_rirCoinNum->setFont(Fonts::system(st::kCoinFontSize));
  m_rirCoinNum->setTextColor(UIColorHexBinary::menuCoinTextColor());
  m_rirCoinNum->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  contentView()->addSubview(m_rirCoinNum);
  reset();
}

void LeftMenuUserInfoCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double h = contentView()->bounds().height();
  m_icon->setFrame(
      QRectF(st::kUserIconLeft, (h - st::kUserIconSize) / 2, st::kUserIconSize, st::kUserIconSize));
  m_title->setFrame(QRectF(st::kUserTitleLeft, 0, st::kUserTitleWidth, h));
  m_tipBackground->setFrame(
      QRectF(st::kTipLeft, (h - st::kTipSize) / 2, st::kTipSize, st::kTipSize));
  // The count label shares the badge's 20x20 frame, so its centred text sits on the badge.
  m_tipNumber->setFrame(m_tipBackground->frame());
  // The amount spans x 140 to 230 and covers the badge's area at 190 to 210, which is why the
  // setters never leave both visible.
  m_rirCoinNum->setFrame(QRectF(st::kCoinLeft, 0, st::kCoinWidth, h));
}

void LeftMenuUserInfoCell::reset() {
  m_tipBackground->setHidden(true);
  m_tipNumber->setHidden(true);
  m_rirCoinNum->setHidden(true);
}

void LeftMenuUserInfoCell::setTipCount(int count) {
  if (!m_rirCoinNum->isHidden()) m_rirCoinNum->setHidden(true);
  // A count below 1 returns after hiding the amount but leaves the badge as it was. For example, 0
  // on a reset cell shows nothing, and 3 shows a badge reading 3.
  if (count < 1) return;
  m_tipBackground->setHidden(false);
  m_tipNumber->setHidden(false);
  m_tipNumber->setText(QString::number(count));
}

void LeftMenuUserInfoCell::setRirCoinCount(const QString& text) {
  if (!m_tipNumber->isHidden()) {
    m_tipBackground->setHidden(true);
    m_tipNumber->setHidden(true);
  }
  // The label is shown even for empty text.
  m_rirCoinNum->setHidden(false);
  m_rirCoinNum->setText(text);
}
