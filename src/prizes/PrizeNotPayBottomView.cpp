/*
 * Builds the unpaid-order bar: price and discount on one line, the pay deadline under them and the
 * pay button at the right. The price label's width follows its text, and layoutLabels places the
 * discount just after it. Any change to m_priceWidth must therefore be followed by layoutLabels.
 */
#include "prizes/PrizeNotPayBottomView.h"

#include "core/ui/StringHelpers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kInset = 15;
constexpr double kGap = 8;
constexpr double kButtonWidth = 100;
constexpr double kButtonHeight = 40;
constexpr double kLineHeight = 24;
}  // namespace st
}  // namespace

PrizeNotPayBottomView::PrizeNotPayBottomView(const QRectF& frame) : BasePrizeBottomView(frame) {
  const double h = frame.height();
  m_price = addLabel(QRectF(st::kInset, 4, kMinPriceWidth, st::kLineHeight), 17);
  m_price->setNumberOfLines(1);
  m_discount = addLabel(QRectF(), 13);
  m_endTime = addLabel(QRectF(st::kInset, 4 + st::kLineHeight,
                              frame.width() - st::kButtonWidth - 3 * st::kInset, st::kLineHeight),
                       12);
  m_pay =
      addButton(QRectF(frame.width() - st::kInset - st::kButtonWidth, (h - st::kButtonHeight) / 2,
                       st::kButtonWidth, st::kButtonHeight),
                QStringLiteral("立即支付"), &BasePrizeBottomViewDelegate::notPayBottomPayAction);
  layoutLabels();
}

double PrizeNotPayBottomView::hightChangedByText(const QString& text, const QSizeF& size,
                                                 const QFont& font) {
  // A null text keeps the minimum width of 31.
  if (text.isNull()) return kMinPriceWidth;
  const QSizeF fit = NSStringSize::calculateSize(text, QSizeF(kMaxPriceWidth, size.height()), font);
  return qMax(kMinPriceWidth, fit.width());
}

void PrizeNotPayBottomView::layoutLabels() {
  QRectF f = m_price->frame();
  f.setWidth(m_priceWidth);
  m_price->setFrame(f);
  m_discount->setFrame(QRectF(f.right() + st::kGap, f.top(), 80, f.height()));
}

void PrizeNotPayBottomView::updateADInfo(const PrizeDetailItem& info) {
  // Always two decimals: 12.5 gives "￥12.50".
  const QString price = QString::asprintf("￥%.2f", info.prizeprice().toDouble());
  // The width is worked out before the text is set. A 60-point price puts the discount at x 15 +
  // 60 + 8 = 83.
  m_priceWidth = hightChangedByText(price, m_price->frame().size(), m_price->font());
  layoutLabels();
  m_price->setText(price);
  m_discount->setText(QStringLiteral("%1折").arg(info.discount()));
  m_endTime->setText(info.paypasstime());
}
