#pragma once

#include "api/AccountRecords.h"
#include "core/ui/BaseViewController.h"
#include "platform/SocialKit.h"

class Button;
class ImageView;
class TextField;

// The login screen, root of "LoginNav": phone and password, or a QQ or Sina
// Weibo account through the social kit. It leads to registration, password
// recovery and, after a social sign-in without a phone, phone binding. After a
// successful sign-in it closes once the HUD's "登录成功" has gone.
class LoginViewController : public BaseViewController {
  Q_OBJECT
 public:
  static const QString kSuccessText;       // "登录成功"
  static const QString kSocialFailedText;  // "登录失败"
  // The social sign-in's bindtype: "1" QQ, "2" Sina Weibo.
  static QString bindtype(SocialPlatform platform);

  ~LoginViewController() override;

  TextField* usernameTextField() const { return m_username; }
  TextField* passwordTextField() const { return m_password; }
  Button* loginBtn() const { return m_loginBtn; }
  Button* forgetBtn() const { return m_forgetBtn; }
  Button* registerBtn() const { return m_registerBtn; }
  Button* loginForQQBtn() const { return m_qqBtn; }
  Button* loginForSinaBtn() const { return m_sinaBtn; }

  void backAction();
  void loginAction();
  void forgetPassWordAction();
  void registerAction();
  void loginByQQ() { loginBySocial(SocialPlatform::QQ); }
  void loginBySina() { loginBySocial(SocialPlatform::Sina); }
  void bindingPhone();

 protected:
  void viewDidLoad() override;

 private:
  void loginBySocial(SocialPlatform platform);
  void socialSignedIn(SocialPlatform platform, bool firstOauth, const SocialSignIn& signIn);
  // Shows "登录成功" and runs `next` once the HUD has gone.
  void finishWithSuccess(void (LoginViewController::*next)());
  void hiddenKey();
  void updateLoginBtn();

  ImageView* m_usernameBackground = nullptr;
  ImageView* m_passwordBackground = nullptr;
  TextField* m_username = nullptr;
  TextField* m_password = nullptr;
  Button* m_loginBtn = nullptr;
  Button* m_forgetBtn = nullptr;
  Button* m_registerBtn = nullptr;
  Button* m_qqBtn = nullptr;
  Button* m_sinaBtn = nullptr;
};
