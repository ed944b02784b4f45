/*
 * Runs the Taiwan registration as two pages in a FlowPagingView: the form, then the closing page.
 * The form's nextAction stores the phone and password and calls registerForTaiWan. When the server
 * succeeds, m_registerSuccess is set and the view scrolls to page 1. That scroll's page-change
 * callback calls signIn with the same stored credentials. Each asynchronous callback holds a
 * QPointer and returns if the controller is gone.
 */
#include "usercentre/RegisterForTaiWanViewController.h"

#include <QPointer>

#include "api/UserInfoModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHUD.h"
#include "usercentre/FlowPagingView.h"
#include "usercentre/RegisterFlowStatusThirdView.h"
#include "usercentre/RegisterForTaiwanView.h"
#include "usercentre/RegisterViewController.h"
#include "usercentre/UsercentreForm.h"
#include "usercentre/UsercentreScreens.h"

namespace {
namespace st {
constexpr double kBackSize = 40;
}  // namespace st
}  // namespace

void RegisterForTaiWanViewController::viewDidLoad() {
  setTitle(QStringLiteral("台湾地区注册"));
  auto* back = new Button(QRectF(0, 0, st::kBackSize, st::kBackSize));
  back->setImage(Image::named("back_btn_r"));
  back->addAction([this](Button*) { backAction(); });
  navigationItem()->setLeftBarButtonItem(back);

  m_paging = new FlowPagingView(view()->bounds());
  view()->addSubview(m_paging);
  // Each page gets the paging view's size at the origin, so both pages fill one screen of it.
  const QRectF page(QPointF(0, 0), m_paging->bounds().size());
  m_taiwanView = new RegisterForTaiwanView(page);
  m_taiwanView->rootVC = this;
  m_taiwanView->nextAction = [self = QPointer(this)](const QString& phone,
                                                     const QString& password) {
    if (!self) return;
    self->m_phone = phone;
    self->m_password = password;
    self->registerForTaiWan();
  };
  m_thirdView = new RegisterFlowStatusThirdView(page);
  m_paging->setPages({m_taiwanView, m_thirdView});
  m_paging->currentPageChanged = [self = QPointer(this)](int index) {
    // Only reaching page 1 signs in, and only register success scrolls there.
    if (self && index == 1) self->signIn();
  };
}

void RegisterForTaiWanViewController::registerForTaiWan() {
  ProgressHUD::show();
  UserInfoModel::sharedModel().registerForTaiwanWithPhone(
      m_phone, m_password, [self = QPointer(this)](const QString& msg, ResultStatus status) {
        // The HUD is dismissed before the pointer check, so it goes away even when the controller
        // has closed.
        ProgressHUD::dismiss();
        if (!self) return;
        if (!status) return UsercentreForm::alert(msg);
        self->m_registerSuccess = true;
        self->m_paging->scrollToPage(1);
      });
}

void RegisterForTaiWanViewController::signIn() {
  UserInfoModel::sharedModel().loginWithPhone(
      m_phone, m_password, [self = QPointer(this)](const QString&, ResultStatus status) {
        if (!self) return;
        if (status) return UsercentreScreens::openPerfectUserInfo(self);
        // After a failed sign-in the alert's button calls backAction. Because m_registerSuccess is
        // already true, that closes the whole login navigation.
        UsercentreForm::alert(RegisterViewController::kSignInFailedText, [self](int) {
          if (self) self->backAction();
        });
      });
}

void RegisterForTaiWanViewController::backAction() {
  if (m_registerSuccess) {
    // The account exists: close the whole login navigation.
    ViewController* nav = navigationController();
    (nav ? nav : static_cast<ViewController*>(this))->dismissViewController(true);
    return;
  }
  if (NavigationController* nav = navigationController()) nav->popViewController(true);
}
