/*
 * Builds the recharge list's free-amount row: the title and the grey hint are added to the box
 * content once, and layoutBox places them each time the box is sized, kTextX in from both sides.
 */
#include "usercentre/CustomRechargeTableViewCell.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Label.h"

CustomRechargeTableViewCell::CustomRechargeTableViewCell() : RechargeBoxCell(kIdentifier) {
  m_title = new Label;
  m_title->setFont(Fonts::system(17));
  m_title->setText(QStringLiteral("自定义充值数量"));
  reChargeContent()->addSubview(m_title);
  m_hint = new Label;
  m_hint->setFont(Fonts::system(13));
  m_hint->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  m_hint->setText(QStringLiteral("以万个为单位，最多9999万个"));
  reChargeContent()->addSubview(m_hint);
}

void CustomRechargeTableViewCell::layoutBox(const QRectF& box) {
  m_title->setFrame(QRectF(kTextX, 12, box.width() - 2 * kTextX, 24));
  // The hint starts 4 below the title's bottom edge (12 + 24 = 36).
  m_hint->setFrame(QRectF(kTextX, 40, box.width() - 2 * kTextX, 20));
}
