/*
 * Lays out the bar of an exchanged prize. An info label fills the left side. Two buttons of fixed
 * size, copy and then delete, sit at the right edge and are centred vertically. The label is
 * filled from the record's exchange code.
 */
#include "prizes/PrizeExchangedBottomView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kInset = 12;
constexpr double kGap = 8;
constexpr double kButtonWidth = 64;
constexpr double kButtonHeight = 40;
}  // namespace st
}  // namespace

PrizeExchangedBottomView::PrizeExchangedBottomView(const QRectF& frame)
    : BasePrizeBottomView(frame) {
  const double h = frame.height();
  const double y = (h - st::kButtonHeight) / 2;
  // Positions are worked out from the right edge inward. With a frame 375 wide, deleteX =
  // 375-12-64 = 299 and copyX = 299-8-64 = 227. That leaves the label 227-24 = 203 wide.
  const double deleteX = frame.width() - st::kInset - st::kButtonWidth;
  const double copyX = deleteX - st::kGap - st::kButtonWidth;
  m_info = addLabel(QRectF(st::kInset, 0, copyX - 2 * st::kInset, h), 13);
  using D = BasePrizeBottomViewDelegate;
  m_copy = addButton(QRectF(copyX, y, st::kButtonWidth, st::kButtonHeight), QStringLiteral("复制"),
                     &D::exchangedBottomCopyAction);
  m_delete = addButton(QRectF(deleteX, y, st::kButtonWidth, st::kButtonHeight),
                       QStringLiteral("删除"), &D::exchangedBottomDeleteAction, true);
}

void PrizeExchangedBottomView::updateADInfo(const PrizeDetailItem& info) {
  QString text;
  // With no exchangecode set, the label is cleared. Prize type 8 shows the code under the lottery
  // heading; every other type shows it under the exchange-code heading.
  if (info.isSet(QStringLiteral("exchangecode"))) {
    const QString code = info.exchangecode();
    text = info.prizetype().toInt() == 8 ? QStringLiteral("彩票:\n%1").arg(code)
                                         : QStringLiteral("兑换码:\n%1").arg(code);
  }
  m_info->setText(text);
}
