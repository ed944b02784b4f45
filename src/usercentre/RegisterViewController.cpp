/*
 * Configures the shared code flow of AuthCodeFlowViewController for registration and adds a Taiwan
 * entry button. viewDidLoad builds the steps with vtype "1" and a closing page. The overrides
 * supply the registration-specific parts: requesting the code, hiding the Taiwan button once the
 * code is verified, registering with the stored phone, password and code, and signing in when page
 * 2 appears. Server callbacks hold a QPointer and return if the controller is gone.
 */
#include "usercentre/RegisterViewController.h"

#include <QPointer>

#include "api/UserInfoModel.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "usercentre/FlowPagingView.h"
#include "usercentre/UsercentreForm.h"
#include "usercentre/UsercentreScreens.h"

namespace {
namespace st {
constexpr double kTaiwanTop = 250;
constexpr double kTaiwanHeight = 30;
constexpr double kTaiwanFont = 14;
}  // namespace st
}  // namespace

const QString RegisterViewController::kCodeSentText =
    QStringLiteral("验证码已发送，请注意查看短信提示");
const QString RegisterViewController::kSignInFailedText =
    QStringLiteral("登录失败，请返回手动登录");

void RegisterViewController::viewDidLoad() {
  setTitle(QStringLiteral("注册"));
  UIViewControllerFLNavBar::setLeftBarBackItemRed(this);
  Steps steps;
  steps.vtype = QStringLiteral("1");
  steps.closingPage = true;
  buildSteps(steps);
  // The Taiwan button spans the view's width at y = 250 and is added after buildSteps has run.
  m_taiwanBtn = new Button(QRectF(0, st::kTaiwanTop, view()->bounds().width(), st::kTaiwanHeight));
  m_taiwanBtn->setFont(Fonts::system(st::kTaiwanFont));
  m_taiwanBtn->setTitle(QStringLiteral("台湾地区手机号注册"));
  m_taiwanBtn->setTitleColor(UIColorHexBinary::defineRedColor());
  m_taiwanBtn->addAction([this](Button*) { registerForTaiwan(); });
  view()->addSubview(m_taiwanBtn);
}

void RegisterViewController::backAction() {
  UIViewControllerFLNavBar::backAction(this);
}

void RegisterViewController::registerForTaiwan() {
  // If the push fails, the same storyboard and identifier are passed to reportMissing.
  if (!UsercentreScreens::push(this, "Login", "RegisterForTaiWanViewController"))
    UsercentreScreens::reportMissing("Login", "RegisterForTaiWanViewController");
}

void RegisterViewController::fecthAuthCode() {
  // A refused request (a number already registered, say) leaves registration.
  requestCode(CodeKind::Registration, kCodeSentText, [self = QPointer(this)](int) {
    if (self) self->backAction();
  });
}

void RegisterViewController::codeVerified() {
  // The button is hidden before the base flow moves on, so it does not show on the password or
  // closing pages.
  m_taiwanBtn->setHidden(true);
  AuthCodeFlowViewController::codeVerified();
}

void RegisterViewController::passwordConfirmed() {
  // The HUD covers only the register request; the HUD is dismissed in the callback before the
  // pointer check.
  ProgressHUD::show();
  UserInfoModel::sharedModel().registerWithPhone(
      m_phone, m_password, m_authCode,
      [self = QPointer(this)](const QString& msg, ResultStatus status) {
        ProgressHUD::dismiss();
        if (!self) return;
        if (!status) return UsercentreForm::alert(msg);
        // Page 2 is the closing page. Scrolling there leads to pageChanged, which signs in.
        self->pagingView()->scrollToPage(2);
      });
}

void RegisterViewController::pageChanged(int page) {
  // Only the closing page triggers a sign-in; other page changes are ignored.
  if (page != 2) return;
  // The closing page signs the new account in, without a HUD.
  UserInfoModel::sharedModel().loginWithPhone(
      m_phone, m_password, [self = QPointer(this)](const QString&, ResultStatus status) {
        if (!self) return;
        if (status) return UsercentreScreens::openPerfectUserInfo(self);
        // A failed sign-in shows kSignInFailedText, and closing that alert leaves through
        // backAction.
        UsercentreForm::alert(kSignInFailedText, [self](int) {
          if (self) self->backAction();
        });
      });
}
