/*
 * Builds and drives the pay pop-up for one code of a paid room. The constructor lays out a fixed
 * 280 by 236 box and starts it fully transparent. The box holds the question label, a balance row
 * with a toggle and an amount, a row with the rest to pay, and the two buttons. setPrice() and the
 * toggle both call updateTotalbonusViews(), which works out again how the price splits between the
 * balance and the rest. Both buttons disable themselves and share fadeOut(), which runs at most
 * once and calls the buy block, if one is set, only after the pop-up is taken off.
 */
#include "rooms/BoAwardPayCodeForRMBAlartView.h"

#include <QPointer>

#include "core/model/UserInfoItem.h"
#include "core/ui/UIColorHexBinary.h"
#include "payments/PrizeAmountLabel.h"
#include "payments/PrizeMoney.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "rooms/BoAwardFormat.h"

namespace {
namespace st {
constexpr double kBoxWidth = 280;
constexpr double kBoxHeight = 236;
constexpr double kCornerRadius = 5;
constexpr double kInset = 15;
constexpr double kContentTop = 14;
constexpr double kContentHeight = 62;
constexpr double kRowTop = 84;
constexpr double kRowHeight = 40;
constexpr double kToggleSize = 20;
constexpr double kAmountWidth = 90;
constexpr double kButtonsTop = 180;
constexpr double kButtonWidth = 110;
constexpr double kButtonHeight = 36;
}  // namespace st
}  // namespace

BoAwardPayCodeForRMBAlartView::BoAwardPayCodeForRMBAlartView()
    : PrizePopView(QSizeF(st::kBoxWidth, st::kBoxHeight), st::kCornerRadius) {
  box()->setClipsToBounds(true);
  setAlpha(0);
  m_content = addBoxLabel(
      QRectF(st::kInset, st::kContentTop, st::kBoxWidth - 2 * st::kInset, st::kContentHeight),
      QString(), 15);
  // Zero lines lets the question wrap within its 62-point height instead of being cut to one line.
  m_content->setNumberOfLines(0);

  const double rowWidth = st::kBoxWidth - 2 * st::kInset;
  m_balanceBackground = new View(QRectF(st::kInset, st::kRowTop, rowWidth, st::kRowHeight));
  box()->addSubview(m_balanceBackground);
  // The toggle is centred vertically in the row: (40 − 20) / 2 puts it 10 points from the top.
  m_balanceUseBtn = new Button(
      QRectF(0, (st::kRowHeight - st::kToggleSize) / 2, st::kToggleSize, st::kToggleSize));
  m_balanceUseBtn->setImage(Image::named(QStringLiteral("login_clause_no")));
  m_balanceUseBtn->addAction([this](Button*) { useBalanceAction(); });
  m_balanceBackground->addSubview(m_balanceUseBtn);
  auto* balanceTitle = new Label(QRectF(st::kToggleSize + 8, 0, 110, st::kRowHeight));
  balanceTitle->setFont(Fonts::system(14));
  balanceTitle->setTextColor(UIColorHexBinary::darkTextGrayColor());
  balanceTitle->setText(QStringLiteral("使用账户余额"));
  m_balanceBackground->addSubview(balanceTitle);
  // Right-aligned in the row: the row is 280 − 2 × 15 = 250 wide, so the 90-wide amount starts at
  // 160.
  m_balanceLabel = new PrizeAmountLabel(
      QRectF(rowWidth - st::kAmountWidth, 0, st::kAmountWidth, st::kRowHeight));
  m_balanceBackground->addSubview(m_balanceLabel);

  // The rest-to-pay row sits directly below the balance row, at 84 + 40 = 124.
  m_factBackground =
      new View(QRectF(st::kInset, st::kRowTop + st::kRowHeight, rowWidth, st::kRowHeight));
  box()->addSubview(m_factBackground);
  auto* factTitle = new Label(QRectF(st::kToggleSize + 8, 0, 110, st::kRowHeight));
  factTitle->setFont(Fonts::system(14));
  factTitle->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  factTitle->setText(QStringLiteral("还需支付"));
  m_factBackground->addSubview(factTitle);
  m_factPayLabel = new PrizeAmountLabel(
      QRectF(rowWidth - st::kAmountWidth, 0, st::kAmountWidth, st::kRowHeight));
  m_factBackground->addSubview(m_factPayLabel);

  // The 60 points left beside two 110-point buttons are split in thirds: cancel at x = 20, confirm
  // at 40 + 110 = 150, leaving 20 on the right.
  const double gap = st::kBoxWidth - 2 * st::kButtonWidth;
  m_cancel = addBoxButton(QRectF(gap / 3, st::kButtonsTop, st::kButtonWidth, st::kButtonHeight),
                          QStringLiteral("取消"), true);
  m_cancel->addAction([this](Button*) { dismiss(); });
  m_confirm = addBoxButton(
      QRectF(2 * gap / 3 + st::kButtonWidth, st::kButtonsTop, st::kButtonWidth, st::kButtonHeight),
      QStringLiteral("确定"));
  m_confirm->addAction([this](Button*) { getCodeAction(); });
  // No price is set yet here, so the amounts start from a price that reads as 0.
  updateTotalbonusViews();
}

void BoAwardPayCodeForRMBAlartView::setPrice(const QString& price) {
  m_price = price;
  m_content->setText(BoAwardFormat::payQuestion(price));
  updateTotalbonusViews();
}

void BoAwardPayCodeForRMBAlartView::updateTotalbonusViews() {
  const QString balance = UserInfoItem::sharedUser().totalbonus();
  // Amounts in whole cents: a price that cannot be read counts 0.
  const qint64 cents = PrizeMoney::centsFromYuan(m_price).value_or(0);
  const PrizeMoney::BalanceSplit split = PrizeMoney::splitBalance(cents, balance);
  // Without a balance the row hides and both amount labels keep whatever they last showed.
  m_balanceBackground->setHidden(balance.isEmpty());
  if (!balance.isEmpty()) {
    m_balanceLabel->setAmount(split.fromBalanceText, UIColorHexBinary::darkTextGrayColor());
    m_factPayLabel->setAmount(split.toPayText, UIColorHexBinary::defineLightOrangeColor());
  }
  // The rest-to-pay row follows only the toggle, so it can show while the balance row is hidden.
  m_factBackground->setHidden(!m_useBalance);
}

void BoAwardPayCodeForRMBAlartView::useBalanceAction() {
  m_useBalance = !m_useBalance;
  m_balanceUseBtn->setImage(Image::named(m_useBalance ? QStringLiteral("login_clause_yes")
                                                      : QStringLiteral("login_clause_no")));
  updateTotalbonusViews();
}

void BoAwardPayCodeForRMBAlartView::fadeOut(std::function<void()> then) {
  // A second tap, or a pop-up already closing, does nothing, so the buy block cannot run twice.
  if (m_fading || isClosing()) return;
  m_fading = true;
  // The completion holds a weak pointer: a pop-up destroyed during the fade is not dismissed, and
  // then is not called.
  QPointer<BoAwardPayCodeForRMBAlartView> self(this);
  View::animate(
      kCloseFade, [this] { setAlpha(0); },
      [self, then = std::move(then)](bool) {
        if (!self) return;
        self->dismissnow();
        if (then) then();
      });
}

void BoAwardPayCodeForRMBAlartView::getCodeAction() {
  // The block and the toggle are copied first because the pop-up may be gone when the fade ends.
  BuyBlock buy = m_buy;
  const bool useBalance = m_useBalance;
  // Both buttons go dead so that a tap on the other one during the fade cannot start a second
  // action.
  m_confirm->setUserInteractionEnabled(false);
  m_cancel->setUserInteractionEnabled(false);
  fadeOut([buy, useBalance] {
    if (buy) buy(useBalance);
  });
}

void BoAwardPayCodeForRMBAlartView::dismiss() {
  m_confirm->setUserInteractionEnabled(false);
  m_cancel->setUserInteractionEnabled(false);
  fadeOut({});
}
