#pragma once

#include "core/ui/BaseViewController.h"

class Button;
class TextField;

// The signed-in user's password change: the old password and the new one
// twice ("updateOldPass.do"). The server judges the old one. The user stays
// signed in; the kept password follows the change (UserInfoModel).
class EditPasswordViewController : public BaseViewController {
  Q_OBJECT
 public:
  static const QString kMismatchText;  // "两次输入的新密码不一样"
  static const QString kChangedText;   // "密码修改成功"

  TextField* passWordTextField0() const { return m_old; }
  TextField* passWordTextField() const { return m_new; }
  TextField* passWordTextField2() const { return m_new2; }
  Button* editBtn() const { return m_editBtn; }
  void editPasswordAction();

 protected:
  void viewDidLoad() override;

 private:
  void hiddenKey();

  TextField* m_old = nullptr;
  TextField* m_new = nullptr;
  TextField* m_new2 = nullptr;
  Button* m_editBtn = nullptr;
};
