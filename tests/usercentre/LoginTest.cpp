#include "UsercentreTestSupport.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "platform/UserDefaults.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "usercentre/BindingPhoneViewController.h"
#include "usercentre/ForgetPassWordViewController.h"
#include "usercentre/LoginViewController.h"
#include "usercentre/RegisterViewController.h"

namespace {

class LoginTest : public UsercentreTest {
 protected:
  LoginViewController* openLogin() {
    auto* login = dynamic_cast<LoginViewController*>(present("LoginNav"));
    EXPECT_NE(login, nullptr);
    return login;
  }
  // Runs a social sign-in through the kit double until the HUD's mark shows.
  void socialSignIn(LoginViewController* login, SocialPlatform platform) {
    platform == SocialPlatform::QQ ? login->loginByQQ() : login->loginBySina();
    ASSERT_TRUE(waitFor([] { return ProgressHUD::mark() == ProgressHUD::Mark::Success; }));
  }
  // What the screen did once the HUD's mark has gone.
  ViewController* afterMark() {
    advance(ProgressHUD::displayDuration(LoginViewController::kSuccessText) + 0.5);
    return presentedNav() ? presentedNav()->topViewController() : nullptr;
  }
  static SocialAccount account(bool firstOauth = false) {
    SocialAccount a;
    a.hasAccessToken = true;
    a.accessToken = "token-abc";
    a.userName = "微博用户";
    a.isFirstOauth = firstOauth;
    return a;
  }
};

}  // namespace

// The phone comes from the last account; the button is on exactly when both
// fields hold text, whatever the text.
TEST_F(LoginTest, ButtonFollowsBothFields) {
  UserDefaults::standard().set(kUserDefaultsLastUserAccountId, "13800138000");
  LoginViewController* login = openLogin();
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->usernameTextField()->text(), "13800138000");
  EXPECT_FALSE(login->loginBtn()->isEnabled());
  const struct {
    const char* phone;
    const char* password;
    bool enabled;
  } cases[] = {
      {"13800138000", "x", true},
      {"13800138000", "", false},
      {"", "secret", false},
      {"abc", "1", true},
      {"", "", false},
  };
  for (const auto& c : cases) {
    login->usernameTextField()->setText(c.phone);
    login->passwordTextField()->setText(c.password);
    EXPECT_EQ(login->loginBtn()->isEnabled(), c.enabled) << c.phone << " / " << c.password;
  }
  EXPECT_TRUE(login->passwordTextField()->isSecureTextEntry());
}

// A refused sign-in keeps the screen and its fields; the sample account signs
// in, shows "登录成功" and closes only once that mark has gone.
TEST_F(LoginTest, PhoneSignInAgainstTheSandbox) {
  LoginViewController* login = openLogin();
  ASSERT_NE(login, nullptr);
  login->usernameTextField()->setText("13800138000");
  login->passwordTextField()->setText("wrong-one");
  tap(login->loginBtn());
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertMessage(), "手机号或密码错误");
  EXPECT_EQ(FLAlertView::alertsOnScreen().last()->titleLabel()->text(), "提示");
  EXPECT_FALSE(ProgressHUD::isVisible());
  EXPECT_EQ(login->passwordTextField()->text(), "wrong-one");
  confirmAlert();

  login->passwordTextField()->setText("sandbox123");
  tap(login->loginBtn());
  ASSERT_TRUE(waitFor([] { return ProgressHUD::mark() == ProgressHUD::Mark::Success; }));
  EXPECT_EQ(ProgressHUD::status(), LoginViewController::kSuccessText);
  EXPECT_TRUE(UserInfoItem::sharedUser().isLogin());
  advance(ProgressHUD::displayDuration(LoginViewController::kSuccessText) - 0.3);
  EXPECT_NE(presented(), nullptr);  // still up while the mark shows
  advance(1);
  EXPECT_EQ(presented(), nullptr);
  EXPECT_TRUE(waitFor([this] { return !lastRequest("queryUserDetail.do").path.isEmpty(); }));
}

// On a desktop QQ is not installed and Sina's platform is not reachable: the
// QQ button hides and a Sina tap does nothing at all.
TEST_F(LoginTest, DesktopKitOffersNothing) {
  SocialKit::setShared(std::make_shared<DesktopSocialKit>());
  QStringList notices;
  DesktopSocialKit::setNoticeHandler([&](const QString& text) { notices << text; });
  LoginViewController* login = openLogin();
  ASSERT_NE(login, nullptr);
  EXPECT_TRUE(login->loginForQQBtn()->isHidden());
  EXPECT_FALSE(login->loginForSinaBtn()->isHidden());
  tap(login->loginForSinaBtn());
  advance(1);
  EXPECT_EQ(notices, QStringList{DesktopSocialKit::kNotAvailableText});
  EXPECT_TRUE(alertMessage().isNull());
  EXPECT_FALSE(ProgressHUD::isVisible());
  EXPECT_TRUE(lastRequest("loginForOther.do").path.isEmpty());
  EXPECT_EQ(presentedNav()->topViewController(), login);
  DesktopSocialKit::setNoticeHandler({});
}

// Sina's "isbind" decides the flag ("%d") and the next step; the sandbox's
// new social account has none bound.
TEST_F(LoginTest, SinaIsbindStoresTheFlagAndChoosesTheStep) {
  const struct {
    const char* name;
    std::optional<QVariant> isbind;  // nullopt: the sandbox's own reply ("0")
    bool scriptWithout;              // scripted reply without "isbind"
    const char* flag;
  } cases[] = {
      {"sandbox, none bound", std::nullopt, false, "0"},
      {"true", QVariant("1"), false, "1"},
      {"false", QVariant(false), false, "0"},
      {"missing", std::nullopt, true, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->clearScripts();
    if (c.isbind || c.scriptWithout) {
      QVariantMap object{{"accountId", "20001"}, {"sign", "sina-sign"}, {"nickname", "微博用户"}};
      if (c.isbind) object.insert("isbind", *c.isbind);
      script(
          "loginForOther.do",
          {{"status", "0"}, {"msg", "ok"}, {"data", encryptedObject(object, "loginForOther.do")}});
    }
    kit->stored = account();
    LoginViewController* login = openLogin();
    ASSERT_NE(login, nullptr);
    socialSignIn(login, SocialPlatform::Sina);
    EXPECT_EQ(UserDefaults::standard().string(kUserDefaultsBindPhone), c.flag);
    EXPECT_EQ(lastRequest("loginForOther.do").params.value("bindtype"), "2");
    ViewController* top = afterMark();
    if (QString(c.flag) == "1") {
      EXPECT_EQ(presented(), nullptr);
    } else {
      auto* binding = dynamic_cast<BindingPhoneViewController*>(top);
      ASSERT_NE(binding, nullptr);
      EXPECT_EQ(binding->comeFromType(), BindingPhoneViewController::kAfterSocialSignIn);
      root->dismissViewController(false);
      advance(1);
    }
    UserInfoItem::sharedUser().logout();
  }
}

// QQ: the kit's first authorisation leads to binding whatever the server
// says; it writes no flag. A missing token fails locally; a non-200 answer
// does nothing.
TEST_F(LoginTest, QQBranchesAndKitFailures) {
  kit->qqInstalled = true;
  for (bool first : {true, false}) {
    SCOPED_TRACE(first);
    UserDefaults::standard().set(kUserDefaultsBindPhone, "x");
    kit->stored = account(first);
    LoginViewController* login = openLogin();
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(login->loginForQQBtn()->isHidden());
    socialSignIn(login, SocialPlatform::QQ);
    EXPECT_EQ(lastRequest("loginForOther.do").params.value("bindtype"), "1");
    EXPECT_EQ(UserDefaults::standard().string(kUserDefaultsBindPhone), "x");  // QQ writes none
    ViewController* top = afterMark();
    EXPECT_EQ(dynamic_cast<BindingPhoneViewController*>(top) != nullptr, first);
    EXPECT_EQ(presented() == nullptr, !first);
    if (presented()) root->dismissViewController(false);
    advance(1);
    UserInfoItem::sharedUser().logout();
  }

  server->clearReceived();
  LoginViewController* login = openLogin();
  kit->stored = SocialAccount{};  // no token at all
  login->loginByQQ();
  advance(0.1);
  EXPECT_EQ(alertMessage(), LoginViewController::kSocialFailedText);
  confirmAlert();
  kit->responseCode = 0;  // cancelled
  kit->stored = account();
  login->loginBySina();
  advance(0.5);
  EXPECT_TRUE(alertMessage().isNull());
  EXPECT_TRUE(lastRequest("loginForOther.do").path.isEmpty());
  EXPECT_FALSE(UserInfoItem::sharedUser().isLogin());
}

// Forgotten password presents recovery; register pushes registration.
TEST_F(LoginTest, LeadsToRecoveryAndRegistration) {
  LoginViewController* login = openLogin();
  ASSERT_NE(login, nullptr);
  tap(login->forgetBtn());
  advance(1);
  ViewController* shown = login->presentedViewController();
  if (!shown) shown = presentedNav()->presentedViewController();
  auto* recovery = dynamic_cast<NavigationController*>(shown);
  ASSERT_NE(recovery, nullptr);
  EXPECT_NE(dynamic_cast<ForgetPassWordViewController*>(recovery->topViewController()), nullptr);
  recovery->dismissViewController(false);
  advance(1);
  ASSERT_EQ(presentedNav()->topViewController(), login);
  tap(login->registerBtn());
  advance(1);
  EXPECT_NE(dynamic_cast<RegisterViewController*>(presentedNav()->topViewController()), nullptr);
}

TEST_F(LoginTest, Renders) {
  UserDefaults::standard().set(kUserDefaultsLastUserAccountId, "13800138000");
  kit->qqInstalled = true;
  ASSERT_NE(openLogin(), nullptr);
  render("login");
}
