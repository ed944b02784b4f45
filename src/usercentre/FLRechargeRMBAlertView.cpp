/*
 * Builds a full-screen transparent overlay with a centred white box holding the amount field, a
 * hidden error hint and the confirm button, and fades the box in on show and out on dismiss. Taps
 * on the overlay go to tapAction, and the button goes to rechargeAction. rechargeAction either
 * shows the hint, or dismisses and hands the typed text to the delegate. m_dismissing lets the
 * fade-out start only once, and the view removes itself from its superview when that fade ends.
 */
#include "usercentre/FLRechargeRMBAlertView.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "usercentre/WalletAmounts.h"
#include "usercentre/WalletForm.h"

namespace {
namespace st {
constexpr double kBoxWidth = 280;
constexpr double kBoxHeight = 200;
constexpr double kCorner = 5;
constexpr double kInset = 20;
constexpr double kTitleY = 16;
constexpr double kFieldY = 58;
constexpr double kFieldHeight = 40;
constexpr double kHintY = 102;
constexpr double kButtonY = 138;
constexpr double kButtonHeight = 42;
}  // namespace st
}  // namespace

FLRechargeRMBAlertView::FLRechargeRMBAlertView() : View(Screen::bounds()) {
  setBackgroundColor(Qt::transparent);
  // Each row spans the box minus the inset on both sides: 280 - 2 * 20 = 240.
  const double w = st::kBoxWidth - 2 * st::kInset;
  // Centres the box on the overlay: a 375 x 667 screen puts its origin at ((375 - 280) / 2, (667 -
  // 200) / 2) = (47.5, 233.5).
  m_content =
      new View(QRectF((bounds().width() - st::kBoxWidth) / 2,
                      (bounds().height() - st::kBoxHeight) / 2, st::kBoxWidth, st::kBoxHeight));
  m_content->setBackgroundColor(Qt::white);
  m_content->setCornerRadius(st::kCorner);
  m_content->setClipsToBounds(true);
  m_content->setBorderWidth(0.5);
  m_content->setBorderColor(UIColorHexBinary::rowSeparatorColor());
  // Starts invisible so that show()'s animation to alpha 1 is the fade-in.
  m_content->setAlpha(0);
  addSubview(m_content);

  auto* title = new Label(QRectF(st::kInset, st::kTitleY, w, 28));
  title->setFont(Fonts::system(17));
  title->setTextAlignment(Qt::AlignCenter);
  title->setText(QStringLiteral("奖金充值"));
  m_content->addSubview(title);

  m_field = new TextField(QRectF(st::kInset, st::kFieldY, w, st::kFieldHeight));
  m_field->setKeyboardType(KeyboardType::Decimal);
  m_field->setMaxLength(9);
  m_field->setPlaceholder(QStringLiteral("请输入充值金额(元)"));
  m_field->setBorderWidth(1);
  m_field->setBorderColor(UIColorHexBinary::rowSeparatorColor());
  m_field->setCornerRadius(3);
  m_content->addSubview(m_field);

  m_alert = new Label(QRectF(st::kInset, st::kHintY, w, 24));
  m_alert->setFont(Fonts::system(13));
  m_alert->setTextColor(UIColorHexBinary::walletIncomeColor());
  m_alert->setText(QStringLiteral("请输入正确的充值金额"));
  // Stays hidden until rechargeAction rejects an amount, and is hidden again when a valid one is
  // confirmed.
  m_alert->setHidden(true);
  m_content->addSubview(m_alert);

  m_confirm = new Button(QRectF(st::kInset, st::kButtonY, w, st::kButtonHeight));
  m_confirm->setBackgroundImage(WalletForm::redButtonBackground());
  m_confirm->setTitle(QStringLiteral("确定"));
  m_confirm->setTitleColor(Qt::white);
  m_confirm->addAction([this](Button*) { rechargeAction(); });
  m_content->addSubview(m_confirm);

  // Catches taps on the whole overlay; the location is taken in this view's coordinates, the same
  // space as m_content's frame, which tapAction tests against.
  addGestureRecognizer(new TapGestureRecognizer(
      [this](GestureRecognizer* r) { tapAction(r->locationInView(this)); }));
}

void FLRechargeRMBAlertView::show() {
  // If the front window does not take the view, no animation starts and the box stays at alpha 0.
  if (!Application::addViewToFront(this)) return;
  View::animate(kShowDuration, [this] { m_content->setAlpha(1); });
}

void FLRechargeRMBAlertView::dismiss() {
  // A second call, such as a tap during the fade-out, would start another animation and a second
  // removeFromSuperview.
  if (m_dismissing) return;
  m_dismissing = true;
  m_field->resignFirstResponder();
  View::animate(
      kDismissDuration, [this] { m_content->setAlpha(0); },
      [this](bool) { removeFromSuperview(); });
}

void FLRechargeRMBAlertView::tapAction(const QPointF& point) {
  // Taps inside the box belong to its own controls, so they are ignored here.
  if (m_content->frame().contains(point)) return;
  // While editing, the first outside tap only closes the keyboard; the next one closes the pop-up.
  if (m_field->isFirstResponder()) {
    m_field->resignFirstResponder();
    return;
  }
  dismiss();
}

void FLRechargeRMBAlertView::rechargeAction() {
  m_field->resignFirstResponder();
  const QString amount = m_field->text();
  // Only a plain amount above 0 with at most two decimals goes out, as typed.
  if (!WalletAmounts::isValidRechargeAmount(amount)) {
    m_alert->setHidden(false);
    return;
  }
  m_alert->setHidden(true);
  // Dismissal starts before the delegate is told, so the pop-up is already fading when the
  // delegate reacts.
  dismiss();
  // The delegate is held weakly; if it is gone or does not implement the interface, the cast gives
  // null and the amount goes nowhere.
  if (auto* delegate = dynamic_cast<FLRechargeRMBAlertViewDelegate*>(m_delegate.data()))
    delegate->didRechargeRMB(amount);
}
