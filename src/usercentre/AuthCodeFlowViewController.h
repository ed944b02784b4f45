#pragma once

#include <QString>

#include "core/ui/BaseViewController.h"
#include "core/ui/FLAlertView.h"

class FlowPagingView;
class RegisterFlowStatusFirstView;
class RegisterFlowStatusSecondView;
class RegisterFlowStatusThirdView;

// What registration, two-step phone binding and password recovery share: a
// paging view the user cannot swipe holding step one (phone and SMS code),
// step two (the password twice) and, for registration, the closing page. The
// steps hand their texts up; the host asks the server and moves on.
class AuthCodeFlowViewController : public BaseViewController {
  Q_OBJECT
 public:
  FlowPagingView* pagingView() const { return m_paging; }
  RegisterFlowStatusFirstView* firstView() const { return m_first; }
  RegisterFlowStatusSecondView* secondView() const { return m_second; }
  RegisterFlowStatusThirdView* thirdView() const { return m_third; }
  QString phone() const { return m_phone; }
  QString authCode() const { return m_authCode; }

 protected:
  struct Steps {
    bool clauseHidden = false;
    QString secondButtonTitle;  // empty: the step's own
    QString vtype;              // of the code check
    bool closingPage = false;
    double top = 0;  // where the paging view starts in the screen's view
  };
  void buildSteps(const Steps& steps);

  // A code request for phone(): the registration's (regCode.do) or the
  // forgotten password's (forgetpasscode.do). Success shows `sentText` and
  // starts the countdown; a refusal shows the message, whose button runs
  // `onRefusal` (may be empty).
  enum class CodeKind { Registration, ForgottenPassword };
  void requestCode(CodeKind kind, const QString& sentText, FLAlertViewCallback onRefusal);
  // The code check with the steps' vtype; success calls codeVerified().
  void verifyAuthCode();
  virtual void fecthAuthCode() = 0;
  virtual void codeVerified();
  virtual void passwordConfirmed() = 0;
  virtual void pageChanged(int /*page*/) {}

  QString m_phone;
  QString m_authCode;
  QString m_password;

 private:
  FlowPagingView* m_paging = nullptr;
  RegisterFlowStatusFirstView* m_first = nullptr;
  RegisterFlowStatusSecondView* m_second = nullptr;
  RegisterFlowStatusThirdView* m_third = nullptr;
  QString m_vtype;
};
