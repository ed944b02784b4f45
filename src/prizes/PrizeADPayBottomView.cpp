/*
 * Builds the buy bar: a price label on the left and, on the right, a vertically centred buy button
 * that calls the delegate's adPayBottomPayAction. The label shows either the coin or money price
 * from the prize data, or the lowest coin price among other users' offers. Once the lowest price
 * has been shown, prize-data updates no longer change the label.
 */
#include "prizes/PrizeADPayBottomView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kInset = 15;
constexpr double kButtonWidth = 110;
constexpr double kButtonHeight = 40;
}  // namespace st
}  // namespace

PrizeADPayBottomView::PrizeADPayBottomView(const QRectF& frame) : BasePrizeBottomView(frame) {
  const double h = frame.height();
  // The label gets the width left after the button and three insets. For example, a 375-point bar
  // gives 375 - 110 - 45 = 220.
  m_price =
      addLabel(QRectF(st::kInset, 0, frame.width() - st::kButtonWidth - 3 * st::kInset, h), 16);
  m_price->setText(QStringLiteral("售价:"));
  m_pay = addButton(QRectF(frame.width() - st::kInset - st::kButtonWidth,
                           (h - st::kButtonHeight) / 2, st::kButtonWidth, st::kButtonHeight),
                    QStringLiteral("立即购买"), &BasePrizeBottomViewDelegate::adPayBottomPayAction);
}

void PrizeADPayBottomView::updateADInfo(const PrizeDetailItem& info) {
  if (m_hasMinPrice) return;
  const int coins = info.isexchange().toInt();
  const int money = info.isrmbbuy().toInt();
  // The coin price takes priority: isexchange 1 shows points. Money is shown only when isexchange
  // is 0, isrmbbuy is 1 and rmbprice is set. Any other mix, or a missing field, leaves the text as
  // it was.
  if (coins == 1) {
    if (!info.isSet(QStringLiteral("points"))) return;
    m_price->setText(QStringLiteral("售价:%1摇币起").arg(info.points()));
  } else if (coins == 0 && money == 1 && info.isSet(QStringLiteral("rmbprice"))) {
    m_price->setText(QStringLiteral("售价:%1元起").arg(info.rmbprice()));
  }
}

void PrizeADPayBottomView::updateUserSellPrizeInfo(const AccountItem& offer) {
  m_hasMinPrice = true;
  m_price->setText(QStringLiteral("最低售价:%1摇币起").arg(offer.dealpoints()));
}
