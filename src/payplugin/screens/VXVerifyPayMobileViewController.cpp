/*
 * Builds the new-card verification form and sends the quick-pay request. The card's details arrive
 * through the setters or setInputs before the push; viewDidLoad lays out the send tip, the code
 * row, the set-password check box, the hidden password block and a lower block with the pay button
 * and version label, then starts the verification and turns the option on. Toggling the option
 * shows or hides the password block and moves the lower block by kSetPwdHeight. onNextAction
 * checks the form, sends isBind "1" or "0" with the new password only when the option is on, and
 * the reply goes to the base's onPayReply. wipeDetails clears all eight detail strings.
 */
#include "payplugin/screens/VXVerifyPayMobileViewController.h"

#include "payplugin/engine/VXPayEngine.h"
#include "payplugin/gateway/VXTaskManager.h"
#include "payplugin/screens/VXCardField.h"
#include "payplugin/screens/VXCardFieldGuard.h"
#include "payplugin/screens/VXColors.h"
#include "payplugin/screens/VXResendCountdown.h"
#include "payplugin/screens/VXTradeStatusPoller.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace st {
constexpr double kMargin = 15;
constexpr double kBarsHeight = 64;
constexpr double kTipY = 8;
constexpr double kTipHeight = 44;
constexpr double kCodeY = 56;
constexpr double kOptionY = 104;
constexpr double kOptionHeight = 32;
// The password block and the lower block both start here; with the option on the lower block moves
// to 140 + 153 = 293.
constexpr double kBlockY = 140;
constexpr double kRowHeight = 44;
constexpr double kSecondRowY = 50;
constexpr double kPwdTipY = 100;
constexpr double kPwdTipHeight = 40;
constexpr double kNextY = 10;
constexpr double kButtonHeight = 44;
constexpr double kVersionY = 70;
constexpr double kVersionHeight = 30;
constexpr double kDownHeight = 100;
constexpr int kPayPwdMax = 20;
const QString kTitle = QStringLiteral("收银台-维克付");
const QString kVersion = QStringLiteral("维克付 V1.0");
}  // namespace st

VXVerifyPayMobileViewController::VXVerifyPayMobileViewController() = default;

VXVerifyPayMobileViewController::~VXVerifyPayMobileViewController() {
  wipe();
}

// A missing key leaves its field as it was; a present one overwrites it, whatever it converts to.
// A map holding only "cvv" changes only m_cvv.
void VXVerifyPayMobileViewController::setInputs(const QVariantMap& in) {
  auto take = [&in](const char* key, QString& into) {
    const auto it = in.constFind(QLatin1String(key));
    if (it != in.constEnd()) into = it->toString();
  };
  take("sendMobile", m_sendMobile);
  take("bankAccountNo", m_bankAccountNo);
  take("bankAccountName", m_bankAccountName);
  take("certNo", m_certNo);
  take("cardType", m_cardType);
  take("bankCode", m_bankCode);
  take("validityDate", m_validityDate);
  take("cvv", m_cvv);
}

namespace {
// Shared setup of the two new-password fields: hidden entry and at most 20 characters.
TextField* passwordField(const QString& placeholder) {
  auto* field = new TextField;
  field->setPlaceholder(placeholder);
  field->setSecureTextEntry(true);
  field->setMaxLength(st::kPayPwdMax);
  VXCardFieldGuard::protect(field);
  return field;
}
}  // namespace

void VXVerifyPayMobileViewController::viewDidLoad() {
  VXBaseViewController::viewDidLoad();
  const double w = Screen::width();
  view()->setBackgroundColor(VXColors::formGray());
  QPointer<VXVerifyPayMobileViewController> self(this);
  customizeBar(st::kTitle);

  m_scrollView = new ScrollView(QRectF(0, 0, w, Screen::height() - st::kBarsHeight));
  view()->addSubview(m_scrollView);
  m_scrollView->addGestureRecognizer(new TapGestureRecognizer([self](GestureRecognizer* r) {
    // Taps on the controls are theirs.
    if (!self) return;
    // hitTest may find no view, and then the keyboard is dismissed as for any other tap.
    View* hit = self->m_scrollView->hitTest(r->locationInView(self->m_scrollView));
    if (hit && (hit->isControl() || qobject_cast<TextField*>(hit))) return;
    self->onRemoveKey();
  }));

  m_lbSendTip =
      VXCardField::tipLabel(QRectF(st::kMargin, st::kTipY, w - 2 * st::kMargin, st::kTipHeight));
  m_scrollView->addSubview(m_lbSendTip);
  const VXCardField::CodeRow code = VXCardField::codeRow(m_scrollView, st::kCodeY, w);
  m_viewVerify = code.frame;
  m_fieldVerify = code.field;
  m_codeBtn = code.button;
  m_codeBtn->addAction([self](Button*) {
    if (self) self->onSendVerifyCode();
  });

  // The set-password option: the check box shows its state through Selected.
  m_imgSel = new Button(QRectF(st::kMargin, st::kOptionY, w - 2 * st::kMargin, st::kOptionHeight));
  // The normal image is the unchecked box and the Selected image the checked one; setShowSetPwd
  // switches them through setSelected.
  m_imgSel->setImage(Image::named(VXPayEngine::bundleImage("checkbox_off.png")));
  m_imgSel->setImage(Image::named(VXPayEngine::bundleImage("checkbox_on.png")), Button::Selected);
  m_imgSel->setTitle(QStringLiteral(" 设置支付密码，下次付款更便捷"));
  m_imgSel->setTitleColor(VXColors::messageGray());
  m_imgSel->setFont(Fonts::system(14));
  m_imgSel->addAction([self](Button*) {
    if (self) self->onSetPwdAction();
  });
  m_scrollView->addSubview(m_imgSel);

  m_viewSetPwd = new View(QRectF(0, st::kBlockY, w, kSetPwdHeight));
  // Starts hidden at the lower block's y; the setShowSetPwd call at the end of viewDidLoad shows
  // it.
  m_viewSetPwd->setHidden(true);
  m_scrollView->addSubview(m_viewSetPwd);
  m_fieldSetPwed = passwordField(QStringLiteral("请设置支付密码"));
  m_viewSetPwd->addSubview(VXCardField::row(QRectF(0, 0, w, st::kRowHeight),
                                            QStringLiteral("支付密码"), m_fieldSetPwed));
  m_fieldConfigPwed = passwordField(QStringLiteral("请再次输入支付密码"));
  m_viewSetPwd->addSubview(VXCardField::row(QRectF(0, st::kSecondRowY, w, st::kRowHeight),
                                            QStringLiteral("确认密码"), m_fieldConfigPwed));
  Label* pwdTip = VXCardField::tipLabel(
      QRectF(st::kMargin, st::kPwdTipY, w - 2 * st::kMargin, st::kPwdTipHeight));
  pwdTip->setText(
      QStringLiteral("支付密码至少6位，设置后此卡将绑定到您的账户，下次付款只需输入支付密码。"));
  m_viewSetPwd->addSubview(pwdTip);

  // Where it stands without the password block.
  m_viewDown = new View(QRectF(0, st::kBlockY, w, st::kDownHeight));
  m_scrollView->addSubview(m_viewDown);
  m_nextBtn = VXCardField::nextButton(
      QRectF(st::kMargin, st::kNextY, w - 2 * st::kMargin, st::kButtonHeight),
      QStringLiteral("确认支付"));
  m_nextBtn->addAction([self](Button*) {
    if (self) self->onNextAction();
  });
  m_viewDown->addSubview(m_nextBtn);
  m_lbVersion = new Label(QRectF(0, st::kVersionY, w, st::kVersionHeight));
  m_lbVersion->setText(st::kVersion);
  m_lbVersion->setFont(Fonts::system(12));
  m_lbVersion->setTextColor(VXColors::fieldBorder());
  m_lbVersion->setTextAlignment(Qt::AlignCenter);
  m_viewDown->addSubview(m_lbVersion);

  // setShowSetPwd comes last because it needs the check box and both blocks; as m_setPwdOn starts
  // false, this call turns the option on, with the lower block at 293.
  startVerification();
  setShowSetPwd();
}

void VXVerifyPayMobileViewController::onSendVerifyCode() {
  // A refused resend shows the gateway's words.
  resendCode(true);
}

void VXVerifyPayMobileViewController::onSetPwdAction() {
  setShowSetPwd();
}

void VXVerifyPayMobileViewController::setShowSetPwd() {
  // The option flips on every call; there is no separate on or off setter.
  m_setPwdOn = !m_setPwdOn;
  m_imgSel->setSelected(m_setPwdOn);
  const double w = Screen::width();
  QRectF down = m_viewDown->frame();
  // Showing moves the lower block at once (140 to 293); hiding hides the password block at once
  // and animates the move back over 0.3 s. The content height follows the target at once: 393 when
  // on, 240 when off.
  if (m_setPwdOn) {
    m_viewSetPwd->setHidden(false);
    down.translate(0, kSetPwdHeight);
    m_viewDown->setFrame(down);
  } else {
    m_viewSetPwd->setHidden(true);
    down.translate(0, -kSetPwdHeight);
    // The animation holds a guarded pointer, so it does nothing if the view is gone before it
    // runs.
    QPointer<View> viewDown = m_viewDown;
    View::animate(kToggleSeconds, [viewDown, down] {
      if (viewDown) viewDown->setFrame(down);
    });
  }
  m_scrollView->setContentSize(QSizeF(w, down.bottom()));
}

// The code is always required; with the option off nothing else is checked. An empty password
// field takes the keyboard. Only the first field's length is checked (5 characters fail), and a
// mismatch such as "123456" and "123457" empties both fields and sends the keyboard to the first.
QString VXVerifyPayMobileViewController::checkInput() {
  if (m_fieldVerify->text().isEmpty()) return QStringLiteral("请输入验证码!");
  if (!m_setPwdOn) return QString();
  if (m_fieldSetPwed->text().isEmpty()) {
    m_fieldSetPwed->becomeFirstResponder();
    return QStringLiteral("支付密码不能为空!");
  }
  if (m_fieldConfigPwed->text().isEmpty()) {
    m_fieldConfigPwed->becomeFirstResponder();
    return QStringLiteral("请再次确认输入支付密码!");
  }
  if (m_fieldSetPwed->text().size() < kMinPwdLength)
    return QStringLiteral("请至少设置6位以上支付密码!");
  if (m_fieldSetPwed->text() != m_fieldConfigPwed->text()) {
    VXCardFieldGuard::wipe(m_fieldSetPwed);
    VXCardFieldGuard::wipe(m_fieldConfigPwed);
    m_fieldSetPwed->becomeFirstResponder();
    return QStringLiteral("两次输入支付密码不同，请重新设置!");
  }
  return QString();
}

void VXVerifyPayMobileViewController::onNextAction() {
  VXPayEngine& engine = VXPayEngine::sharedEngine();
  const QString fault = checkInput();
  if (!fault.isEmpty()) {
    engine.alert(fault);
    return;
  }
  const VXPayMeta* meta = engine.payMeta();
  if (!meta || m_poller->isPolling()) return;
  // With the option off the password goes empty even if the hidden fields still hold text.
  const QString isBind = m_setPwdOn ? QStringLiteral("1") : QStringLiteral("0");
  // The request gets copies of its own: wiping the form (a back tap while it
  // still waits to start) must not change what it sends.
  QString password = m_setPwdOn ? VXCardFieldGuard::textOf(m_fieldSetPwed) : QString();
  QString code = VXCardFieldGuard::textOf(m_fieldVerify);
  m_nextBtn->setEnabled(false);
  // Called before the task is created: it starts the wait's bound and returns the task's time-out.
  const int timeout = m_poller->paymentSent();
  QPointer<VXVerifyPayMobileViewController> self(this);
  VXTaskManager::defaultManager().createUpayQuickPayQueryTask(
      isBind, password, code, m_bankAccountNo, m_bankAccountName, m_certNo, m_cardType, m_bankCode,
      m_sendMobile, m_validityDate, m_cvv, meta->orderId(),
      [self](const VXTaskError& error) {
        if (self) self->onPayReply(error);
      },
      timeout);
  // Only the password and code copies are wiped here; the card details stay until wipeDetails.
  VXCardFieldGuard::wipe(password);
  VXCardFieldGuard::wipe(code);
}

QList<TextField*> VXVerifyPayMobileViewController::cardFields() const {
  // The base uses this list both to dismiss the keyboard and to wipe the fields.
  return {m_fieldVerify, m_fieldSetPwed, m_fieldConfigPwed};
}

void VXVerifyPayMobileViewController::wipeDetails() {
  for (QString* s : {&m_sendMobile, &m_bankAccountNo, &m_bankAccountName, &m_certNo, &m_cardType,
                     &m_bankCode, &m_validityDate, &m_cvv})
    VXCardFieldGuard::wipe(*s);
}

QString VXVerifyPayMobileViewController::codeMobile() const {
  return m_sendMobile;
}
