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

// Only a sign-in with an account other than the one seen last is a change;
// a sign-out alone, or the same account again, is not; the watch ends with
// its owner.
TEST_F(SignedInUserWatchTest, TellsASignInOfAnotherAccount) {
  signInAs("10001");
  auto owner = std::make_unique<QObject>();
  int changes = 0;
  SignedInUserWatch::observe(owner.get(), [&] { ++changes; });
  struct Step {
    const char* what;
    std::function<void()> act;
    int changes;
  };
  const Step steps[] = {
      {"the same account", [] { signInAs("10001"); }, 0},
      {"signed out", [] { UserInfoItem::sharedUser().logout(); }, 0},
      {"the same account after signing out", [] { signInAs("10001"); }, 0},
      {"another account", [] { signInAs("10002"); }, 1},
      {"that account again", [] { signInAs("10002"); }, 1},
      {"back to the first", [] { signInAs("10001"); }, 2},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(changes, s.changes) << s.what;
  }
  owner.reset();
  signInAs("10003");
  EXPECT_EQ(changes, 2);
}

}  // namespace
