#include <gtest/gtest.h>

#include <functional>

#include "ModelTestSupport.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/SignedInUserWatch.h"

namespace {

using SignedInUserWatchTest = ModelTest;

void signInAs(const QString& accountId) {
  UserInfoItem& user = UserInfoItem::sharedUser();
  user.setAccountId(accountId);
  user.setSign("sign-" + accountId);
  NotificationCenter::defaultCenter().post(kFLNotificationForUserLogin);
}

// A sign-out, and a sign-in with an account other than the one shown last
// (any account after a sign-out), are changes; the same account again is
// not; the watch ends with its owner.
TEST_F(SignedInUserWatchTest, TellsEveryChangeOfTheAccountShown) {
  signInAs("10001");
  auto owner = std::make_unique<QObject>();
  int changes = 0;
  SignedInUserWatch::observe(owner.get(), [&] { ++changes; });
  struct Step {
    const char* what;
    std::function<void()> act;
    int changes;
    const char* account;
  };
  const Step steps[] = {
      {"the same account", [] { signInAs("10001"); }, 0, "10001"},
      {"signed out", [] { UserInfoItem::sharedUser().logout(); }, 1, ""},
      {"signed out again", [] { UserInfoItem::sharedUser().logout(); }, 1, ""},
      {"the same account after signing out", [] { signInAs("10001"); }, 2, "10001"},
      {"another account", [] { signInAs("10002"); }, 3, "10002"},
      {"that account again", [] { signInAs("10002"); }, 3, "10002"},
      {"back to the first", [] { signInAs("10001"); }, 4, "10001"},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(changes, s.changes) << s.what;
    EXPECT_EQ(SignedInUserWatch::account(), s.account) << s.what;
  }
  owner.reset();
  signInAs("10003");
  UserInfoItem::sharedUser().logout();
  EXPECT_EQ(changes, 4);
}

}  // namespace
