/*
 * Declares the guest header. The owner sets loginAction and registerAction, and the two buttons
 * call them through loginAc and registerAc.
 */
#pragma once

#include <functional>

#include "platform/ui/View.h"

class Button;

// The guest header: login and register buttons.
class UserNotLoginHeadView : public View {
  Q_OBJECT
 public:
  static constexpr double kHeight = 150;
  UserNotLoginHeadView();

  std::function<void()> loginAction;
  std::function<void()> registerAction;

  void loginAc();
  void registerAc();

  Button* loginButton() const { return m_login; }
  Button* registerButton() const { return m_register; }

 private:
  Button* m_login;
  Button* m_register;
};
