/*
 * Lays out the recharge pop-up: a half-dimmed backdrop holding a centred white box. Inside the box
 * go the title, the amount, the balance toggle row and the pay button, each placed at the shared
 * kInset. showBalance writes one WalletAmounts::BalanceApplication into the amount label, the
 * balance row and the pay button. The same views can then be refreshed each time the balance state
 * changes.
 */
#include "usercentre/WalletPopup.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "usercentre/WalletForm.h"

namespace {
namespace st {
constexpr double kDim = 0.5;
constexpr double kTitleHeight = 26;
constexpr double kLabelGap = 8;
}  // namespace st
}  // namespace

namespace WalletPopup {

View* addBox(View* backdrop, double width, double height, double corner) {
  // The backdrop itself turns black at half alpha. The box is centred in it: a 280 by 200 box in a
  // 375 by 667 backdrop sits at 47.5, 233.5.
  QColor dim(Qt::black);
  dim.setAlphaF(st::kDim);
  backdrop->setBackgroundColor(dim);
  const QRectF b = backdrop->bounds();
  auto* box = new View(QRectF((b.width() - width) / 2, (b.height() - height) / 2, width, height));
  box->setBackgroundColor(Qt::white);
  box->setCornerRadius(corner);
  // Clipping keeps the children inside the rounded corners.
  box->setClipsToBounds(true);
  backdrop->addSubview(box);
  return box;
}

Label* addTitle(View* box, double y, double width, const QString& text) {
  auto* title = new Label(QRectF(kInset, y, width, st::kTitleHeight));
  title->setFont(Fonts::system(17));
  title->setTextAlignment(Qt::AlignCenter);
  title->setText(text);
  box->addSubview(title);
  return title;
}

Label* addAmount(View* box, double y, double width, double height, double fontSize) {
  auto* amount = new Label(QRectF(kInset, y, width, height));
  amount->setFont(Fonts::system(fontSize));
  amount->setTextAlignment(Qt::AlignCenter);
  box->addSubview(amount);
  return amount;
}

BalanceRow addBalanceRow(View* box, double y, double width, std::function<void()> toggle) {
  BalanceRow row;
  row.check = new Button(QRectF(kInset, y, kCheck, kCheck));
  // The button passed to the action is ignored, and the toggle is called with no argument.
  row.check->addAction([toggle = std::move(toggle)](Button*) { toggle(); });
  box->addSubview(row.check);
  row.label =
      new Label(QRectF(kInset + kCheck + st::kLabelGap, y, width - kCheck - st::kLabelGap, kCheck));
  row.label->setFont(Fonts::system(14));
  box->addSubview(row.label);
  return row;
}

Button* addPayButton(View* box, double y, double width, double height) {
  auto* pay = new Button(QRectF(kInset, y, width, height));
  // The pay button uses the same stretched red image as the wallet forms. Its title is left for
  // showBalance to set.
  pay->setBackgroundImage(WalletForm::redButtonBackground());
  pay->setTitleColor(Qt::white);
  box->addSubview(pay);
  return pay;
}

void showBalance(const WalletAmounts::BalanceApplication& a, Label* needPay, const BalanceRow& row,
                 Button* pay) {
  needPay->setText(WalletAmounts::payAmountText(a.leftToPayCents));
  row.label->setText(WalletAmounts::deductibleText(a.deductibleCents));
  pay->setTitle(a.payTitle);
  // The check image follows the state chosen by applyBalance.
  row.check->setImage(Image::named(a.checkImage));
}

}  // namespace WalletPopup
