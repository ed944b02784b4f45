/*
 * Builds a pop-up that puts a held prize on sale. It shows the reference price and reads an asking
 * price from a number field. On submit it validates the price, asks the user to accept the fee,
 * and only then passes the typed text to `block` and `priceSet` and closes. Closing by any route
 * empties the field through willClose().
 */
#include "prizes/PrizeSellPopView.h"

#include <QPointer>

#include "core/ui/UIColorHexBinary.h"
#include "payments/PrizeMoney.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "prizes/PrizeFormKit.h"

namespace {
namespace st {
constexpr double kBoxWidth = 300;
constexpr double kBoxHeight = 230;
constexpr double kCornerRadius = 4;
constexpr double kInset = 20;
constexpr double kFieldTop = 96;
constexpr double kFieldHeight = 36;
}  // namespace st
}  // namespace

const QString PrizeSellPopView::kNibName = QStringLiteral("PrizeSellPopView");
const QString PrizeSellPopView::kEmptyText = QStringLiteral("请输入出售价格");
const QString PrizeSellPopView::kBadPriceText = QStringLiteral("请输入正确的出售价格");
const QString PrizeSellPopView::kFeeText =
    QStringLiteral("出售成功后将扣除奖品售价的8%作为交易手续费，确定出售么？");

PrizeSellPopView::PrizeSellPopView()
    : PrizePopView(QSizeF(st::kBoxWidth, st::kBoxHeight), st::kCornerRadius) {
  const double w = st::kBoxWidth - 2 * st::kInset;
  addBoxLabel(QRectF(st::kInset, 14, w, 26), QStringLiteral("出售奖品"), 17);
  Label* caption = addBoxLabel(QRectF(st::kInset, 52, 70, 28), QStringLiteral("参考价格:"), 14);
  caption->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  caption->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  // The reference value sits just right of the 70-point caption, filling the rest of the 260-point
  // inner width.
  m_reference = addBoxLabel(QRectF(st::kInset + 70, 52, w - 70, 28), QString(), 15);
  m_reference->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_reference->setTextColor(UIColorHexBinary::defineGlobalColor());

  m_field =
      PrizeFormKit::underlinedField(box(), QRectF(st::kInset, st::kFieldTop, w, st::kFieldHeight),
                                    QStringLiteral("请输入出售价格(摇币)"), true)
          .field;
  m_field->setKeyboardType(KeyboardType::Number);

  addBottomButtons(
      QStringLiteral("取消"), [this] { backAction(); }, QStringLiteral("出售"),
      [this] { payAction(); });
  setSmallScreenTop(kSmallScreenTop);
  watchInputs();
}

void PrizeSellPopView::updateReferencePrize(const QString& price) {
  m_reference->setText(price);
}

void PrizeSellPopView::payAction() {
  // The keyboard is dropped before validating, so the failure message is not hidden behind it.
  m_field->resignFirstResponder();
  const QString price = m_field->text();
  if (price.isEmpty()) {
    showCheckFailure(kEmptyText, QStringLiteral("好的"));
    return;
  }
  // A price is a positive whole number of coins.
  if (PrizeMoney::wholeNumber(price) <= 0 || price.trimmed() != price) {
    showCheckFailure(kBadPriceText, QStringLiteral("好的"));
    return;
  }
  askConfirmation(kFeeText, QStringLiteral("出售"), [this] {
    // The field is read again when the user confirms, and that text, unchanged, goes to both
    // callbacks, `block` before `priceSet`.
    const QString typed = m_field->text();
    if (block) block(typed);
    if (priceSet) priceSet(typed);
    // The pop-up closes at once, without the fade, after the callbacks have run.
    dismissnow();
  });
}

void PrizeSellPopView::willClose() {
  m_field->setText(QString());
  m_field->resignFirstResponder();
}
