/*
 * Builds the password step: two secure fields and a submit button. The button's enabled state
 * follows allFilled on both fields. Tapping it hides the keyboard and compares the texts. A
 * mismatch shows kMismatchText; a match passes the first text to nextAction. Hosts can rename the
 * button with setNextBtnTitle.
 */
#include "usercentre/RegisterFlowStatusSecondView.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "usercentre/UsercentreForm.h"

namespace {
namespace st {
constexpr double kSide = 20;
constexpr double kFirstTop = 30;
constexpr double kSecondTop = 90;
constexpr double kButtonTop = 160;
constexpr double kFieldHeight = 44;
}  // namespace st
}  // namespace

const QString RegisterFlowStatusSecondView::kMismatchText = QStringLiteral("两次输入的密码不一样");

RegisterFlowStatusSecondView::RegisterFlowStatusSecondView(const QRectF& frame) : View(frame) {
  setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  const double width = frame.width() - 2 * st::kSide;
  m_password = UsercentreForm::addField(
                   this, QRectF(st::kSide, st::kFirstTop, width, st::kFieldHeight),
                   "login_input_field_y", QStringLiteral("请输入密码"), KeyboardType::Default, true)
                   .text;
  m_password2 =
      UsercentreForm::addField(this, QRectF(st::kSide, st::kSecondTop, width, st::kFieldHeight),
                               "login_input_field_y", QStringLiteral("请再次输入密码"),
                               KeyboardType::Default, true)
          .text;
  m_registerBtn = UsercentreForm::addSubmitButton(
      this, QRectF(st::kSide, st::kButtonTop, width, st::kFieldHeight), QStringLiteral("注    册"));
  m_registerBtn->addAction([this](Button*) { registerAction(); });
  // One handler is assigned to both fields, so editing either one re-checks both.
  const auto update = [this](TextField*) {
    m_registerBtn->setEnabled(UsercentreForm::allFilled({m_password, m_password2}));
  };
  m_password->textChanged = update;
  m_password2->textChanged = update;
}

void RegisterFlowStatusSecondView::setNextBtnTitle(const QString& title) {
  m_registerBtn->setTitle(title);
}

void RegisterFlowStatusSecondView::hiddenKey() {
  UsercentreForm::hideKeyboard({m_password, m_password2});
}

void RegisterFlowStatusSecondView::registerAction() {
  hiddenKey();
  // The comparison is exact, so texts differing only by a space count as a mismatch.
  if (m_password->text() != m_password2->text()) return UsercentreForm::alert(kMismatchText);
  // If the host has not set nextAction, a matching pair does nothing.
  if (nextAction) nextAction(m_password->text());
}
