/*
 * Builds and runs the free-amount recharge pop-up. The constructor lays out the box with
 * WalletPopup helpers plus a framed number field and its unit label, and wires edits to
 * inputChanged, the balance switch to enableBalance and taps to tapAction. inputChanged accepts or
 * rolls back each edit through WalletAmounts::freeUnitsAfterEdit. Each accepted edit, rate change
 * or toggle runs recompute, which prices the units with RechargeRule, applies the balance and
 * redraws the amounts and pay button. The pay button gets no action here; the code that shows the
 * pop-up reads the count, price and flag through the getters.
 */
#include "usercentre/CustomInputView.h"

#include "api/RechargeRule.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "usercentre/WalletAmounts.h"
#include "usercentre/WalletPopup.h"

namespace {
namespace st {
constexpr double kBoxWidth = 290;
constexpr double kBoxHeight = 250;
constexpr double kCorner = 3;
constexpr double kTitleY = 14;
constexpr double kFieldY = 52;
constexpr double kFieldHeight = 40;
constexpr double kUnitWidth = 70;
constexpr double kAmountY = 104;
constexpr double kBalanceY = 148;
constexpr double kButtonY = 190;
constexpr double kButtonHeight = 42;
}  // namespace st
}  // namespace

CustomInputView::CustomInputView() : View(Screen::bounds()) {
  const double w = st::kBoxWidth - 2 * WalletPopup::kInset;
  m_content = WalletPopup::addBox(this, st::kBoxWidth, st::kBoxHeight, st::kCorner);
  WalletPopup::addTitle(m_content, st::kTitleY, w, QStringLiteral("自定义充值数量"));

  const QRectF field(WalletPopup::kInset, st::kFieldY, w - st::kUnitWidth, st::kFieldHeight);
  m_frameImage = new ImageView(field);
  m_frameImage->setImage(
      Image::named("search_line_n").resizableImageWithCapInsets(EdgeInsets{5, 15, 0, 15}));
  m_content->addSubview(m_frameImage);
  // The text sits 10 in from each side of the frame.
  m_input = new TextField(field.adjusted(10, 0, -10, 0));
  m_input->setKeyboardType(KeyboardType::Number);
  m_input->setPlaceholder(QStringLiteral("请输入数量"));
  m_input->textChanged = [this](TextField*) { inputChanged(); };
  m_content->addSubview(m_input);
  // The unit label starts 8 right of the field and takes the rest of the 70 reserved for it.
  auto* unit =
      new Label(QRectF(field.right() + 8, st::kFieldY, st::kUnitWidth - 8, st::kFieldHeight));
  unit->setFont(Fonts::system(15));
  unit->setText(QStringLiteral("万个"));
  m_content->addSubview(unit);

  m_needPayLabel = WalletPopup::addAmount(m_content, st::kAmountY, w, 34, 22);
  const WalletPopup::BalanceRow row =
      WalletPopup::addBalanceRow(m_content, st::kBalanceY, w, [this] { enableBalance(); });
  m_enableBalance = row.check;
  m_balanceLabel = row.label;
  m_pruchase = WalletPopup::addPayButton(m_content, st::kButtonY, w, st::kButtonHeight);

  addGestureRecognizer(new TapGestureRecognizer(
      [this](GestureRecognizer* r) { tapAction(r->locationInView(this)); }));
  // First pass with zero units and zero rate.
  recompute();
}

void CustomInputView::setPrizerateCoin(qint64 rate) {
  m_rate = rate;
  // A new rate reprices the units already typed.
  recompute();
}

void CustomInputView::inputChanged() {
  const QString text = m_input->text();
  const std::optional<qint64> units = WalletAmounts::freeUnitsAfterEdit(text);
  if (!units) {
    // Refused: the field goes back to the last amount it accepted.
    m_input->setText(m_acceptedText);
    return;
  }
  m_acceptedText = text;
  m_units = *units;
  recompute();
}

void CustomInputView::recompute() {
  m_priceCents = RechargeRule::freeUnitsPriceCents(m_units, m_rate);
  // The balance is read from the shared user on every pass, so it follows changes made while the
  // pop-up is open.
  const qint64 balance = WalletAmounts::centsOrZero(UserInfoItem::sharedUser().totalbonus());
  const WalletAmounts::BalanceApplication a =
      WalletAmounts::applyBalance(m_priceCents, balance, m_chargeType);
  m_needPay = a.leftToPayCents;
  WalletPopup::showBalance(a, m_needPayLabel, {m_enableBalance, m_balanceLabel}, m_pruchase);
}

void CustomInputView::enableBalance() {
  m_chargeType = !m_chargeType;
  recompute();
}

void CustomInputView::show() {
  Application::addViewToFront(this);
}

void CustomInputView::dismiss() {
  // The keyboard is dropped before the view leaves the window.
  m_input->resignFirstResponder();
  removeFromSuperview();
}

void CustomInputView::tapAction(const QPointF& point) {
  // Inside the box a tap only ends editing. Outside, a tap while editing only ends the editing, so
  // it takes a second tap to close.
  if (m_content->frame().contains(point)) {
    m_input->resignFirstResponder();
    return;
  }
  if (m_input->isFirstResponder()) {
    m_input->resignFirstResponder();
    return;
  }
  dismiss();
}
