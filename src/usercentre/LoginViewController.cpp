/*
 * Builds the login screen and runs its sign-in paths. Phone and social login both end in
 * finishWithSuccess, which shows the success HUD and, through a one-shot observer of its
 * disappearance, then runs backAction or bindingPhone. Social login passes through the social kit,
 * then the server's third-party sign-in, then socialSignedIn, which decides whether a phone must
 * be bound. backAction and bindingPhone clear this screen's notification observers before leaving.
 */
#include "usercentre/LoginViewController.h"

#include <QPointer>

#include "api/UserInfoModel.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextField.h"
#include "usercentre/BindingPhoneViewController.h"
#include "usercentre/UserCentreLog.h"
#include "usercentre/UsercentreForm.h"
#include "usercentre/UsercentreScreens.h"

namespace {
namespace st {
constexpr double kSide = 20;
constexpr double kBackSize = 40;
constexpr double kPhoneTop = 30;
constexpr double kPasswordTop = 86;
constexpr double kFieldHeight = 44;
constexpr double kLoginTop = 150;
constexpr double kLinkTop = 204;
constexpr double kLinkWidth = 100;
constexpr double kLinkHeight = 30;
constexpr double kLinkFont = 14;
constexpr double kSocialTitleTop = 300;
constexpr double kSocialTitleHeight = 20;
constexpr double kSocialTop = 336;
constexpr double kSocialSize = 44;
constexpr double kSocialGap = 60;
}  // namespace st
}  // namespace

const QString LoginViewController::kSuccessText = QStringLiteral("登录成功");
const QString LoginViewController::kSocialFailedText = QStringLiteral("登录失败");

QString LoginViewController::bindtype(SocialPlatform platform) {
  // Any platform other than QQ maps to "2".
  return platform == SocialPlatform::QQ ? QStringLiteral("1") : QStringLiteral("2");
}

LoginViewController::~LoginViewController() {
  // Drops a pending HUD observer, whose callback uses this screen.
  NotificationCenter::defaultCenter().removeObserver(this);
}

void LoginViewController::viewDidLoad() {
  setTitle(QStringLiteral("登录"));
  auto* back = new Button(QRectF(0, 0, st::kBackSize, st::kBackSize));
  back->setImage(Image::named("back_btn_r"));
  back->addAction([this](Button*) { backAction(); });
  navigationItem()->setLeftBarButtonItem(back);
  view()->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());

  const double width = view()->bounds().width() - 2 * st::kSide;
  auto phone =
      UsercentreForm::addField(view(), QRectF(st::kSide, st::kPhoneTop, width, st::kFieldHeight),
                               "login_input_field_o", QStringLiteral("请输入手机号码"));
  auto password = UsercentreForm::addField(
      view(), QRectF(st::kSide, st::kPasswordTop, width, st::kFieldHeight), "login_input_field_o",
      QStringLiteral("请输入密码"), KeyboardType::Default, true);
  m_usernameBackground = phone.background;
  m_username = phone.text;
  m_passwordBackground = password.background;
  m_password = password.text;
  m_username->setText(UserDefaults::standard().string(kUserDefaultsLastUserAccountId));
  // Each edit in either field re-checks whether the login button is enabled.
  m_username->textChanged = [this](TextField*) { updateLoginBtn(); };
  m_password->textChanged = [this](TextField*) { updateLoginBtn(); };

  m_loginBtn = UsercentreForm::addSubmitButton(
      view(), QRectF(st::kSide, st::kLoginTop, width, st::kFieldHeight),
      QStringLiteral("登    录"));
  m_loginBtn->addAction([this](Button*) { loginAction(); });

  m_forgetBtn = new Button(QRectF(st::kSide, st::kLinkTop, st::kLinkWidth, st::kLinkHeight));
  m_forgetBtn->setFont(Fonts::system(st::kLinkFont));
  m_forgetBtn->setTitle(QStringLiteral("忘记密码？"));
  m_forgetBtn->setTitleColor(UIColorHexBinary::secondaryTextGrayColor());
  m_forgetBtn->addAction([this](Button*) { forgetPassWordAction(); });
  view()->addSubview(m_forgetBtn);
  m_registerBtn = new Button(
      QRectF(st::kSide + width - st::kLinkWidth, st::kLinkTop, st::kLinkWidth, st::kLinkHeight));
  m_registerBtn->setFont(Fonts::system(st::kLinkFont));
  m_registerBtn->setTitle(QStringLiteral("快速注册"));
  m_registerBtn->setTitleColor(UIColorHexBinary::defineRedColor());
  m_registerBtn->addAction([this](Button*) { registerAction(); });
  view()->addSubview(m_registerBtn);

  auto* socialTitle =
      new Label(QRectF(0, st::kSocialTitleTop, view()->bounds().width(), st::kSocialTitleHeight));
  socialTitle->setTextAlignment(Qt::AlignHCenter);
  socialTitle->setFont(Fonts::system(st::kLinkFont));
  socialTitle->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  socialTitle->setText(QStringLiteral("使用第三方帐号登录"));
  view()->addSubview(socialTitle);
  const double centre = view()->bounds().width() / 2;
  // The two social buttons sit kSocialGap apart around the centre: with centre 187.5, QQ spans
  // 113.5 to 157.5 and Sina spans 217.5 to 261.5.
  m_qqBtn = new Button(QRectF(centre - st::kSocialGap / 2 - st::kSocialSize, st::kSocialTop,
                              st::kSocialSize, st::kSocialSize));
  m_qqBtn->setImage(Image::named("log_qq"));
  m_qqBtn->addAction([this](Button*) { loginByQQ(); });
  view()->addSubview(m_qqBtn);
  m_sinaBtn = new Button(
      QRectF(centre + st::kSocialGap / 2, st::kSocialTop, st::kSocialSize, st::kSocialSize));
  m_sinaBtn->setImage(Image::named("log_sina"));
  m_sinaBtn->addAction([this](Button*) { loginBySina(); });
  view()->addSubview(m_sinaBtn);
  // Only an installed QQ app can authorise; Sina Weibo always offers itself.
  m_qqBtn->setHidden(!SocialKit::shared().isQQInstalled());
}

void LoginViewController::hiddenKey() {
  UsercentreForm::hideKeyboard({m_username, m_password});
}

void LoginViewController::updateLoginBtn() {
  // Login is possible only while both fields are filled, as judged by allFilled.
  m_loginBtn->setEnabled(UsercentreForm::allFilled({m_username, m_password}));
}

void LoginViewController::backAction() {
  hiddenKey();
  NotificationCenter::defaultCenter().removeObserver(this);
  ViewController* nav = navigationController();
  (nav ? nav : static_cast<ViewController*>(this))->dismissViewController(true);
}

void LoginViewController::finishWithSuccess(void (LoginViewController::*next)()) {
  // Clears any earlier observer so that only one next step waits for the HUD.
  NotificationCenter::defaultCenter().removeObserver(this);
  NotificationCenter::defaultCenter().addObserver(
      this, ProgressHUD::kDidDisappearNotification, [this, next](const Notification&) {
        // Removes itself before running `next`, so a later HUD disappearance cannot run the step
        // again.
        NotificationCenter::defaultCenter().removeObserver(this);
        (this->*next)();
      });
  ProgressHUD::showSuccessWithStatus(kSuccessText);
}

void LoginViewController::loginAction() {
  hiddenKey();
  ProgressHUD::show();
  UserInfoModel::sharedModel().loginWithPhone(
      m_username->text(), m_password->text(),
      [self = QPointer(this)](const QString& msg, ResultStatus status) {
        // On failure, or once the screen is gone, the HUD is dismissed; the server message is
        // shown only while the screen exists.
        if (!self || !status) {
          ProgressHUD::dismiss();
          if (self) UsercentreForm::alert(msg);
          return;
        }
        // The user detail fetch starts before the success HUD; the screen does not wait for it.
        UserInfoModel::sharedModel().queryUserDetail({});
        self->finishWithSuccess(&LoginViewController::backAction);
      });
}

void LoginViewController::loginBySocial(SocialPlatform platform) {
  hiddenKey();
  SocialKit::shared().login(
      platform, this, [self = QPointer(this), platform](const SocialResponse& response) {
        // Anything but success (a cancel, a platform not available) leaves the screen as it is.
        if (!self || response.responseCode != SocialKit::kSuccessCode) return;
        // The account is read from the kit only after a successful response; without an access
        // token the sign-in is reported as failed.
        const std::optional<SocialAccount> account = SocialKit::shared().account(platform);
        if (!account || !account->hasAccessToken) return UsercentreForm::alert(kSocialFailedText);
        ProgressHUD::show();
        // Copied out because the optional account is local and the server call finishes later.
        const bool firstOauth = account->isFirstOauth;
        UserInfoModel::sharedModel().loginForOtherWithAccount(
            account->accessToken, bindtype(platform), account->userName, account->iconURL,
            [self, platform, firstOauth](const SocialSignIn& signIn, const QString& msg,
                                         ResultStatus status) {
              if (!self || !status) {
                ProgressHUD::dismiss();
                if (self) UsercentreForm::alert(msg);
                return;
              }
              self->socialSignedIn(platform, firstOauth, signIn);
            });
      });
}

void LoginViewController::socialSignedIn(SocialPlatform platform, bool firstOauth,
                                         const SocialSignIn& signIn) {
  UserInfoModel::sharedModel().queryUserDetail({});
  bool needsPhone = false;
  // For QQ, a phone is needed only on the first authorisation. For Sina Weibo, the server's
  // phoneBound decides, and it is also saved to defaults as "1" or "0".
  if (platform == SocialPlatform::QQ) {
    needsPhone = firstOauth;
  } else {
    const bool isbind = signIn.phoneBound;
    UserDefaults& defaults = UserDefaults::standard();
    defaults.set(kUserDefaultsBindPhone, QString::number(isbind ? 1 : 0));
    defaults.synchronize();
    needsPhone = !isbind;
  }
  finishWithSuccess(needsPhone ? &LoginViewController::bindingPhone
                               : &LoginViewController::backAction);
}

void LoginViewController::bindingPhone() {
  NotificationCenter::defaultCenter().removeObserver(this);
  // If the storyboard gives another type, the cast yields null. Deleting null does nothing, and
  // the screen is reported missing; the same happens with no navigation controller.
  auto* binding = dynamic_cast<BindingPhoneViewController*>(
      Storyboard::instantiate("Login", "BindingPhoneViewController"));
  if (!binding || !navigationController()) {
    delete binding;
    return UsercentreScreens::reportMissing("Login", "BindingPhoneViewController");
  }
  // Tells the binding screen it follows a social sign-in.
  binding->setComeFromType(BindingPhoneViewController::kAfterSocialSignIn);
  navigationController()->pushViewController(binding, true);
}

void LoginViewController::forgetPassWordAction() {
  hiddenKey();
  // Recovery is presented modally over this screen rather than pushed.
  if (ViewController* recovery = Storyboard::instantiate("Login", "ForgetPassWordNav"))
    presentViewController(recovery, true);
  else
    UsercentreScreens::reportMissing("Login", "ForgetPassWordNav");
}

void LoginViewController::registerAction() {
  hiddenKey();
  // A failed push is reported as a missing screen.
  if (!UsercentreScreens::push(this, "Login", "RegisterViewController"))
    UsercentreScreens::reportMissing("Login", "RegisterViewController");
}
