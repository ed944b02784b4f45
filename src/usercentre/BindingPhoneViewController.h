#pragma once

#include <QPointer>

#include "usercentre/AuthCodeFlowViewController.h"

#include "usercentre/PerfectPhoneViewController.h"

// Binds a phone to the signed-in account. After a social sign-in
// (comeFromType 0) it shows the one-field form over itself; from the profile
// or a prize (comeFromType 1) it runs the two steps (code with vtype "2",
// then a new password) and signs the user out at the end. Every way out
// except a successful one-field binding signs the user out.
class BindingPhoneViewController : public AuthCodeFlowViewController {
  Q_OBJECT
 public:
  static constexpr int kAfterSocialSignIn = 0;
  static constexpr int kFromProfileOrPrize = 1;
  static const QString kBoundText;  // "绑定成功，您现在可以用绑定的手机号登录"

  int comeFromType() const { return m_comeFromType; }
  // Set before the screen loads.
  void setComeFromType(int type) { m_comeFromType = type; }
  PerfectPhoneViewController* perfectPhoneVC() const { return m_perfectPhoneVC; }

  // Signs the user out and leaves: pops, or dismisses when nothing was popped.
  void backAction();
  // Only dismisses, without signing out.
  void backActionDismiss();

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void fecthAuthCode() override;
  void passwordConfirmed() override;

 private:
  int m_comeFromType = kAfterSocialSignIn;
  QPointer<PerfectPhoneViewController> m_perfectPhoneVC;
};
