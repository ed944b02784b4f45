#include "home/KoLotteryCell.h"

// Makes a lottery tile whose own image marks it lit or unlit, with a child view for the prize
// icon.
const QString KoLotteryCell::kUnlit = QStringLiteral("night_back");
const QString KoLotteryCell::kLit = QStringLiteral("night_selecter");

KoLotteryCell::KoLotteryCell(const QRectF& frame) : ImageView(frame) {
  setImage(Image::named(kUnlit));
  m_titleImageView = new ImageView(QRectF(14.75, 11, 38, 38));
  m_titleImageView->setContentMode(ImageView::ScaleAspectFit);
  addSubview(m_titleImageView);
}

void KoLotteryCell::setTitleImageView(ImageView* view) {
  // Ignores null and the current view; otherwise disposes of the old icon view before adding the
  // new one.
  if (view == m_titleImageView || !view) return;
  m_titleImageView->dispose();
  m_titleImageView = view;
  addSubview(view);
}
