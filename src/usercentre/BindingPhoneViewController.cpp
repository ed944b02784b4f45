/*
 * Binds a phone number to the account through the shared code flow, without a closing page. Opened
 * from the profile or a prize, it gets a white back button. After a social sign-in it covers
 * itself with the phone-completion screen. Leaving and a successful bind both sign the user out
 * and go back.
 */
#include "usercentre/BindingPhoneViewController.h"

#include "api/UserInfoModel.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/FLNavBar.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "usercentre/PerfectPhoneViewController.h"
#include "usercentre/RegisterViewController.h"
#include "usercentre/UsercentreForm.h"

namespace {
namespace st {
constexpr double kLeftItemWidth = 120;
constexpr double kLeftItemHeight = 22;
constexpr double kLeftItemFont = 17;
constexpr double kBackSize = 40;
}  // namespace st
}  // namespace

const QString BindingPhoneViewController::kBoundText =
    QStringLiteral("绑定成功，您现在可以用绑定的手机号登录");

void BindingPhoneViewController::viewDidLoad() {
  setTitle(QStringLiteral("绑定手机"));
  // Only the profile or prize entry replaces the back button and follows the global bar colour.
  if (m_comeFromType == kFromProfileOrPrize) {
    auto* back = new Button(QRectF(0, 0, st::kBackSize, st::kBackSize));
    back->setImage(Image::named("back_btn_w"));
    back->addAction([this](Button*) { backAction(); });
    navigationItem()->setLeftBarButtonItem(back);
    setNavigationBarShouldUpdateWithGlobalColor(true);
  }
  // No closing page is asked for, so the flow holds only the phone step and the password step.
  Steps steps;
  steps.clauseHidden = true;
  steps.secondButtonTitle = QStringLiteral("绑    定");
  steps.vtype = QStringLiteral("2");
  buildSteps(steps);
}

void BindingPhoneViewController::viewWillAppear(bool animated) {
  AuthCodeFlowViewController::viewWillAppear(animated);
  if (m_comeFromType != kAfterSocialSignIn) return;
  if (NavigationController* nav = navigationController()) nav->setNavigationBarHidden(false);
  // viewWillAppear runs on each appearance; the stored pointer keeps the overlay from being built
  // twice.
  if (m_perfectPhoneVC) return;
  m_perfectPhoneVC = new PerfectPhoneViewController;
  m_perfectPhoneVC->setAuthCode(QString());
  addChildViewController(m_perfectPhoneVC);
  // The child's view fills the whole view and lies over the steps.
  m_perfectPhoneVC->view()->setFrame(view()->bounds());
  view()->addSubview(m_perfectPhoneVC->view());
  setTitle(QString());
  auto* leave = new Button(QRectF(0, 0, st::kLeftItemWidth, st::kLeftItemHeight));
  leave->setTitle(QStringLiteral(" 完善手机号码"));
  leave->setTitleColor(Qt::black);
  leave->setFont(Fonts::system(st::kLeftItemFont));
  leave->setImage(Image::named("login_back_o"));
  leave->addAction([this](Button*) { backAction(); });
  navigationItem()->setLeftBarButtonItem(leave);
}

void BindingPhoneViewController::backAction() {
  // The shared user is signed out before going back, on every path that calls this.
  UserInfoItem::sharedUser().logout();
  UIViewControllerFLNavBar::backAction(this);
}

void BindingPhoneViewController::backActionDismiss() {
  dismissViewController(true);
}

void BindingPhoneViewController::fecthAuthCode() {
  // Binding asks for a registration code and shows the registration's sent text; its refusal alert
  // runs nothing.
  requestCode(CodeKind::Registration, RegisterViewController::kCodeSentText, {});
}

void BindingPhoneViewController::passwordConfirmed() {
  ProgressHUD::show();
  UserInfoModel::sharedModel().bindPhoneWithPhone(
      m_phone, m_password, m_authCode, QStringLiteral("1"),
      [self = QPointer(this)](const QString& msg, ResultStatus status) {
        ProgressHUD::dismiss();
        if (!self) return;
        if (!status) return UsercentreForm::alert(msg);
        // The notification is posted and the screen left only when the success alert's button is
        // tapped.
        UsercentreForm::alert(kBoundText, [self](int) {
          NotificationCenter::defaultCenter().post(kFLNotificationBingdingPhone);
          if (self) self->backAction();
        });
      });
}
