/*
 * Lays out four equal buttons across a bottom bar and hides the sell button when an update does
 * not allow selling.
 */
#include "prizes/PrizeNotExchangedBottomView.h"

#include "platform/ui/Button.h"

namespace {
namespace st {
constexpr double kInset = 10;
constexpr double kGap = 8;
constexpr double kButtonHeight = 40;
}  // namespace st
}  // namespace

PrizeNotExchangedBottomView::PrizeNotExchangedBottomView(const QRectF& frame)
    : BasePrizeBottomView(frame) {
  // The width minus two 10-point insets and three 8-point gaps is split in four. A 375-wide bar
  // gives 82.75, with buttons at x 10, 100.75, 191.5 and 282.25.
  const double w = (frame.width() - 2 * st::kInset - 3 * st::kGap) / 4;
  // Centres the buttons vertically in the bar.
  const double y = (frame.height() - st::kButtonHeight) / 2;
  auto at = [&](int i) { return QRectF(st::kInset + i * (w + st::kGap), y, w, st::kButtonHeight); };
  using D = BasePrizeBottomViewDelegate;
  m_delete = addButton(at(0), QStringLiteral("放弃"), &D::notExchangedBottomDeleteAction, true);
  m_sell = addButton(at(1), QStringLiteral("出售"), &D::notExchangedBottomSellAction);
  m_exchange = addButton(at(2), QStringLiteral("兑换"), &D::notExchangedBottomExchangeAction);
  m_giving = addButton(at(3), QStringLiteral("赠送"), &D::givingBottomExchangeAction);
}

void PrizeNotExchangedBottomView::updateADInfo(const PrizeDetailItem& info) {
  if (info.issell().toInt() == 0) m_sell->setHidden(true);
}
