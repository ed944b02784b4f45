/*
 * Builds the shop code pop-up: a title, one underlined field for the merchant's code, and cancel
 * and exchange buttons. payAction refuses an empty code; otherwise it asks for confirmation, hands
 * the code to block and dismisses.
 */
#include "prizes/PrizeGotToShopPopView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "prizes/PrizeFormKit.h"

namespace {
namespace st {
constexpr double kBoxWidth = 300;
constexpr double kBoxHeight = 200;
constexpr double kSmallScreenTop = 130;
constexpr double kInset = 20;
}  // namespace st
}  // namespace

PrizeGotToShopPopView::PrizeGotToShopPopView()
    : PrizePopView(QSizeF(st::kBoxWidth, st::kBoxHeight), 4) {
  // w = 300 - 2 * 20 = 260.
  const double w = st::kBoxWidth - 2 * st::kInset;
  addBoxLabel(QRectF(st::kInset, 12, w, 28), QStringLiteral("到店领取"), 17);
  m_code = PrizeFormKit::underlinedField(box(), QRectF(st::kInset, 60, w, 36),
                                         QStringLiteral("请向商家索取商家码"), true)
               .field;
  addBottomButtons(
      QStringLiteral("取消"), [this] { backAction(); }, QStringLiteral("兑换"),
      [this] { payAction(); });
  setSmallScreenTop(st::kSmallScreenTop);
  watchInputs();
}

void PrizeGotToShopPopView::willClose() {
  // Clearing on close means a reopened pop-up starts empty.
  m_code->setText(QString());
  m_code->resignFirstResponder();
}

void PrizeGotToShopPopView::payAction() {
  // The focus is dropped before either alert shows.
  m_code->resignFirstResponder();
  // Only an empty code is refused; a code of spaces passes unchanged.
  if (m_code->text().isEmpty()) {
    showCheckFailure(QStringLiteral("请输入商家码"), QStringLiteral("好的"));
    return;
  }
  askConfirmation(QStringLiteral("是否兑换"), QStringLiteral("兑换"), [this] {
    if (block) block(m_code->text());
    dismissnow();
  });
}
