/*
 * Signs in against the sandbox server to check two things: that UserInfoUpdateOption sends one
 * detail query for each user-info-changed notification, and that signing in through UserInfoModel
 * swaps the left menu from the guest header to the signed-in one, with logout swapping it back.
 * The fixture installs an in-memory credential store; detailQueries counts the sandbox requests on
 * kDetailPath, and settle waits until no request is in flight.
 */
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "api/UserInfoModel.h"
#include "app/DrawerViewController.h"
#include "app/HomeRootVCManagers.h"
#include "app/LeftMenuViewController.h"
#include "app/UserInfoUpdateOption.h"
#include "core/model/FLNotificationNames.h"
#include "core/net/NetTestSupport.h"
#include "platform/CredentialStore.h"
#include "platform/NetworkActivity.h"
#include "platform/ui/Label.h"

namespace {

const QString kDetailPath = "/wlp/mouser_618/queryUserDetail.do";

// Sign-in and the user's detail against the sandbox server.
class AccountShellTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    CredentialStore::setShared(std::make_shared<InMemoryCredentialStore>());
  }
  int detailQueries() const {
    int n = 0;
    for (const HttpRequest& r : sandbox.server.received())
      n += r.path == kDetailPath;
    return n;
  }
  void signInThroughTheModel() {
    bool done = false;
    UserInfoModel::sharedModel().loginWithPhone("13800138000", "sandbox123",
                                                [&](const QString&, ResultStatus) { done = true; });
    // Each poll drains the main queue so that the login callback, and anything it posts there, can
    // run.
    ASSERT_TRUE(sandboxWaitUntil([&] {
      MainQueue::main().drain();
      return done;
    }));
    ASSERT_TRUE(UserInfoItem::sharedUser().isLogin());
  }
  // Lets every request in flight come back.
  static void settle() {
    ASSERT_TRUE(sandboxWaitUntil([] {
      MainQueue::main().drain();
      return NetworkActivity::inFlight() == 0;
    }));
  }
  SandboxFixture sandbox;
};

}  // namespace

TEST_F(AccountShellTest, OneDetailQueryPerUserInfoChangedNotification) {
  UserInfoUpdateOption updater;
  signInThroughTheModel();  // the sign-in itself posts one change
  settle();
  EXPECT_EQ(detailQueries(), 1);
  // Cleared so that the count that follows covers only the two posts below: two posts must give
  // two queries, not one merged query.
  sandbox.server.clearReceived();
  NotificationCenter::defaultCenter().post(kFLNotificationForUserInfoChanged);
  NotificationCenter::defaultCenter().post(kFLNotificationForUserInfoChanged);
  settle();
  EXPECT_EQ(detailQueries(), 2);
}

TEST_F(AccountShellTest, SigningInThroughTheModelChangesTheMenu) {
  auto* drawer = new DrawerViewController;
  auto* menu = new LeftMenuViewController;
  drawer->setLeftViewController(menu);
  window->setRootViewController(drawer);
  HomeRootVCManagers::sharedManagers().setSideViewController(drawer);
  // Asking for the view loads it, so the guest header is in place before sign-in.
  menu->view();
  ASSERT_EQ(menu->notLoginHeaderView()->superview(), menu->tableHeaderView());
  signInThroughTheModel();
  ASSERT_TRUE(menu->loginHeaderView());
  EXPECT_EQ(menu->loginHeaderView()->superview(), menu->tableHeaderView());
  EXPECT_EQ(menu->loginHeaderView()->nickNameLabel()->text(),
            UserInfoItem::sharedUser().nickname());
  EXPECT_FALSE(UserInfoItem::sharedUser().nickname().isEmpty());
  // Signing in leaves the menu on type 0.
  EXPECT_EQ(menu->menuType(), 0);
  UserInfoItem::sharedUser().logout();
  EXPECT_EQ(menu->notLoginHeaderView()->superview(), menu->tableHeaderView());
}
