/*
 * Builds and runs the payment pop-up for a recharge option. showWithChargeData creates the view,
 * gives it the price, balance and result block, and puts it on the front window. The constructor
 * lays out the box with WalletPopup helpers and wires the balance switch to enableBalance and the
 * pay button to toChargePressed. Each toggle recomputes what is left through
 * WalletAmounts::applyBalance and redraws the labels and button; paying removes the view and hands
 * the flag and amount to the block.
 */
#include "usercentre/ChargeAlertView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "usercentre/WalletAmounts.h"
#include "usercentre/WalletPopup.h"

namespace {
namespace st {
constexpr double kBoxWidth = 280;
constexpr double kBoxHeight = 210;
constexpr double kCorner = 5;
constexpr double kTitleY = 14;
constexpr double kAmountY = 52;
constexpr double kBalanceY = 100;
constexpr double kButtonY = 148;
constexpr double kButtonHeight = 42;
}  // namespace st
}  // namespace

ChargeAlertView* ChargeAlertView::showWithChargeData(qint64 needPayCents, qint64 curMoneyCents,
                                                     ResultBlock result) {
  auto* view = new ChargeAlertView;
  view->setChargeData(needPayCents, curMoneyCents, std::move(result));
  Application::addViewToFront(view);
  return view;
}

ChargeAlertView::ChargeAlertView() : View(Screen::bounds()) {
  const double w = st::kBoxWidth - 2 * WalletPopup::kInset;
  m_content = WalletPopup::addBox(this, st::kBoxWidth, st::kBoxHeight, st::kCorner);
  WalletPopup::addTitle(m_content, st::kTitleY, w, QStringLiteral("摇币充值"));
  m_needPayLabel = WalletPopup::addAmount(m_content, st::kAmountY, w, 36, 24);
  const WalletPopup::BalanceRow row =
      WalletPopup::addBalanceRow(m_content, st::kBalanceY, w, [this] { enableBalance(); });
  m_enableBalance = row.check;
  m_balanceLabel = row.label;
  m_toCharge = WalletPopup::addPayButton(m_content, st::kButtonY, w, st::kButtonHeight);
  m_toCharge->addAction([this](Button*) { toChargePressed(); });

  addGestureRecognizer(new TapGestureRecognizer([this](GestureRecognizer* r) {
    // A tap inside the box does nothing; a tap outside removes the view without calling the result
    // block, so a cancel gives the caller no callback.
    if (!m_content->frame().contains(r->locationInView(this))) removeFromSuperview();
  }));
  // Draws with zero amounts until setChargeData supplies the real ones.
  setViewEnableBalance(false);
}

void ChargeAlertView::setChargeData(qint64 needPayCents, qint64 curMoneyCents, ResultBlock result) {
  m_needPay = needPayCents;
  m_curMoney = curMoneyCents;
  m_result = std::move(result);
  // New data always turns the switch off, so a previous choice never carries over.
  m_chargeType = false;
  setViewEnableBalance(false);
}

void ChargeAlertView::enableBalance() {
  m_chargeType = !m_chargeType;
  setViewEnableBalance(m_chargeType);
}

void ChargeAlertView::setViewEnableBalance(bool on) {
  const WalletAmounts::BalanceApplication a =
      WalletAmounts::applyBalance(m_needPay, m_curMoney, on);
  // This is the amount toChargePressed reports, so it always follows the last switch state.
  m_factPay = a.leftToPayCents;
  WalletPopup::showBalance(a, m_needPayLabel, {m_enableBalance, m_balanceLabel}, m_toCharge);
}

void ChargeAlertView::toChargePressed() {
  // The block may show other pop-ups: take it before this one goes.
  const ResultBlock result = m_result;
  // The flag and amount are copied too, so nothing of this view is read after it is removed.
  const QString type = m_chargeType ? QStringLiteral("1") : QStringLiteral("0");
  const qint64 left = m_factPay;
  removeFromSuperview();
  if (result) result(type, left);
}
