/*
 * Builds and runs the password-change form. viewDidLoad adds three fields and the submit button
 * through UsercentreForm; each edit re-enables the button only while all three fields are filled.
 * editPasswordAction hides the keyboard, stops on a mismatch between the two new entries, then
 * sends the old and new passwords through UserInfoModel with the progress indicator up. The reply
 * closes the indicator and shows the server's message on failure; on success it shows the changed
 * text and goes back once that alert is closed.
 */
#include "usercentre/EditPasswordViewController.h"

#include <QPointer>

#include "api/UserInfoModel.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "usercentre/UsercentreForm.h"

namespace {
namespace st {
constexpr double kSide = 20;
constexpr double kFirstTop = 30;
constexpr double kRowStep = 56;
constexpr double kFieldHeight = 44;
constexpr double kButtonTop = 204;
}  // namespace st
}  // namespace

const QString EditPasswordViewController::kMismatchText = QStringLiteral("两次输入的新密码不一样");
const QString EditPasswordViewController::kChangedText = QStringLiteral("密码修改成功");

void EditPasswordViewController::viewDidLoad() {
  setTitle(QStringLiteral("修改密码"));
  view()->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  const double width = view()->bounds().width() - 2 * st::kSide;
  // Rows step 56 from 30: fields at 30, 86 and 142; the button at 204 clears the third field's
  // bottom at 186.
  auto row = [&](int i) {
    return QRectF(st::kSide, st::kFirstTop + i * st::kRowStep, width, st::kFieldHeight);
  };
  const QStringList placeholders{QStringLiteral("请输入原密码"), QStringLiteral("请输入新密码"),
                                 QStringLiteral("请再次输入新密码")};
  TextField** fields[] = {&m_old, &m_new, &m_new2};
  for (int i = 0; i < 3; ++i) {
    *fields[i] = UsercentreForm::addField(view(), row(i), "login_input_field_o", placeholders[i],
                                          KeyboardType::Default, true)
                     .text;
    (*fields[i])->textChanged = [this](TextField*) {
      // m_editBtn is created after these handlers are set, but before any edit can fire them.
      m_editBtn->setEnabled(UsercentreForm::allFilled({m_old, m_new, m_new2}));
    };
  }
  m_editBtn = UsercentreForm::addSubmitButton(
      view(), QRectF(st::kSide, st::kButtonTop, width, st::kFieldHeight),
      QStringLiteral("确认修改"));
  m_editBtn->addAction([this](Button*) { editPasswordAction(); });
  UIViewControllerFLNavBar::setLeftBarBackItemWhite(this);
  setNavigationBarShouldUpdateWithGlobalColor(true);
}

void EditPasswordViewController::hiddenKey() {
  UsercentreForm::hideKeyboard({m_old, m_new, m_new2});
}

void EditPasswordViewController::editPasswordAction() {
  hiddenKey();
  // Only the two new entries are compared here; the old password is judged by the server alone.
  if (m_new->text() != m_new2->text()) return UsercentreForm::alert(kMismatchText);
  ProgressHUD::show();
  UserInfoModel::sharedModel().updateOldPassOldpass(
      m_old->text(), m_new->text(),
      [self = QPointer(this)](const QString& msg, ResultStatus status) {
        // The indicator closes before the check, so it never stays up after the screen has closed.
        ProgressHUD::dismiss();
        if (!self) return;
        if (!status) return UsercentreForm::alert(msg);
        // Going back waits until the alert is closed and checks again that the screen still
        // exists.
        UsercentreForm::alert(kChangedText, [self](int) {
          if (self) UIViewControllerFLNavBar::backAction(self);
        });
      });
}
