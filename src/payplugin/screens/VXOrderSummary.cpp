/*
 * Draws a white order summary. The constructor makes three left-hand lines and a right-hand amount
 * label. fill() sets their texts from an order and moves the two upper left lines depending on
 * whether a rate line is shown. fill() only moves the labels' tops, so it can be called again for
 * another order.
 */
#include "payplugin/screens/VXOrderSummary.h"

#include "payplugin/gateway/CSModelOrderInfo.h"
#include "payplugin/screens/VXBaseViewController.h"
#include "payplugin/screens/VXColors.h"
#include "platform/ui/Label.h"

namespace st {
constexpr double kLeft = 15;
constexpr double kLineWidth = 190;
constexpr double kLineHeight = 20;
// With a rate line the three lines sit at 5, 25 and 45; without one the two
// left move down to stay centred.
constexpr double kSellerY = 5;
constexpr double kOrderY = 25;
constexpr double kRateY = 45;
constexpr double kSellerCnyY = 13;
constexpr double kOrderCnyY = 33;
constexpr double kAmountWidth = 100;
constexpr double kFont = 14;
constexpr double kAmountFont = 20;
constexpr int kShortNameLength = 11;
constexpr int kNameEnds = 4;
const QString kCny = QStringLiteral("CNY");
}  // namespace st

VXOrderSummary::VXOrderSummary(const QRectF& frame) : View(frame) {
  setBackgroundColor(Qt::white);
  auto line = [this](double y, double width) {
    auto* label = new Label(QRectF(st::kLeft, y, width, st::kLineHeight));
    label->setFont(Fonts::system(st::kFont));
    label->setTextColor(VXColors::messageGray());
    addSubview(label);
    return label;
  };
  m_lbSeller = line(st::kSellerY, st::kLineWidth);
  m_lbOrderInfo = line(st::kOrderY, st::kLineWidth);
  m_lbrate = line(st::kRateY, st::kLineWidth);
  m_lbAmount = new Label(
      QRectF(frame.width() - st::kLeft - st::kAmountWidth, 0, st::kAmountWidth, frame.height()));
  m_lbAmount->setFont(Fonts::system(st::kAmountFont));
  m_lbAmount->setTextColor(VXColors::failedRed());
  m_lbAmount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  addSubview(m_lbAmount);
}

QString VXOrderSummary::sellerText(const CSModelOrderInfo& order) {
  // With a trade name under 11 characters, the seller's name is shown instead; "ABCDEFGHIJK" gives
  // "ABCD**HIJK".
  if (order.tradeName.size() < st::kShortNameLength) return order.sellerName;
  return QStringLiteral("%1**%2").arg(order.tradeName.left(st::kNameEnds),
                                      order.tradeName.right(st::kNameEnds));
}

QString VXOrderSummary::rateText(const CSModelOrderInfo& order) {
  // For any other code, even an empty one, the line shows the name getSwapCurrency gives, the
  // swapped amount and the rate.
  if (order.swapCurrency == st::kCny) return QString();
  return QStringLiteral("%1 %2  汇率: %3 ")
      .arg(VXBaseViewController::getSwapCurrency(order.swapCurrency), order.swapAmount, order.rate);
}

void VXOrderSummary::fill(const CSModelOrderInfo& order) {
  m_lbSeller->setText(sellerText(order));
  m_lbOrderInfo->setText(QStringLiteral("订单号: %1").arg(order.outOrderNo));
  m_lbAmount->setText(QStringLiteral("￥%1").arg(order.tradeAmount));
  m_lbrate->setText(rateText(order));
  const bool cny = order.swapCurrency == st::kCny;
  auto place = [](Label* label, double y) {
    QRectF frame = label->frame();
    frame.moveTop(y);
    label->setFrame(frame);
  };
  // For CNY the rate label stays at 45 with empty text, and the two lines at 13 and 33 together
  // span 13 to 53.
  place(m_lbSeller, cny ? st::kSellerCnyY : st::kSellerY);
  place(m_lbOrderInfo, cny ? st::kOrderCnyY : st::kOrderY);
}
