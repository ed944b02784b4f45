/*
 * Builds the Taiwan form: the phone and two password fields on a 56-point grid, the clause row and
 * the register button. Every field edit and every clause toggle goes through updateRegisterBtn. It
 * enables the button only when all three fields pass allFilled and the clauses are agreed.
 * Register checks only that the passwords match, then hands the phone and password to nextAction.
 * checkClause pushes a clause page on the host's navigation controller.
 */
#include "usercentre/RegisterForTaiwanView.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextField.h"
#include "usercentre/ClauseViewController.h"
#include "usercentre/RegisterFlowStatusSecondView.h"
#include "usercentre/UsercentreForm.h"

namespace {
namespace st {
constexpr double kSide = 20;
constexpr double kPhoneTop = 30;
constexpr double kRowStep = 56;
constexpr double kFieldHeight = 44;
constexpr double kClauseTop = 204;
constexpr double kClauseHeight = 24;
constexpr double kButtonTop = 244;
}  // namespace st
}  // namespace

RegisterForTaiwanView::RegisterForTaiwanView(const QRectF& frame) : View(frame) {
  setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  const double width = frame.width() - 2 * st::kSide;
  // row(0) sits at y = 30, row(1) at 86 and row(2) at 142, each 44 high with a 12-point gap. That
  // leaves the clause row at 204 clear of the last field.
  auto row = [&](int i) {
    return QRectF(st::kSide, st::kPhoneTop + i * st::kRowStep, width, st::kFieldHeight);
  };
  // No keyboard type is passed for this phone field, while the step-one view asks for
  // KeyboardType::Phone.
  m_phone = UsercentreForm::addField(this, row(0), "login_input_field_y",
                                     QStringLiteral("请输入台湾地区手机号码"))
                .text;
  m_password = UsercentreForm::addField(this, row(1), "login_input_field_y",
                                        QStringLiteral("请输入密码"), KeyboardType::Default, true)
                   .text;
  m_password2 =
      UsercentreForm::addField(this, row(2), "login_input_field_y",
                               QStringLiteral("请再次输入密码"), KeyboardType::Default, true)
          .text;
  for (TextField* field : {m_phone, m_password, m_password2})
    field->textChanged = [this](TextField*) { updateRegisterBtn(); };

  m_clauseAgreeBtn = UsercentreForm::addClauseRow(
      this, QRectF(st::kSide, st::kClauseTop, width, st::kClauseHeight),
      [this] {
        // The keyboard is hidden before the flag flips. setClauseAgreeFlag then swaps the image
        // and re-checks the register button.
        hiddenKey();
        setClauseAgreeFlag(!m_clauseAgreeFlag);
      },
      [this](int type) { checkClause(type); });

  m_registerBtn = UsercentreForm::addSubmitButton(
      this, QRectF(st::kSide, st::kButtonTop, width, st::kFieldHeight), QStringLiteral("注    册"));
  m_registerBtn->addAction([this](Button*) { registerForTaiwan(); });
}

void RegisterForTaiwanView::hiddenKey() {
  UsercentreForm::hideKeyboard({m_phone, m_password, m_password2});
}

void RegisterForTaiwanView::updateRegisterBtn() {
  m_registerBtn->setEnabled(UsercentreForm::allFilled({m_phone, m_password, m_password2}) &&
                            m_clauseAgreeFlag);
}

void RegisterForTaiwanView::setClauseAgreeFlag(bool agree) {
  m_clauseAgreeFlag = agree;
  m_clauseAgreeBtn->setImage(Image::named(agree ? "login_clause_yes" : "login_clause_no"));
  updateRegisterBtn();
}

void RegisterForTaiwanView::checkClause(int clauseType) {
  hiddenKey();
  if (!rootVC || !rootVC->navigationController()) return;
  auto* page =
      dynamic_cast<ClauseViewController*>(Storyboard::instantiate("Login", "ClauseViewController"));
  // If the storyboard does not yield a ClauseViewController, the cast gives null and nothing is
  // pushed.
  if (!page) return;
  page->setClauseType(clauseType);
  rootVC->navigationController()->pushViewController(page, true);
}

void RegisterForTaiwanView::registerForTaiwan() {
  hiddenKey();
  // The mismatch alert reuses step two's text. The phone itself gets no local check.
  if (m_password->text() != m_password2->text())
    return UsercentreForm::alert(RegisterFlowStatusSecondView::kMismatchText);
  if (nextAction) nextAction(m_phone->text(), m_password->text());
}
