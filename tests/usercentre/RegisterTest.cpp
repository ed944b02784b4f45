/*
 * Tests the registration screens and the shared phone-code steps in two ways. The first three
 * tests build RegisterFlowStatusFirstView and RegisterFlowStatusSecondView on their own, recording
 * their action callbacks and stepping time with MainQueue. The rest present storyboard navigation
 * stacks against the sandbox server and follow requests, alerts, paging and sign-in to their end.
 * Alerts, the presented stack and the shared user are shared across steps, so each step confirms
 * or disposes its alert and advances time before the next one reads alertMessage().
 */
#include "UsercentreTestSupport.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/ui/StringHelpers.h"
#include "platform/MainQueue.h"
#include "platform/UserDefaults.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextField.h"
#include "server/SandboxUsers.h"
#include "usercentre/BindingPhoneViewController.h"
#include "usercentre/ClauseViewController.h"
#include "usercentre/FlowPagingView.h"
#include "usercentre/ForgetPassWordViewController.h"
#include "usercentre/PerfectUserInfoViewController.h"
#include "usercentre/RegisterFlowStatusFirstView.h"
#include "usercentre/RegisterFlowStatusSecondView.h"
#include "usercentre/RegisterForTaiWanViewController.h"
#include "usercentre/RegisterViewController.h"

namespace {

using RegisterTest = UsercentreTest;

// Returns null when the presented top controller is not a registration screen, so every caller
// asserts non-null before using it.
RegisterViewController* registration(ViewController* top) {
  return dynamic_cast<RegisterViewController*>(top);
}

}  // namespace

// Step one's local checks: the phone must pass the mainland check before a
// code is asked for or checked; an empty code is refused first.
TEST_F(RegisterTest, StepOneChecksThePhoneOnly) {
  RegisterFlowStatusFirstView first(QRectF(0, 0, 375, 600));
  QStringList asked, checked;
  // The callbacks only record their arguments, so the checks below count how often each step got
  // past its local check.
  first.fecthAuthCodeAction = [&](const QString& phone) { asked << phone; };
  first.verifyAuthCodeAction = [&](const QString& code, const QString& phone) {
    checked << code + "/" + phone;
  };
  const struct {
    const char* phone;
    bool good;
  } cases[] = {
      {"13800138000", true},
      {"14712345678", true},
      {"+8613800138000", false},
      {"1380013800", false},
      {"12800138000", false},
      // The phone keyboard drops pasted blanks: the check sees the digits.
      {"138 0013 8000", true},
      {"", false},
  };
  // Each case clears the code field, taps for a code, then fills in 123456 and taps Next. A good
  // phone records one request and one check; a bad one raises the wrong-phone alert instead.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phone);
    first.phoneTextField()->setText(c.phone);
    first.authCodeTextField()->setText("");
    tap(first.authCodeBtn());
    first.authCodeTextField()->setText("123456");
    tap(first.nextBtn());
    // Counted before the loop's cleanup disposes the alerts.
    const int alerts = int(FLAlertView::alertsOnScreen().size());
    if (c.good) {
      // The expectation is read from the field rather than from c.phone, because the field drops
      // the blanks of "138 0013 8000".
      EXPECT_EQ(asked.last(), first.phoneTextField()->text());
      EXPECT_EQ(checked.last(), "123456/" + first.phoneTextField()->text());
      EXPECT_EQ(alerts, 0);
    } else {
      EXPECT_EQ(alertMessage(), RegisterFlowStatusFirstView::kWrongPhoneText);
    }
    // Every alert is disposed, so the next case's alertMessage() can only come from that case.
    for (FLAlertView* alert : FLAlertView::alertsOnScreen())
      alert->dispose();
    advance(1);
  }
  // The helper itself refuses the spaced form, so the spaced case passes only because the field
  // stripped the blanks.
  EXPECT_FALSE(NSStringFormate::isPhone("138 0013 8000"));
  // Three cases are good, so exactly three codes were asked for.
  EXPECT_EQ(asked.size(), 3);
  first.phoneTextField()->setText("13800138000");
  first.authCodeTextField()->setText("");
  // With the code empty, Next stays disabled and verifyAuthCodeAction is not called, so the count
  // stays at three.
  tap(first.nextBtn());  // disabled: nothing
  EXPECT_EQ(checked.size(), 3);
}

// Next is on exactly with phone, code and agreement; the agreement toggles
// the clause image and re-checks the fields.
TEST_F(RegisterTest, StepButtonsFollowTheirFields) {
  RegisterFlowStatusFirstView first(QRectF(0, 0, 375, 600));
  // Agreement starts on, so the first case needs no tap.
  EXPECT_TRUE(first.clauseAgreeFlag());
  const struct {
    const char* phone;
    const char* code;
    bool agree;
    bool enabled;
  } cases[] = {
      {"1", "1", true, true},   {"1", "", true, false}, {"", "1", true, false},
      {"1", "1", false, false}, {"", "", false, false},
  };
  for (const auto& c : cases) {
    first.phoneTextField()->setText(c.phone);
    first.authCodeTextField()->setText(c.code);
    // The clause button toggles, so it is tapped only when its state differs from the case.
    if (first.clauseAgreeFlag() != c.agree) tap(first.clauseAgreeBtn());
    EXPECT_EQ(first.nextBtn()->isEnabled(), c.enabled) << c.phone << c.code << c.agree;
    EXPECT_EQ(first.clauseAgreeBtn()->image(Button::Normal).name(),
              c.agree ? "login_clause_yes" : "login_clause_no");
  }
  first.phoneTextField()->setText("1");
  first.authCodeTextField()->setText("1");
  // The last case left agreement off; this tap turns it back on, and the fields are checked again,
  // which enables Next.
  tap(first.clauseAgreeBtn());  // agreeing again with both fields filled
  EXPECT_TRUE(first.nextBtn()->isEnabled());
  EXPECT_EQ(first.phoneTextField()->keyboardType(), KeyboardType::Phone);
  EXPECT_EQ(first.authCodeTextField()->keyboardType(), KeyboardType::Phone);

  RegisterFlowStatusSecondView second(QRectF(0, 0, 375, 600));
  QStringList confirmed;
  second.nextAction = [&](const QString& p) { confirmed << p; };
  const struct {
    const char* a;
    const char* b;
    bool enabled;
  } pw[] = {{"a", "a", true}, {"a", "", false}, {"", "a", false}};
  // Register is enabled only when both password fields hold text.
  for (const auto& c : pw) {
    second.passWordTextField()->setText(c.a);
    second.passWordTextField2()->setText(c.b);
    EXPECT_EQ(second.registerBtn()->isEnabled(), c.enabled);
  }
  // Matching passwords pass "x" to nextAction once. The mismatch that follows shows kMismatchText
  // and does not call nextAction.
  second.passWordTextField()->setText("x");
  second.passWordTextField2()->setText("x");
  tap(second.registerBtn());
  second.passWordTextField2()->setText("y");
  tap(second.registerBtn());
  EXPECT_EQ(confirmed, QStringList{"x"});
  EXPECT_EQ(alertMessage(), RegisterFlowStatusSecondView::kMismatchText);
  EXPECT_TRUE(second.passWordTextField()->isSecureTextEntry());
}

// The resend countdown: unchanged at 0 s, "59s" a second later, "1s" at 59 s,
// "重发" and tappable at 60 s; a new request restarts it; it ends with the view.
TEST_F(RegisterTest, CountdownRunsOnTheMainQueueAndStopsWithItsView) {
  auto first = std::make_unique<RegisterFlowStatusFirstView>(QRectF(0, 0, 375, 600));
  Button* btn = first->authCodeBtn();
  const QString initial = btn->title();
  first->waitAuthCodeGeted();
  const struct {
    double to;  // seconds since the start
    QString title;
    bool enabled;
  } ticks[] = {
      {0, initial, false},
      {1, "59s", false},
      {59, "1s", false},
      {60, "重发", true},
  };
  // Time is advanced by the gap between ticks, so each `to` counts from the start: 1, then 58,
  // then 1 more second.
  double now = 0;
  for (const auto& t : ticks) {
    MainQueue::main().advance(t.to - now);
    now = t.to;
    EXPECT_EQ(btn->title(), t.title) << t.to;
    EXPECT_EQ(btn->isEnabled(), t.enabled) << t.to;
  }
  EXPECT_FALSE(first->isCountingDown());

  // A second request at 30 s restarts the count, so one second later the button reads "59s" and
  // not "29s".
  first->waitAuthCodeGeted();
  MainQueue::main().advance(30);
  first->waitAuthCodeGeted();  // restarts from 60
  MainQueue::main().advance(1);
  EXPECT_EQ(btn->title(), "59s");
  // Destroying the view removes its one pending tick from the queue.
  const int pending = MainQueue::main().pendingCount();
  first.reset();
  EXPECT_EQ(MainQueue::main().pendingCount(), pending - 1);
  // Running a full minute after the reset would fire any leftover tick against the freed view.
  MainQueue::main().advance(60);  // nothing left to touch the gone view
}

// Registration, hosted as in the app: a refused code request leaves the
// screen; with 123456 the code check hides the Taiwan button, the password
// step registers, the closing page signs in and profile completion follows.
TEST_F(RegisterTest, RegistersAMainlandNumberEndToEnd) {
  auto* reg = registration(present("RegisterNav"));
  ASSERT_NE(reg, nullptr);
  // Paging scroll is off, so pages change only through the flow's own steps.
  EXPECT_FALSE(reg->pagingView()->isScrollEnabled());
  EXPECT_FALSE(reg->firstView()->clauseBackground()->isHidden());
  // The sandbox already has this number, so the code request is refused, and confirming the alert
  // dismisses registration.
  reg->firstView()->phoneTextField()->setText("13800138000");  // already registered
  tap(reg->firstView()->authCodeBtn());
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertMessage(), "该手机号已注册");
  confirmAlert();
  advance(1);
  EXPECT_EQ(presented(), nullptr);  // the alert's button left registration

  reg = registration(present("RegisterNav"));
  ASSERT_NE(reg, nullptr);
  reg->firstView()->phoneTextField()->setText("13712345678");
  tap(reg->firstView()->authCodeBtn());
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertMessage(), RegisterViewController::kCodeSentText);
  EXPECT_TRUE(reg->firstView()->isCountingDown());
  confirmAlert();

  reg->firstView()->authCodeTextField()->setText("000000");
  tap(reg->firstView()->nextBtn());
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertMessage(), "验证码错误");
  // Registration checks codes with vtype "1"; the binding and recovery hosts use "2".
  EXPECT_EQ(lastRequest("verifyRegCode.do").params.value("vtype"), "1");
  confirmAlert();
  EXPECT_EQ(reg->pagingView()->currentPage(), 0);
  EXPECT_FALSE(reg->taiwanBtn()->isHidden());

  reg->firstView()->authCodeTextField()->setText("123456");
  tap(reg->firstView()->nextBtn());
  ASSERT_TRUE(settle());
  EXPECT_TRUE(reg->taiwanBtn()->isHidden());
  EXPECT_EQ(reg->pagingView()->currentPage(), 1);

  reg->secondView()->passWordTextField()->setText("newpass1");
  reg->secondView()->passWordTextField2()->setText("newpass1");
  tap(reg->secondView()->registerBtn());
  ASSERT_TRUE(settle());
  // Sign-in and the push of profile completion both finish asynchronously, so the test waits for
  // both together.
  ASSERT_TRUE(waitFor([&] {
    return UserInfoItem::sharedUser().isLogin() &&
           dynamic_cast<PerfectUserInfoViewController*>(presentedNav()->topViewController());
  }));
  EXPECT_EQ(reg->pagingView()->currentPage(), 2);
  EXPECT_EQ(lastRequest("register.do").params.value("regcode"), "123456");
  // The stored last account id is the phone number just registered.
  EXPECT_EQ(UserDefaults::standard().string(kUserDefaultsLastUserAccountId), "13712345678");
  EXPECT_TRUE(missing.isEmpty());        // profile completion is on top
  EXPECT_TRUE(alertMessage().isNull());  // no sign-in failure
}

// A failed sign-in after registering says so and leaves the screen.
TEST_F(RegisterTest, SignInFailureAfterRegisteringLeaves) {
  auto* reg = registration(present("RegisterNav"));
  ASSERT_NE(reg, nullptr);
  // Only login.do is scripted to fail, so code check and registration still succeed.
  script("login.do", {{"status", "1"}, {"msg", "服务器忙"}});
  // All fields are filled up front, so each tap moves straight on to the next step.
  reg->firstView()->phoneTextField()->setText("13712345679");
  reg->secondView()->passWordTextField()->setText("newpass1");
  reg->secondView()->passWordTextField2()->setText("newpass1");
  reg->firstView()->authCodeTextField()->setText("123456");
  tap(reg->firstView()->nextBtn());
  ASSERT_TRUE(settle());
  ASSERT_TRUE(reg->taiwanBtn()->isHidden());
  tap(reg->secondView()->registerBtn());
  ASSERT_TRUE(settle());
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertMessage(), RegisterViewController::kSignInFailedText);
  // The account stays created even though the sign-in after it failed.
  EXPECT_NE(SandboxUsers::of(*server).byPhone("13712345679"), nullptr);  // the account exists
  confirmAlert();
  advance(1);
  EXPECT_EQ(presented(), nullptr);
}

// The three hosts of the shared steps: clause area, step two's title, the
// code check's vtype and the code request's endpoint; recovery keeps the
// screen on a refused code request.
TEST_F(RegisterTest, ThreeHostsConfigureTheSharedSteps) {
  // All three hosts are opened while signed in.
  signIn();
  const struct {
    const char* name;
    // Each host is reached through its shared base type, so one set of checks covers all three.
    std::function<AuthCodeFlowViewController*()> open;
    bool clauseHidden;
    QString title;
    const char* vtype;
    const char* codeAction;
    const char* phone;
  } hosts[] = {
      {"registration", [this] { return registration(present("RegisterNav")); }, false, "注    册",
       "1", "regCode.do", "13712340000"},
      {"binding",
       [this] { return dynamic_cast<AuthCodeFlowViewController*>(present("BindingPhoneNav")); },
       true, "绑    定", "2", "regCode.do", "13712340001"},
      {"recovery",
       [this] { return dynamic_cast<AuthCodeFlowViewController*>(present("ForgetPassWordNav")); },
       true, "重置密码", "2", "forgetpasscode.do", "13800138000"},
  };
  for (const auto& h : hosts) {
    SCOPED_TRACE(h.name);
    AuthCodeFlowViewController* host = h.open();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->firstView()->clauseBackground()->isHidden(), h.clauseHidden);
    EXPECT_EQ(host->secondView()->registerBtn()->title(), h.title);
    EXPECT_FALSE(host->pagingView()->isScrollEnabled());
    // Old requests are cleared, so lastRequest finds only this host's code request; an empty path
    // means it was never sent.
    server->clearReceived();
    host->firstView()->phoneTextField()->setText(h.phone);
    tap(host->firstView()->authCodeBtn());
    ASSERT_TRUE(waitForAlert());
    EXPECT_FALSE(lastRequest(h.codeAction).path.isEmpty());
    confirmAlert();
    host->firstView()->authCodeTextField()->setText("123456");
    tap(host->firstView()->nextBtn());
    ASSERT_TRUE(settle());
    EXPECT_EQ(lastRequest("verifyRegCode.do").params.value("vtype"), h.vtype);
    EXPECT_EQ(host->pagingView()->currentPage(), 1);
    // Each host is dismissed before the next is presented, so presentedNav() refers to one stack
    // at a time.
    root->dismissViewController(false);
    advance(1);
  }

  auto* recovery = dynamic_cast<AuthCodeFlowViewController*>(present("ForgetPassWordNav"));
  recovery->firstView()->phoneTextField()->setText("13700000000");  // not registered
  tap(recovery->firstView()->authCodeBtn());
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertMessage(), "该手机号未注册");
  confirmAlert();
  // Unlike registration, recovery stays on top after a refused request, and no countdown starts.
  EXPECT_EQ(presentedNav()->topViewController(), recovery);
  EXPECT_FALSE(recovery->firstView()->isCountingDown());
}

// The clause links push the two pages with their titles and texts.
TEST_F(RegisterTest, ClausePages) {
  auto* reg = registration(present("RegisterNav"));
  ASSERT_NE(reg, nullptr);
  // Each clause page is pushed onto the presented stack and popped again, so both pages are
  // checked over the same registration screen.
  for (int type : {ClauseViewController::kUserAgreement, ClauseViewController::kPrivacyPolicy}) {
    auto* page = dynamic_cast<ClauseViewController*>(
        Storyboard::instantiate("Login", "ClauseViewController"));
    page->setClauseType(type);
    presentedNav()->pushViewController(page, false);
    advance(0.5);
    EXPECT_EQ(page->title(), type == 1 ? "用户协议" : "隐私政策");
    const QString text = type == 1 ? ClauseViewController::userAgreementText()
                                   : ClauseViewController::privacyPolicyText();
    // Both texts begin with a tab and end with a newline.
    EXPECT_TRUE(text.startsWith('\t'));
    EXPECT_TRUE(text.endsWith('\n'));
    if (type == 1) {
      for (const char* chapter : {"三、帐号注册", "四、用户个人信息保护", "九、其他"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(chapter)));
      // Only the agreement page is rendered.
      render("clause_agreement");
    }
    presentedNav()->popViewController(false);
    advance(0.5);
  }
}

// Renders the three steps as screenshots; the countdown is started and moved one second, so step
// one shows a running resend title.
TEST_F(RegisterTest, RendersTheThreeSteps) {
  auto* reg = registration(present("RegisterNav"));
  ASSERT_NE(reg, nullptr);
  reg->firstView()->phoneTextField()->setText("13712345678");
  reg->firstView()->authCodeTextField()->setText("123456");
  reg->firstView()->waitAuthCodeGeted();
  MainQueue::main().advance(1);
  render("register_step1");
  // The Taiwan button is hidden by hand, because no code check ran here.
  reg->taiwanBtn()->setHidden(true);  // as after the code check
  for (int page : {1, 2}) {
    // Pages 1 and 2 are shown without animation and saved as register_step2 and register_step3.
    reg->pagingView()->scrollToPage(page, false);
    advance(0.1);
    render(QStringLiteral("register_step%1").arg(page + 1));
  }
}
