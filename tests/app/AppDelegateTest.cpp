/*
 * Tests the app delegate's launch steps against a drawer shell: the left-menu peek after the boot
 * ad closes, signing out a user who has no bound phone, and the silent sign-in used for
 * statistics. Each test first puts state into shared singletons (the current client, the shared
 * user record, user defaults, the credential store). It then calls one delegate method and checks
 * what that method left behind. The fixture puts a drawer on the window with a root screen and a
 * 250-point left screen, and advances 0.1 s so the first layout has run before any test starts.
 */
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "app/AppDelegate.h"
#include "app/DrawerViewController.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/net/NetTestSupport.h"
#include "platform/CredentialStore.h"
#include "platform/NetworkActivity.h"
#include "platform/UserDefaults.h"

namespace {

class AppDelegateTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    drawer = new DrawerViewController;
    drawer->setRootViewController(new ViewController);
    drawer->setLeftViewController(new ViewController);
    drawer->leftViewShowWidth = 250;
    window->setRootViewController(drawer);
    advance(0.1);
  }
  DrawerViewController* drawer = nullptr;
};

}  // namespace

TEST_F(AppDelegateTest, MenuPeeksAfterTheBootAdUnlessAGuideStepIsPending) {
  AppDelegate delegate;
  NotificationCenter::defaultCenter().addObserver(
      &delegate, kFLNotificationForRootADClosed,
      [&](const Notification&) { delegate.showLeftViewWhenLaunch(); });
  // The observer must be registered before launch, because with no stored ad the closed
  // notification is posted during this call.
  delegate.launchAfterWindow(drawer);  // no ad stored: closes at once
  // A fresh client state asks for the guide: a step is pending, no peek.
  EXPECT_EQ(FLClient::currentClient().userGuidStepName(), kFLUserGuideStep_LeftMenu);
  // The pending left-menu guide step blocks the peek: half a second on, the drawer is still
  // closed.
  advance(0.5);
  EXPECT_EQ(drawer->sideMode(), SideMode::None);

  // Clearing the step and posting the notification again removes the only thing blocking the peek,
  // so the same observer now opens the menu.
  FLClient::currentClient().setUserGuidStepName("");
  NotificationCenter::defaultCenter().post(kFLNotificationForRootADClosed);
  advance(0.1);
  EXPECT_EQ(drawer->sideMode(), SideMode::Left);
  // The peek holds for a fixed time and then closes itself: the menu is open 0.1 s and 2.4 s after
  // the post and closed by 3.4 s.
  advance(2.3);
  EXPECT_EQ(drawer->sideMode(), SideMode::Left);
  advance(1);
  EXPECT_EQ(drawer->sideMode(), SideMode::None);

  // Closed by the user within 2.5 s: the delayed step finds it closed.
  NotificationCenter::defaultCenter().post(kFLNotificationForRootADClosed);
  advance(0.5);
  // Closing by hand 0.5 s in leaves the later delayed close nothing to do, and it does not reopen
  // the menu.
  drawer->hideSideViewController(false);
  advance(2.5);
  EXPECT_EQ(drawer->sideMode(), SideMode::None);
}

TEST_F(AppDelegateTest, SignedInWithoutABoundPhoneIsSignedOut) {
  struct Case {
    QVariant bindPhone;
    bool staysSignedIn;
  };
  // A missing bound-phone flag signs the user out, and so does "0"; only "1" keeps the sign.
  for (const Case& c : {Case{QVariant(), false}, Case{"0", false}, Case{"1", true}}) {
    // Each case signs in again, so a sign-out in one case does not decide the next.
    UserInfoItem::sharedUser().setSign("sign");
    UserInfoItem::sharedUser().archive();
    if (c.bindPhone.isValid())
      UserDefaults::standard().set(kUserDefaultsBindPhone, c.bindPhone);
    else
      UserDefaults::standard().remove(kUserDefaultsBindPhone);
    AppDelegate().bindPhone();
    EXPECT_EQ(UserInfoItem::sharedUser().isLogin(), c.staysSignedIn)
        << c.bindPhone.toString().toStdString();
  }
}

TEST_F(AppDelegateTest, SilentSignInNeedsAStoredPhoneAndPassword) {
  // An in-memory credential store lets the sign-in code read and write credentials without
  // touching a real store.
  CredentialStore::setShared(std::make_shared<InMemoryCredentialStore>());
  SandboxFixture sandbox;
  // Counts every request the sandbox received whose path ends in "/login.do", from any case.
  auto logins = [&] {
    int n = 0;
    for (const HttpRequest& r : sandbox.server.received())
      n += r.path.endsWith("/login.do");
    return n;
  };
  struct Case {
    const char* phone;
    const char* password;
    const char* sign;
  };
  // Signed out without both, or signed in: nothing is sent.
  for (const Case& c : {Case{"", "", ""}, Case{"13800138000", "", ""}, Case{"", "sandbox123", ""},
                        Case{"13800138000", "sandbox123", "s"}}) {
    UserInfoItem::sharedUser().setPhoneaccount(c.phone);
    UserInfoItem::sharedUser().setPassword(c.password);
    UserInfoItem::sharedUser().setSign(c.sign);
    // None of these four cases may send a login: three lack a phone or a password, and the fourth
    // already has a sign.
    AppDelegate().loginForStatistication();
  }
  // Signed out with both: one sign-in.
  UserInfoItem::sharedUser().setPhoneaccount("13800138000");
  UserInfoItem::sharedUser().setPassword("sandbox123");
  UserInfoItem::sharedUser().setSign("");
  AppDelegate().loginForStatistication();
  ASSERT_TRUE(sandboxWaitUntil([&] { return logins() >= 1; }));
  // Every request sent by then has come back, any of the cases before too.
  ASSERT_TRUE(sandboxWaitUntil([] {
    MainQueue::main().drain();
    return NetworkActivity::inFlight() == 0;
  }));
  EXPECT_EQ(logins(), 1);
  EXPECT_TRUE(UserInfoItem::sharedUser().isLogin());
}
