/*
 * Draws each recharge row as a white, rounded, clipped box inset from the row's edges, then hands
 * the box's frame to the subclass's layoutBox so it can place the content.
 */
#include "usercentre/RechargeBoxCell.h"

namespace {
namespace st {
constexpr double kSide = 10;
constexpr double kTop = 6;
constexpr double kCorner = 8;
}  // namespace st
}  // namespace

RechargeBoxCell::RechargeBoxCell(const QString& reuseIdentifier) : TableViewCell(reuseIdentifier) {
  setBackgroundColor(Qt::transparent);
  m_box = new View;
  m_box->setBackgroundColor(Qt::white);
  m_box->setCornerRadius(st::kCorner);
  m_box->setClipsToBounds(true);
  contentView()->addSubview(m_box);
}

void RechargeBoxCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  // The box is inset 10 points at the sides and 6 at the top and bottom. For example, a 375×80 row
  // gives the box (10, 6, 355, 68).
  const QRectF box(st::kSide, st::kTop, bounds().width() - 2 * st::kSide,
                   bounds().height() - 2 * st::kTop);
  m_box->setFrame(box);
  layoutBox(box);
}
