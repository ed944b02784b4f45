/*
 * Builds the bound-card verification form and sends its payment. viewDidLoad lays out a scroll
 * view holding the send tip, a credit-card block (validity and CVN2) and a lower block (pay
 * password, SMS code row, forget link, pay button), then calls the base's startVerification.
 * onNextAction checks the form with checkInput, copies the field texts, asks the poller for the
 * payment's time-out through paymentSent and creates the bind-card pay task, whose reply goes to
 * the base's onPayReply. The card record's number and mobile are wiped with the fields through
 * wipeDetails and cardFields when the base's wipe runs. onForgetPwd looks the card up and opens
 * the add-card form with its details.
 */
#include "payplugin/screens/VXVerifyBankPayViewController.h"

#include "payplugin/engine/VXPayEngine.h"
#include "payplugin/gateway/VXTaskManager.h"
#include "payplugin/screens/PayPluginScreens.h"
#include "payplugin/screens/VXCardField.h"
#include "payplugin/screens/VXCardFieldGuard.h"
#include "payplugin/screens/VXColors.h"
#include "payplugin/screens/VXResendCountdown.h"
#include "payplugin/screens/VXScreenRoute.h"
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
// Both blocks start at this y; the lower block is pushed down by the credit block's height for a
// credit card (60 + 82 = 142).
constexpr double kBlocksY = 60;
constexpr double kRowHeight = 41;
constexpr double kPwdHeight = 44;
constexpr double kCodeY = 56;
constexpr double kForgetY = 100;
constexpr double kForgetWidth = 110;
constexpr double kForgetHeight = 30;
// Positions inside the lower block are relative to it: the password row at 0, the code row at 56,
// the forget link at 100 and the pay button at 140, which ends at 184, inside the block's 190.
constexpr double kNextY = 140;
constexpr double kButtonHeight = 44;
constexpr double kDownHeight = 190;
constexpr double kBottomGap = 5;
// Validity is typed as four digits; checkInput demands exactly this length, and swapValidity swaps
// only at it.
constexpr int kValidityLength = 4;
constexpr int kCvvMax = 4;
constexpr int kCvvMin = 3;
constexpr int kPayPwdMax = 20;
const QString kTitle = QStringLiteral("收银台-维克付");
const QString kDebit = QStringLiteral("DEBIT_CARD");
}  // namespace st

VXVerifyBankPayViewController::VXVerifyBankPayViewController() = default;

// The base's wipe runs once, so a call already made from viewDidDisappear makes this one do
// nothing.
VXVerifyBankPayViewController::~VXVerifyBankPayViewController() {
  wipe();
}

// Any bankType other than "DEBIT_CARD", including an empty one, counts as credit, so the validity
// and CVN2 fields are shown and checked.
bool VXVerifyBankPayViewController::isDebit() const {
  return m_myBankCard.bankType == st::kDebit;
}

// Other lengths come back as typed, but checkInput already refuses them for a credit card, and a
// debit card never calls this.
QString VXVerifyBankPayViewController::swapValidity(const QString& typed) {
  if (typed.size() != st::kValidityLength) return typed;
  return typed.right(2) + typed.left(2);
}

void VXVerifyBankPayViewController::viewDidLoad() {
  VXBaseViewController::viewDidLoad();
  const double w = Screen::width();
  view()->setBackgroundColor(VXColors::formGray());
  // The callbacks below hold this guarded pointer, so a tap arriving after the screen is gone does
  // nothing.
  QPointer<VXVerifyBankPayViewController> self(this);
  customizeBar(st::kTitle);

  m_scrollView = new ScrollView(QRectF(0, 0, w, Screen::height() - st::kBarsHeight));
  view()->addSubview(m_scrollView);
  m_lbSendTip =
      VXCardField::tipLabel(QRectF(st::kMargin, st::kTipY, w - 2 * st::kMargin, st::kTipHeight));
  m_scrollView->addSubview(m_lbSendTip);

  // The credit-card block: validity date and CVN2.
  m_viewUp = new View(QRectF(0, st::kBlocksY, w, kCreditBlockHeight));
  m_viewUp->setBackgroundColor(VXColors::formGray());
  m_scrollView->addSubview(m_viewUp);
  m_fieldValidDate =
      VXCardField::make({}, {QStringLiteral("月月年年，如0826"), st::kValidityLength, false});
  // Each row is one point shorter than kRowHeight, leaving a 1-point line: rows at 0 and 41, each
  // 40 tall, fill the 82-point block.
  m_viewUp->addSubview(VXCardField::row(QRectF(0, 0, w, st::kRowHeight - 1),
                                        QStringLiteral("有效期"), m_fieldValidDate));
  m_fieldCVV = VXCardField::make({}, {QStringLiteral("卡背面末3-4位数字"), st::kCvvMax, true});
  m_viewUp->addSubview(VXCardField::row(QRectF(0, st::kRowHeight, w, st::kRowHeight - 1),
                                        QStringLiteral("CVN2"), m_fieldCVV));

  m_viewDown = new View(QRectF(0, st::kBlocksY + kCreditBlockHeight, w, st::kDownHeight));
  m_scrollView->addSubview(m_viewDown);
  m_fieldPayPwd = new TextField;
  m_fieldPayPwd->setPlaceholder(QStringLiteral("请输入支付密码"));
  m_fieldPayPwd->setSecureTextEntry(true);
  m_fieldPayPwd->setMaxLength(st::kPayPwdMax);
  VXCardFieldGuard::protect(m_fieldPayPwd);
  m_viewDown->addSubview(
      VXCardField::row(QRectF(0, 0, w, st::kPwdHeight), QStringLiteral("支付密码"), m_fieldPayPwd));
  // m_codeBtn is the base's member: the countdown and resendCode switch it on and off later.
  const VXCardField::CodeRow code = VXCardField::codeRow(m_viewDown, st::kCodeY, w);
  m_viewVerify = code.frame;
  m_fieldVerify = code.field;
  m_codeBtn = code.button;
  m_codeBtn->addAction([self](Button*) {
    if (self) self->onSendVerifyCode();
  });
  m_forgetBtn = new Button(QRectF(w - st::kMargin - st::kForgetWidth, st::kForgetY,
                                  st::kForgetWidth, st::kForgetHeight));
  m_forgetBtn->setTitle(QStringLiteral("忘记支付密码?"));
  m_forgetBtn->setTitleColor(VXColors::linkBlue());
  m_forgetBtn->setFont(Fonts::system(13));
  m_forgetBtn->addAction([self](Button*) {
    if (self) self->onForgetPwd();
  });
  m_viewDown->addSubview(m_forgetBtn);
  m_nextBtn = VXCardField::nextButton(
      QRectF(st::kMargin, st::kNextY, w - 2 * st::kMargin, st::kButtonHeight),
      QStringLiteral("确认支付"));
  m_nextBtn->addAction([self](Button*) {
    if (self) self->onNextAction();
  });
  m_viewDown->addSubview(m_nextBtn);

  // For a debit card the hidden credit block's room is taken back: the lower block moves from y
  // 142 to 60, so the content height becomes 60 + 190 + 5 = 255 instead of 337.
  if (isDebit()) {
    m_viewUp->setHidden(true);
    QRectF down = m_viewDown->frame();
    down.translate(0, -kCreditBlockHeight);
    down.setWidth(w);
    m_viewDown->setFrame(down);
  }
  m_scrollView->setContentSize(QSizeF(w, m_viewDown->frame().bottom() + st::kBottomGap));
  // Any tap on the scroll view dismisses the keyboard; unlike the new-card screen there is no hit
  // test for controls.
  m_scrollView->addGestureRecognizer(new TapGestureRecognizer([self](GestureRecognizer*) {
    if (self) self->onRemoveKey();
  }));

  // Must come last: it uses m_codeBtn and m_lbSendTip set above, and sends the first SMS code at
  // once.
  startVerification();
}

void VXVerifyBankPayViewController::onSendVerifyCode() {
  // codeMobile returns this mobile, so with none the code request is not sent at all.
  if (m_myBankCard.mobile.isEmpty()) {
    VXPayEngine::sharedEngine().alert(QStringLiteral("出现未知错误，请返回重试!"));
    return;
  }
  // A refused resend says nothing; the button is the user's again.
  resendCode(false);
}

void VXVerifyBankPayViewController::onForgetPwd() {
  QPointer<VXVerifyBankPayViewController> self(this);
  const QString number = m_myBankCard.bankAccountNumber;
  // The link stays off while the lookup is out, so repeated taps send one lookup; every reply
  // turns it back on.
  m_forgetBtn->setEnabled(false);
  VXTaskManager::defaultManager().createBankInfoTask(
      number, [self](const std::optional<CSModelMyBankCard>& found, const VXTaskError& error) {
        if (!self) return;
        self->m_forgetBtn->setEnabled(true);
        VXPayEngine& engine = VXPayEngine::sharedEngine();
        // Code -1 shows the gateway's text, 1 means no card was found; any other code goes on to
        // open the form, with or without a card.
        if (error.errorCode == -1) {
          engine.alert(error.errorInfo);
          return;
        }
        if (error.errorCode == 1) {
          // The gateway found no such card: its own words.
          engine.alert(error.errorInfo.isEmpty() ? QStringLiteral("未找到该银行卡信息")
                                                 : error.errorInfo);
          return;
        }
        std::optional<CSModelMyBankCard> card = found;
        QVariantMap inputs;
        if (card) {
          // The form gets the number this screen holds, replacing whatever the lookup returned;
          // the card copy's number is wiped once the map holds it.
          card->bankAccountNumber = self->m_myBankCard.bankAccountNumber;
          inputs = {{QStringLiteral("bankAccountNumber"), card->bankAccountNumber},
                    {QStringLiteral("bankName"), card->bankName},
                    {QStringLiteral("bankCode"), card->bankCode},
                    {QStringLiteral("bankType"), card->bankType},
                    {QStringLiteral("singlelimit"), card->singlelimit},
                    {QStringLiteral("dailylimit"), card->dailylimit}};
          VXCardFieldGuard::wipe(card->bankAccountNumber);
        }
        VXScreenRoute::push(self, PayPluginScreens::kAddBankCardScreen,
                            [&inputs](ViewController* form) {
                              // Without a card the form reports the missing card itself.
                              if (!inputs.isEmpty()) VXScreenRoute::setInputs(form, inputs);
                            });
      });
}

// Only the first failing check is reported, in this order: password, CVN2 length (3 to 4),
// validity length (exactly 4), code. A CVN2 "12" with an empty validity gives the CVN2 message.
QString VXVerifyBankPayViewController::checkInput() const {
  if (m_fieldPayPwd->text().isEmpty()) return QStringLiteral("支付密码不能为空!");
  if (!isDebit()) {
    const int cvv = m_fieldCVV->text().size();
    if (cvv < st::kCvvMin || cvv > st::kCvvMax) return QStringLiteral("信用卡CVN2格式不对");
    if (m_fieldValidDate->text().size() != st::kValidityLength)
      return QStringLiteral("信用卡有效期格式不对");
  }
  if (m_fieldVerify->text().isEmpty()) return QStringLiteral("验证码不能为空!");
  return QString();
}

void VXVerifyBankPayViewController::onNextAction() {
  const QString fault = checkInput();
  VXPayEngine& engine = VXPayEngine::sharedEngine();
  if (!fault.isEmpty()) {
    engine.alert(fault);
    return;
  }
  const VXPayMeta* meta = engine.payMeta();
  // With no pay meta or with the polling already running the tap does nothing, so a second tap
  // cannot send a second payment.
  if (!meta || m_poller->isPolling()) return;
  // A debit card has neither: both go empty.
  // The request gets copies of its own: wiping the form (a back tap while it
  // still waits to start) must not change what it sends.
  QString validity =
      isDebit() ? QString() : swapValidity(VXCardFieldGuard::textOf(m_fieldValidDate));
  QString cvv = isDebit() ? QString() : VXCardFieldGuard::textOf(m_fieldCVV);
  QString password = VXCardFieldGuard::textOf(m_fieldPayPwd);
  QString code = VXCardFieldGuard::textOf(m_fieldVerify);
  // The button comes back only when the poller's onPaymentReply answers that the screen stays for
  // another try.
  m_nextBtn->setEnabled(false);
  // Called before the task is created: it starts the wait's bound and returns the time-out passed
  // to the task.
  const int timeout = m_poller->paymentSent();
  QPointer<VXVerifyBankPayViewController> self(this);
  VXTaskManager::defaultManager().createBindCardPayTask(
      meta->orderId(), password, m_myBankCard.bankAccountNumber, validity, cvv, code,
      [self](const VXTaskError& error) {
        if (self) self->onPayReply(error);
      },
      timeout);
  // The local copies are wiped once the task has been created, so they do not outlive this call.
  VXCardFieldGuard::wipe(validity);
  VXCardFieldGuard::wipe(cvv);
  VXCardFieldGuard::wipe(password);
  VXCardFieldGuard::wipe(code);
}

QList<TextField*> VXVerifyBankPayViewController::cardFields() const {
  // The base dismisses the keyboard and wipes through this list; the credit fields are in it for a
  // debit card too, where they exist but stay hidden.
  return {m_fieldPayPwd, m_fieldVerify, m_fieldValidDate, m_fieldCVV};
}

void VXVerifyBankPayViewController::wipeDetails() {
  // Only the number and the mobile of the card record are wiped; its other fields stay.
  VXCardFieldGuard::wipe(m_myBankCard.bankAccountNumber);
  VXCardFieldGuard::wipe(m_myBankCard.mobile);
}

QString VXVerifyBankPayViewController::codeMobile() const {
  return m_myBankCard.mobile;
}
