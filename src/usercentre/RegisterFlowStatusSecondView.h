#pragma once

#include <functional>

#include "platform/ui/View.h"

class Button;
class TextField;

// Step two of registration, phone binding and password reset: the password
// typed twice. Equal texts go to the host through nextAction; any password is
// taken, the server judges it.
class RegisterFlowStatusSecondView : public View {
  Q_OBJECT
 public:
  static const QString kMismatchText;  // "两次输入的密码不一样"

  explicit RegisterFlowStatusSecondView(const QRectF& frame);

  void setNextBtnTitle(const QString& title);
  void hiddenKey();

  std::function<void(const QString& password)> nextAction;

  TextField* passWordTextField() const { return m_password; }
  TextField* passWordTextField2() const { return m_password2; }
  Button* registerBtn() const { return m_registerBtn; }

 private:
  void registerAction();

  TextField* m_password;
  TextField* m_password2;
  Button* m_registerBtn;
};
