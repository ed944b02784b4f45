#include "usercentre/CustomRechargeTableViewCell.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kSide = 10;
constexpr double kTop = 6;
constexpr double kCorner = 8;
constexpr double kTextX = 18;
}  // namespace st
}  // namespace

CustomRechargeTableViewCell::CustomRechargeTableViewCell() : TableViewCell(kIdentifier) {
  setBackgroundColor(Qt::transparent);
  m_box = new View;
  m_box->setBackgroundColor(Qt::white);
  m_box->setCornerRadius(st::kCorner);
  m_box->setClipsToBounds(true);
  contentView()->addSubview(m_box);
  m_title = new Label;
  m_title->setFont(Fonts::system(17));
  m_title->setText(QStringLiteral("自定义充值数量"));
  m_box->addSubview(m_title);
  m_hint = new Label;
  m_hint->setFont(Fonts::system(13));
  m_hint->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  m_hint->setText(QStringLiteral("以万个为单位，最多9999万个"));
  m_box->addSubview(m_hint);
}

void CustomRechargeTableViewCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const QRectF box(st::kSide, st::kTop, bounds().width() - 2 * st::kSide,
                   bounds().height() - 2 * st::kTop);
  m_box->setFrame(box);
  m_title->setFrame(QRectF(st::kTextX, 12, box.width() - 2 * st::kTextX, 24));
  m_hint->setFrame(QRectF(st::kTextX, 40, box.width() - 2 * st::kTextX, 20));
}
