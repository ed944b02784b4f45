/*
 * Sets up the shared auth-code flow for password recovery and supplies its two server steps:
 * requesting the recovery SMS code, and submitting the new password with the phone and code.
 */
#include "usercentre/ForgetPassWordViewController.h"

#include <QPointer>

#include "api/UserInfoModel.h"
#include "core/ui/FLNavBar.h"
#include "platform/ui/ProgressHUD.h"
#include "usercentre/UsercentreForm.h"

const QString ForgetPassWordViewController::kCodeSentText =
    QStringLiteral("验证码已发送，请注意查收短信");
const QString ForgetPassWordViewController::kResetText = QStringLiteral("密码重置成功，请重新登录");

void ForgetPassWordViewController::viewDidLoad() {
  setTitle(QStringLiteral("找回密码"));
  UIViewControllerFLNavBar::setLeftBarBackItemRed(this);
  Steps steps;
  steps.clauseHidden = true;
  steps.secondButtonTitle = QStringLiteral("重置密码");
  steps.vtype = QStringLiteral("2");
  buildSteps(steps);
}

void ForgetPassWordViewController::fecthAuthCode() {
  requestCode(CodeKind::ForgottenPassword, kCodeSentText, {});
}

void ForgetPassWordViewController::passwordConfirmed() {
  ProgressHUD::show();
  UserInfoModel::sharedModel().resetPasswordForForgetpassWithPhone(
      m_phone, m_password, m_authCode,
      [self = QPointer(this)](const QString& msg, ResultStatus status) {
        ProgressHUD::dismiss();
        if (!self) return;
        if (!status) return UsercentreForm::alert(msg);
        // Goes back only once the success alert is answered, and only if the screen still exists.
        UsercentreForm::alert(kResetText, [self](int) {
          if (self) UIViewControllerFLNavBar::backAction(self);
        });
      });
}
