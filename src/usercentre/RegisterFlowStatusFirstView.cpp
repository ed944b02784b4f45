/*
 * Builds step one of the phone flows: the phone field, the code field with its request button, the
 * clause row and the next button. It also drives the resend countdown. Text edits and clause
 * toggles both go through updateNextBtn. The phone is checked here; code requests and verification
 * go out through fecthAuthCodeAction and verifyAuthCodeAction. After a request succeeds, the host
 * calls waitAuthCodeGeted. From then on, timerAction reposts itself once a second on the main
 * queue. m_tick holds the pending task, so a restart or the destructor can cancel it.
 */
#include "usercentre/RegisterFlowStatusFirstView.h"

#include "core/ui/StringHelpers.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextField.h"
#include "usercentre/ClauseViewController.h"
#include "usercentre/UsercentreForm.h"

namespace {
namespace st {
constexpr double kSide = 20;
constexpr double kPhoneTop = 30;
constexpr double kCodeTop = 90;
constexpr double kFieldHeight = 44;
constexpr double kCodeButtonWidth = 100;
constexpr double kCodeButtonGap = 10;
constexpr double kClauseTop = 148;
constexpr double kClauseHeight = 24;
constexpr double kNextTop = 190;
}  // namespace st
}  // namespace

const QString RegisterFlowStatusFirstView::kWrongPhoneText = QStringLiteral("请输入正确的手机号码");
const QString RegisterFlowStatusFirstView::kNoCodeText = QStringLiteral("请输入验证码");
const QString RegisterFlowStatusFirstView::kResendTitle = QStringLiteral("重发");

RegisterFlowStatusFirstView::RegisterFlowStatusFirstView(const QRectF& frame) : View(frame) {
  setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  const double width = frame.width() - 2 * st::kSide;
  m_phone = UsercentreForm::addField(
                this, QRectF(st::kSide, st::kPhoneTop, width, st::kFieldHeight),
                "login_input_field_y", QStringLiteral("请输入手机号码"), KeyboardType::Phone)
                .text;
  // The code field shares its row with the button and the gap. For example, a 375-wide frame gives
  // width 335, a code field 225 wide, and the button starting at 20 + 225 + 10 = 255.
  const double codeWidth = width - st::kCodeButtonWidth - st::kCodeButtonGap;
  m_code = UsercentreForm::addField(
               this, QRectF(st::kSide, st::kCodeTop, codeWidth, st::kFieldHeight),
               "login_input_field_y", QStringLiteral("请输入验证码"), KeyboardType::Phone)
               .text;
  m_authCodeBtn =
      UsercentreForm::addSubmitButton(this,
                                      QRectF(st::kSide + codeWidth + st::kCodeButtonGap,
                                             st::kCodeTop, st::kCodeButtonWidth, st::kFieldHeight),
                                      QStringLiteral("获取验证码"));
  // The button starts enabled, so the first code can be requested before any countdown has run.
  m_authCodeBtn->setEnabled(true);
  m_authCodeBtn->addAction([this](Button*) { sendAuthCodeAction(); });

  m_clauseAgreeBtn = UsercentreForm::addClauseRow(
      this, QRectF(st::kSide, st::kClauseTop, width, st::kClauseHeight),
      [this] { agreeClauseAction(); }, [this](int type) { checkClause(type); });
  // The clause row's container is the agree button's superview, so setClauseHidden hides the whole
  // row.
  m_clauseBackground = m_clauseAgreeBtn->superview();

  m_nextBtn = UsercentreForm::addSubmitButton(
      this, QRectF(st::kSide, st::kNextTop, width, st::kFieldHeight), QStringLiteral("下一步"));
  m_nextBtn->addAction([this](Button*) { nextAction(); });

  m_phone->textChanged = [this](TextField*) { updateNextBtn(); };
  m_code->textChanged = [this](TextField*) { updateNextBtn(); };
}

RegisterFlowStatusFirstView::~RegisterFlowStatusFirstView() {
  // The countdown belongs to the view: it stops when the view goes.
  MainQueue::main().cancel(m_tick);
}

void RegisterFlowStatusFirstView::setClauseHidden(bool hidden) {
  m_clauseBackground->setHidden(hidden);
}

void RegisterFlowStatusFirstView::hiddenKey() {
  UsercentreForm::hideKeyboard({m_phone, m_code});
}

void RegisterFlowStatusFirstView::updateNextBtn() {
  // Next is enabled only when both fields pass allFilled and the clauses are agreed. Unticking the
  // clauses disables it even if both fields are filled.
  m_nextBtn->setEnabled(UsercentreForm::allFilled({m_phone, m_code}) && m_clauseAgreeFlag);
}

void RegisterFlowStatusFirstView::setClauseAgreeFlag(bool agree) {
  m_clauseAgreeFlag = agree;
  m_clauseAgreeBtn->setImage(Image::named(agree ? "login_clause_yes" : "login_clause_no"));
  updateNextBtn();
}

void RegisterFlowStatusFirstView::agreeClauseAction() {
  hiddenKey();
  setClauseAgreeFlag(!m_clauseAgreeFlag);
}

void RegisterFlowStatusFirstView::sendAuthCodeAction() {
  hiddenKey();
  const QString phone = m_phone->text();
  // An invalid phone shows an alert and returns. No request goes to the host, so the countdown is
  // never started.
  if (!NSStringFormate::isPhone(phone)) return UsercentreForm::alert(kWrongPhoneText);
  if (fecthAuthCodeAction) fecthAuthCodeAction(phone);
}

void RegisterFlowStatusFirstView::nextAction() {
  hiddenKey();
  // The code is checked before the phone, so when both are wrong only the code alert appears.
  if (m_code->text().isEmpty()) return UsercentreForm::alert(kNoCodeText);
  if (!NSStringFormate::isPhone(m_phone->text())) return UsercentreForm::alert(kWrongPhoneText);
  if (verifyAuthCodeAction) verifyAuthCodeAction(m_code->text(), m_phone->text());
}

void RegisterFlowStatusFirstView::checkClause(int clauseType) {
  hiddenKey();
  // Without a host or a navigation controller, tapping a clause only hides the keyboard.
  if (!rootVC || !rootVC->navigationController()) return;
  auto* page =
      dynamic_cast<ClauseViewController*>(Storyboard::instantiate("Login", "ClauseViewController"));
  if (!page) return;
  page->setClauseType(clauseType);
  rootVC->navigationController()->pushViewController(page, true);
}

void RegisterFlowStatusFirstView::waitAuthCodeGeted() {
  // Cancelling first keeps a restart from leaving two tick chains running, which would count down
  // twice per second.
  MainQueue::main().cancel(m_tick);
  m_againSecond = 0;
  m_authCodeBtn->setEnabled(false);
  m_authCodeBtn->setTitleColor(Qt::lightGray);
  m_tick = MainQueue::main().postAfter(1, [this] { timerAction(); });
}

void RegisterFlowStatusFirstView::timerAction() {
  // The task that just ran is no longer pending, so m_tick is cleared. After the final tick it
  // stays 0 and isCountingDown reads false.
  m_tick = 0;
  ++m_againSecond;
  // The first tick gives m_againSecond = 1 and a title of "59s". The tick that reaches 60 stops
  // the chain and restores kResendTitle, the enabled state and the white title.
  if (m_againSecond < kResendSeconds) {
    m_authCodeBtn->setTitle(QStringLiteral("%1s").arg(kResendSeconds - m_againSecond));
    m_tick = MainQueue::main().postAfter(1, [this] { timerAction(); });
    return;
  }
  m_authCodeBtn->setTitle(kResendTitle);
  m_authCodeBtn->setEnabled(true);
  m_authCodeBtn->setTitleColor(Qt::white);
}
