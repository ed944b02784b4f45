/*
 * Builds the shared phone-code flow and runs its server requests. buildSteps creates the paging
 * view and the step pages. It wires their actions to store the entered texts and call the subclass
 * hooks. requestCode and verifyAuthCode send the stored phone and code to the user model and
 * dismiss the HUD when it answers. They show an alert on refusal and move the flow on after
 * success.
 */
#include "usercentre/AuthCodeFlowViewController.h"

#include <QPointer>

#include "api/UserInfoModel.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/ProgressHUD.h"
#include "usercentre/FlowPagingView.h"
#include "usercentre/RegisterFlowStatusFirstView.h"
#include "usercentre/RegisterFlowStatusSecondView.h"
#include "usercentre/RegisterFlowStatusThirdView.h"
#include "usercentre/UsercentreForm.h"

void AuthCodeFlowViewController::buildSteps(const Steps& steps) {
  view()->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  m_vtype = steps.vtype;
  const QRectF bounds = view()->bounds();
  // The paging view starts at steps.top and takes the rest of the height, clamped at zero: a
  // 600-high view with top 64 gives 536.
  m_paging = new FlowPagingView(
      QRectF(0, steps.top, bounds.width(), std::max(0.0, bounds.height() - steps.top)));
  view()->addSubview(m_paging);
  const QRectF page(QPointF(0, 0), m_paging->bounds().size());

  // Each step action holds a weak pointer, so a step that outlives the controller does nothing.
  QPointer<AuthCodeFlowViewController> self(this);
  m_first = new RegisterFlowStatusFirstView(page);
  m_first->setClauseHidden(steps.clauseHidden);
  m_first->rootVC = this;
  m_first->fecthAuthCodeAction = [self](const QString& phone) {
    if (!self) return;
    self->m_phone = phone;
    self->fecthAuthCode();
  };
  m_first->verifyAuthCodeAction = [self](const QString& code, const QString& phone) {
    if (!self) return;
    self->m_authCode = code;
    self->m_phone = phone;
    self->verifyAuthCode();
  };
  m_second = new RegisterFlowStatusSecondView(page);
  if (!steps.secondButtonTitle.isEmpty()) m_second->setNextBtnTitle(steps.secondButtonTitle);
  m_second->nextAction = [self](const QString& password) {
    if (!self) return;
    self->m_password = password;
    self->passwordConfirmed();
  };
  // Page indices follow this order: 0 is the phone step, 1 the password step and 2 the closing
  // page when one is asked for.
  QList<View*> pages{m_first, m_second};
  if (steps.closingPage) {
    m_third = new RegisterFlowStatusThirdView(page);
    pages << m_third;
  }
  m_paging->setPages(pages);
  m_paging->currentPageChanged = [self](int index) {
    if (self) self->pageChanged(index);
  };
}

void AuthCodeFlowViewController::requestCode(CodeKind kind, const QString& sentText,
                                             FLAlertViewCallback onRefusal) {
  ProgressHUD::show();
  // One answer handler serves both code kinds. After success it shows the sent text, then starts
  // the first step's countdown.
  auto done = [self = QPointer(this), sentText, onRefusal](const QString& msg,
                                                           ResultStatus status) {
    ProgressHUD::dismiss();
    if (!self) return;
    if (!status) return UsercentreForm::alert(msg, onRefusal);
    UsercentreForm::alert(sentText);
    self->m_first->waitAuthCodeGeted();
  };
  if (kind == CodeKind::Registration)
    UserInfoModel::sharedModel().fetchAuthCodeWithPhone(m_phone, done);
  else
    UserInfoModel::sharedModel().fetchAuthCodeForForgetpassWithPhone(m_phone, done);
}

void AuthCodeFlowViewController::verifyAuthCode() {
  ProgressHUD::show();
  // Sends the phone and code that the first step's action stored just before this call.
  UserInfoModel::sharedModel().verifyAuthCodeWithPhone(
      m_phone, m_authCode, m_vtype,
      [self = QPointer(this)](const QString& msg, ResultStatus status) {
        ProgressHUD::dismiss();
        if (!self) return;
        if (!status) return UsercentreForm::alert(msg);
        self->codeVerified();
      });
}

void AuthCodeFlowViewController::codeVerified() {
  m_paging->scrollToPage(1);
}
