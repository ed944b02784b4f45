/*
 * Builds the bottom bar with one full-width cancel-sale button, with 15-point side insets, whose
 * tap goes to the delegate's userDealBottomCancelAction.
 */
#include "prizes/PrizeUserDealBottomView.h"

#include "platform/ui/Button.h"

namespace {
namespace st {
constexpr double kInset = 15;
constexpr double kButtonHeight = 40;
}  // namespace st
}  // namespace

PrizeUserDealBottomView::PrizeUserDealBottomView(const QRectF& frame) : BasePrizeBottomView(frame) {
  // The button is centred vertically: for a bar 60 high, the 40-point button sits at y = (60 - 40)
  // / 2 = 10.
  m_cancel = addButton(QRectF(st::kInset, (frame.height() - st::kButtonHeight) / 2,
                              frame.width() - 2 * st::kInset, st::kButtonHeight),
                       QStringLiteral("取消出售"),
                       &BasePrizeBottomViewDelegate::userDealBottomCancelAction);
}
