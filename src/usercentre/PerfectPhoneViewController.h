#pragma once

#include "core/ui/BaseViewController.h"

class Button;
class ImageView;
class TextField;

// The one-field phone binding shown over the binding screen after a social
// sign-in: binds the typed number at once, without an SMS code, with the
// server's default password, and leaves the user signed in. The phone-bound
// flag reads "0" from the moment it loads until the binding succeeds.
class PerfectPhoneViewController : public BaseViewController {
  Q_OBJECT
 public:
  static const QString kBoundText;  // "绑定成功，您现在可以用绑定的手机号登录，默认密码为："

  QString authCode() const { return m_authCode; }
  void setAuthCode(const QString& code) { m_authCode = code; }

  TextField* phoneField() const { return m_phoneField; }
  Button* submitBtn() const { return m_submitBtn; }
  void submitAction();

 protected:
  void viewDidLoad() override;

 private:
  ImageView* m_fieldBackgroundImgView = nullptr;
  TextField* m_phoneField = nullptr;
  Button* m_submitBtn = nullptr;
  QString m_authCode;
};
