/*
 * Tests the user centre's account forms (Taiwan registration, phone binding after a social sign-in
 * or from a prize, password recovery and password change) against the sandbox server. Each test
 * presents or pushes a storyboard controller, types into its text fields and taps its buttons,
 * then checks the alerts, the last request the sandbox received, the sandbox's user records and
 * the user defaults. The fixture counts the binding notification through an observer kept under a
 * member object, and gives a social sign-in that blocks until its callback runs. Every alert is
 * confirmed before the test goes on, and advance lets the app's timers run so pops and dismissals
 * finish before they are checked.
 */
#include "UsercentreTestSupport.h"
#include "api/UserInfoModel.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/net/ServerSettings.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextField.h"
#include "server/SandboxUsers.h"
#include "usercentre/BindingPhoneViewController.h"
#include "usercentre/EditPasswordViewController.h"
#include "usercentre/FlowPagingView.h"
#include "usercentre/ForgetPassWordViewController.h"
#include "usercentre/LoginViewController.h"
#include "usercentre/PerfectPhoneViewController.h"
#include "usercentre/PerfectUserInfoViewController.h"
#include "usercentre/RegisterFlowStatusFirstView.h"
#include "usercentre/RegisterFlowStatusSecondView.h"
#include "usercentre/RegisterForTaiWanViewController.h"
#include "usercentre/RegisterForTaiwanView.h"

namespace {

class AccountFormsTest : public UsercentreTest {
 protected:
  // Counts kFLNotificationBingdingPhone.
  int bindings = 0;
  // The binding observer is registered under this object; as a member it lives exactly as long as
  // the fixture that the observer's lambda captures.
  QObject owner;
  void SetUp() override {
    // The base set-up runs first. gtest builds a new fixture for each test, so bindings starts at
    // zero in every test.
    UsercentreTest::SetUp();
    NotificationCenter::defaultCenter().addObserver(&owner, kFLNotificationBingdingPhone,
                                                    [this](const Notification&) { ++bindings; });
  }
  // Signs in a social account of the sandbox (no phone bound).
  void socialSignIn() {
    bool done = false;
    // The sandbox answers asynchronously. The callback sets done, and the wait below blocks until
    // it has run.
    UserInfoModel::sharedModel().loginForOtherWithAccount(
        "qq-token-1", "1", "QQ用户", "", [&](const SocialSignIn&, const QString&, ResultStatus ok) {
          done = true;
          EXPECT_TRUE(ok);
        });
    ASSERT_TRUE(waitFor([&] { return done; }));
  }
  // Waits for an alert and returns its message.
  QString nextAlert() {
    // This uses EXPECT, not ASSERT, because gtest's fatal assertions need a void function and this
    // helper returns the message.
    EXPECT_TRUE(waitForAlert());
    return alertMessage();
  }
};

}  // namespace

// The Taiwan form: register on with every field and the agreement; any
// phone text goes to the server; back pops before success and closes the
// login navigation after.
TEST_F(AccountFormsTest, TaiwanRegistration) {
  auto* login = dynamic_cast<LoginViewController*>(present("LoginNav"));
  ASSERT_NE(login, nullptr);
  // The Taiwan screen is pushed onto the login navigation without animation. advance(0.5) lets
  // half a second of the app's timers run before its form is read.
  auto* taiwan = dynamic_cast<RegisterForTaiWanViewController*>(
      Storyboard::instantiate("Login", "RegisterForTaiWanViewController"));
  presentedNav()->pushViewController(taiwan, false);
  advance(0.5);
  RegisterForTaiwanView* form = taiwan->taiwanView();
  render("register_taiwan");
  // The register button needs a phone, both passwords and the agreement. A mismatch ("a"/"b") or a
  // malformed phone ("x") still enables it, because those are judged only on tap.
  const struct {
    const char *phone, *pw, *pw2;
    bool agree, enabled;
  } cases[] = {
      {"0912345678", "a", "a", true, true}, {"x", "a", "b", true, true},
      {"", "a", "a", true, false},          {"0912345678", "", "a", true, false},
      {"0912345678", "a", "", true, false}, {"0912345678", "a", "a", false, false},
  };
  for (const auto& c : cases) {
    form->phoneTextField()->setText(c.phone);
    form->passWordTextField()->setText(c.pw);
    form->passWordTextField2()->setText(c.pw2);
    // The agreement flag changes only by tapping, so the test taps only when the flag differs from
    // the case. The last case leaves the flag off.
    if (form->clauseAgreeFlag() != c.agree) tap(form->clauseAgreeBtn());
    EXPECT_EQ(form->registerBtn()->isEnabled(), c.enabled) << c.phone << c.pw << c.pw2 << c.agree;
  }
  // The last case left the agreement off, so this tap turns it back on before registering.
  tap(form->clauseAgreeBtn());
  form->phoneTextField()->setText("09123");  // the sandbox refuses it
  form->passWordTextField()->setText("abc123");
  form->passWordTextField2()->setText("abc124");
  tap(form->registerBtn());
  // A password mismatch is caught locally, so the alert is already up and is read without waiting.
  EXPECT_EQ(alertMessage(), RegisterFlowStatusSecondView::kMismatchText);
  confirmAlert();
  form->passWordTextField2()->setText("abc123");
  // With matching passwords the request reaches the sandbox. Its refusal arrives later, hence
  // nextAlert.
  tap(form->registerBtn());
  EXPECT_EQ(nextAlert(), "手机号格式不正确");
  confirmAlert();
  EXPECT_EQ(form->phoneTextField()->text(), "09123");  // kept as typed

  // Before success, back pops only the Taiwan screen and leaves the login screen on top.
  taiwan->backAction();  // before success: back to the login screen
  advance(1);
  EXPECT_EQ(presentedNav()->topViewController(), login);

  // The first controller was popped, so a fresh one is made and pushed for the successful run.
  taiwan = dynamic_cast<RegisterForTaiWanViewController*>(
      Storyboard::instantiate("Login", "RegisterForTaiWanViewController"));
  presentedNav()->pushViewController(taiwan, false);
  advance(0.5);
  form = taiwan->taiwanView();
  form->phoneTextField()->setText("0912345678");
  form->passWordTextField()->setText("abc123");
  form->passWordTextField2()->setText("abc123");
  tap(form->registerBtn());
  ASSERT_TRUE(settle());
  // Success needs both a signed-in user and the profile completion screen on top of the
  // navigation.
  ASSERT_TRUE(waitFor([&] {
    return UserInfoItem::sharedUser().isLogin() &&
           dynamic_cast<PerfectUserInfoViewController*>(presentedNav()->topViewController());
  }));
  EXPECT_TRUE(taiwan->registerSuccess());
  EXPECT_EQ(taiwan->pagingView()->currentPage(), 1);
  EXPECT_TRUE(missing.isEmpty());  // profile completion is on top
  render("register_taiwan_done");
  taiwan->backAction();  // after success: the whole login navigation goes
  advance(1);
  EXPECT_EQ(presented(), nullptr);
}

// After a social sign-in: the flag reads "0" once the form loads; any text
// binds with the default password from the settings and no code; success
// writes "1", names the password, posts, pops and keeps the user signed in.
TEST_F(AccountFormsTest, OneFieldBindingAfterSocialSignIn) {
  socialSignIn();
  // The flag is set to "1" before the binding screen loads. The "0" read below therefore shows
  // that loading it wrote the flag.
  UserDefaults::standard().set(kUserDefaultsBindPhone, "1");
  auto* login = dynamic_cast<LoginViewController*>(present("LoginNav"));
  auto* binding = dynamic_cast<BindingPhoneViewController*>(
      Storyboard::instantiate("Login", "BindingPhoneViewController"));
  presentedNav()->pushViewController(binding, false);
  advance(0.5);
  PerfectPhoneViewController* form = binding->perfectPhoneVC();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(UserDefaults::standard().string(kUserDefaultsBindPhone), "0");
  EXPECT_EQ(binding->title(), "");
  EXPECT_FALSE(form->submitBtn()->isEnabled());
  // Any non-empty text enables submit ("x" does, "" does not), so the phone's format is left to
  // the server.
  form->phoneField()->setText("x");
  EXPECT_TRUE(form->submitBtn()->isEnabled());
  form->phoneField()->setText("");
  EXPECT_FALSE(form->submitBtn()->isEnabled());
  render("binding_one_field");

  form->phoneField()->setText("13800138000");  // another account's number
  tap(form->submitBtn());
  EXPECT_EQ(nextAlert(), "该手机号已绑定其他帐号");
  confirmAlert();
  // A refused bind leaves the flag at "0"; only a success writes "1".
  EXPECT_EQ(UserDefaults::standard().string(kUserDefaultsBindPhone), "0");

  form->phoneField()->setText("13612345678");
  tap(form->submitBtn());
  const QString password = ServerSettings::shared().bindDefaultPassword();
  // Pinning the settings' default password lets the alert text and the sandbox's stored password
  // be compared against a known value.
  ASSERT_EQ(password, "582093");
  EXPECT_EQ(nextAlert(), PerfectPhoneViewController::kBoundText + password);
  const HttpRequest request = lastRequest("bindPhone.do");
  // The one-field bind sends bindtype "2" and no code, unlike the two-step bind below, which sends
  // regcode and no bindtype.
  EXPECT_EQ(request.params.value("bindtype"), "2");
  EXPECT_FALSE(request.params.contains("regcode"));
  EXPECT_EQ(SandboxUsers::of(*server).byPhone("13612345678")->value("password"), password);
  EXPECT_EQ(UserDefaults::standard().string(kUserDefaultsBindPhone), "1");
  // The notification is not posted while the alert is open. It comes after confirmAlert and the
  // advance, which is why the count goes from 0 to 1.
  EXPECT_EQ(bindings, 0);
  confirmAlert();
  advance(1);
  EXPECT_EQ(bindings, 1);
  EXPECT_EQ(presentedNav()->topViewController(), login);
  EXPECT_TRUE(UserInfoItem::sharedUser().isLogin());
}

// Every way out of the binding screen but a one-field success signs out:
// " 完善手机号码" after a social sign-in, the back item from the profile.
TEST_F(AccountFormsTest, LeavingBindingSignsOut) {
  // Leaving signs out, so each pass signs in again, and the window's presentation is dismissed at
  // the end so the next pass starts clean.
  for (int type : {BindingPhoneViewController::kAfterSocialSignIn,
                   BindingPhoneViewController::kFromProfileOrPrize}) {
    SCOPED_TRACE(type);
    socialSignIn();
    auto* binding = dynamic_cast<BindingPhoneViewController*>(
        Storyboard::instantiate("Login", "BindingPhoneViewController"));
    binding->setComeFromType(type);
    NavigationController* nav = pushOnWindow(binding);
    // The left item is cast to a Button; its title and size are checked only in the
    // after-social-sign-in mode.
    auto* leave = dynamic_cast<Button*>(binding->navigationItem()->leftBarButtonItem());
    ASSERT_NE(leave, nullptr);
    if (type == BindingPhoneViewController::kAfterSocialSignIn) {
      EXPECT_EQ(leave->title(), " 完善手机号码");
      EXPECT_EQ(leave->frame().size(), QSizeF(120, 22));
    }
    tap(leave);
    advance(1);
    EXPECT_FALSE(UserInfoItem::sharedUser().isLogin());
    // Leaving pops the binding screen, so the navigation is left holding a single controller.
    EXPECT_EQ(nav->viewControllers().size(), 1);
    root->dismissViewController(false);
    advance(1);
  }
}

// From a prize ("BindingPhoneNav"): the code (vtype "2"), the password, the
// bind with the code; success posts, signs out and dismisses.
TEST_F(AccountFormsTest, TwoStepBindingFromAPrize) {
  socialSignIn();
  UserDefaults::standard().set(kUserDefaultsBindPhone, "1");
  auto* binding = dynamic_cast<BindingPhoneViewController*>(present("BindingPhoneNav"));
  ASSERT_NE(binding, nullptr);
  // Presented through "BindingPhoneNav", the screen is in its profile/prize mode and has no
  // one-field form, so the two-page code flow is used.
  EXPECT_EQ(binding->comeFromType(), BindingPhoneViewController::kFromProfileOrPrize);
  EXPECT_EQ(binding->perfectPhoneVC(), nullptr);
  binding->firstView()->phoneTextField()->setText("13512345678");
  tap(binding->firstView()->authCodeBtn());
  EXPECT_EQ(nextAlert(), "验证码已发送，请注意查看短信提示");
  confirmAlert();
  binding->firstView()->authCodeTextField()->setText("123456");
  tap(binding->firstView()->nextBtn());
  ASSERT_TRUE(settle());
  // The code was accepted, so the paging view has moved to its password page.
  ASSERT_EQ(binding->pagingView()->currentPage(), 1);
  binding->secondView()->passWordTextField()->setText("bound123");
  binding->secondView()->passWordTextField2()->setText("bound123");
  tap(binding->secondView()->registerBtn());
  EXPECT_EQ(nextAlert(), BindingPhoneViewController::kBoundText);
  const HttpRequest request = lastRequest("bindPhone.do");
  EXPECT_EQ(request.params.value("regcode"), "123456");
  EXPECT_FALSE(request.params.contains("bindtype"));
  // The user is still signed in while the success alert is open. Confirming it posts the
  // notification, signs out and dismisses.
  EXPECT_TRUE(UserInfoItem::sharedUser().isLogin());
  confirmAlert();
  advance(1);
  EXPECT_EQ(bindings, 1);
  EXPECT_FALSE(UserInfoItem::sharedUser().isLogin());
  EXPECT_EQ(presented(), nullptr);
  EXPECT_EQ(UserDefaults::standard().string(kUserDefaultsBindPhone), "1");  // writes no flag
}

// Recovery with the sandbox code: "密码重置成功，请重新登录", then back on
// the login screen, signed out; the new password signs in.
TEST_F(AccountFormsTest, PasswordRecovery) {
  auto* login = dynamic_cast<LoginViewController*>(present("LoginNav"));
  ASSERT_NE(login, nullptr);
  // Recovery is presented as a navigation controller on top of the login navigation, so it is
  // reached through presentedViewController.
  login->forgetPassWordAction();
  advance(1);
  auto* recoveryNav =
      dynamic_cast<NavigationController*>(presentedNav()->presentedViewController());
  ASSERT_NE(recoveryNav, nullptr);
  auto* recovery = dynamic_cast<ForgetPassWordViewController*>(recoveryNav->topViewController());
  ASSERT_NE(recovery, nullptr);
  render("recovery");
  recovery->firstView()->phoneTextField()->setText("13900139000");
  tap(recovery->firstView()->authCodeBtn());
  EXPECT_EQ(nextAlert(), ForgetPassWordViewController::kCodeSentText);
  confirmAlert();
  recovery->firstView()->authCodeTextField()->setText("123456");
  tap(recovery->firstView()->nextBtn());
  ASSERT_TRUE(settle());
  ASSERT_EQ(recovery->pagingView()->currentPage(), 1);
  recovery->secondView()->passWordTextField()->setText("reset456");
  recovery->secondView()->passWordTextField2()->setText("reset456");
  tap(recovery->secondView()->registerBtn());
  EXPECT_EQ(nextAlert(), ForgetPassWordViewController::kResetText);
  // The code typed on the first page is sent as verifycode with the password update.
  EXPECT_EQ(lastRequest("updatePass.do").params.value("verifycode"), "123456");
  confirmAlert();
  advance(1);
  EXPECT_EQ(presentedNav()->topViewController(), login);
  EXPECT_EQ(presentedNav()->presentedViewController(), nullptr);
  EXPECT_FALSE(UserInfoItem::sharedUser().isLogin());
  // The sandbox's record for that phone now holds the new password, which is what a later sign-in
  // is checked against.
  EXPECT_EQ(SandboxUsers::of(*server).byPhone("13900139000")->value("password"), "reset456");
}

// The change: the button needs all three fields; differing new passwords
// stop locally; the server judges the old one; success keeps the user
// signed in with the new password kept for the next launch.
TEST_F(AccountFormsTest, PasswordChange) {
  // After this sign-in, "sandbox123" is the user's password, as the successful change below relies
  // on.
  signIn();
  auto* edit = dynamic_cast<EditPasswordViewController*>(
      Storyboard::instantiate("UserInfo", "EditPasswordViewController"));
  ASSERT_NE(edit, nullptr);
  NavigationController* nav = pushOnWindow(edit);
  // All three fields must be non-empty. Differing new passwords ("b"/"c") still enable the button,
  // because the mismatch is judged on tap.
  const struct {
    const char *old, *pw, *pw2;
    bool enabled;
  } cases[] = {
      {"a", "b", "c", true}, {"", "b", "b", false}, {"a", "", "b", false}, {"a", "b", "", false}};
  for (const auto& c : cases) {
    edit->passWordTextField0()->setText(c.old);
    edit->passWordTextField()->setText(c.pw);
    edit->passWordTextField2()->setText(c.pw2);
    EXPECT_EQ(edit->editBtn()->isEnabled(), c.enabled);
  }
  render("password_change");
  edit->passWordTextField0()->setText("sandbox123");
  edit->passWordTextField()->setText("changed1");
  edit->passWordTextField2()->setText("changed2");
  tap(edit->editBtn());
  // The mismatch stops locally, so the alert is read without waiting for the server.
  EXPECT_EQ(alertMessage(), EditPasswordViewController::kMismatchText);
  confirmAlert();
  edit->passWordTextField0()->setText("not-it");
  // The new password field still holds "changed1" from before; making the confirmation match
  // leaves only the wrong old password for the server to refuse.
  edit->passWordTextField2()->setText("changed1");
  tap(edit->editBtn());
  EXPECT_EQ(nextAlert(), "原密码错误");
  confirmAlert();
  // Only the old password is corrected; both new fields already hold "changed1".
  edit->passWordTextField0()->setText("sandbox123");
  tap(edit->editBtn());
  EXPECT_EQ(nextAlert(), EditPasswordViewController::kChangedText);
  confirmAlert();
  advance(1);
  EXPECT_EQ(nav->viewControllers().size(), 1);
  EXPECT_TRUE(UserInfoItem::sharedUser().isLogin());
  // The new password is kept in the store under the user's password key, which the next launch
  // reads.
  EXPECT_EQ(store->readPassword(UserInfoItem::passwordStoreKey()), "changed1");
}
