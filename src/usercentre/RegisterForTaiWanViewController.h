#pragma once

#include "core/ui/BaseViewController.h"

class FlowPagingView;
class RegisterForTaiwanView;
class RegisterFlowStatusThirdView;

// The Taiwan registration: one form ("registerForTaiwan.do"), then the closing
// page, which signs the new user in and opens profile completion. Back pops
// to registration before the account exists and closes the whole login
// navigation after.
class RegisterForTaiWanViewController : public BaseViewController {
  Q_OBJECT
 public:
  RegisterForTaiwanView* taiwanView() const { return m_taiwanView; }
  FlowPagingView* pagingView() const { return m_paging; }
  bool registerSuccess() const { return m_registerSuccess; }
  void backAction();

 protected:
  void viewDidLoad() override;

 private:
  void registerForTaiWan();
  void signIn();

  FlowPagingView* m_paging = nullptr;
  RegisterForTaiwanView* m_taiwanView = nullptr;
  RegisterFlowStatusThirdView* m_thirdView = nullptr;
  QString m_phone;
  QString m_password;
  bool m_registerSuccess = false;
};
