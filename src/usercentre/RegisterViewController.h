#pragma once

#include "usercentre/AuthCodeFlowViewController.h"

class Button;

// Registration of a mainland number in three pages: phone and SMS code
// (vtype "1"), the password twice ("register.do"), then the closing page,
// which signs the new user in and opens profile completion. Until the code
// is verified it offers the Taiwan registration.
class RegisterViewController : public AuthCodeFlowViewController {
  Q_OBJECT
 public:
  static const QString kCodeSentText;      // "验证码已发送，请注意查看短信提示"
  static const QString kSignInFailedText;  // "登录失败，请返回手动登录"

  Button* taiwanBtn() const { return m_taiwanBtn; }
  // Pops this screen, or dismisses it when it is a navigation's root.
  void backAction();

 protected:
  void viewDidLoad() override;
  void fecthAuthCode() override;
  void codeVerified() override;
  void passwordConfirmed() override;
  void pageChanged(int page) override;

 private:
  void registerForTaiwan();

  Button* m_taiwanBtn = nullptr;
};
