#pragma once

#include "usercentre/AuthCodeFlowViewController.h"

// Password recovery, root of "ForgetPassWordNav": phone and SMS code
// ("forgetpasscode.do", vtype "2"), then the new password twice
// ("updatePass.do"). Signs nobody in; ends back on the login screen.
class ForgetPassWordViewController : public AuthCodeFlowViewController {
  Q_OBJECT
 public:
  static const QString kCodeSentText;  // "验证码已发送，请注意查收短信"
  static const QString kResetText;     // "密码重置成功，请重新登录"

 protected:
  void viewDidLoad() override;
  void fecthAuthCode() override;
  void passwordConfirmed() override;
};
