#include <gtest/gtest.h>

#include "server/SandboxServer.h"
#include "server/SandboxUsers.h"

namespace {

TEST(SandboxUsers, SignInGivesOneCurrentSignPerAccount) {
  SandboxServer server;
  SandboxUsers& users = SandboxUsers::of(server);
  EXPECT_EQ(users.signIn("13800138000", "wrong"), nullptr);
  EXPECT_EQ(users.signIn("10000000000", "sandbox123"), nullptr);
  EXPECT_EQ(users.signIn("13800138000", ""), nullptr);

  QVariantMap* first = users.signIn("13800138000", "sandbox123");
  ASSERT_NE(first, nullptr);
  const QString firstSign = first->value("sign").toString();
  EXPECT_FALSE(firstSign.isEmpty());
  EXPECT_EQ(users.signedIn("10001", firstSign), first);
  EXPECT_EQ(users.signedIn("10002", firstSign), nullptr);

  const QString secondSign = users.signIn("13800138000", "sandbox123")->value("sign").toString();
  EXPECT_NE(secondSign, firstSign);
  EXPECT_EQ(users.signedIn("10001", firstSign), nullptr);  // signed in elsewhere
  users.signOut("10001");
  EXPECT_EQ(users.signedIn("10001", secondSign), nullptr);
  EXPECT_FALSE(SandboxUsers::publicRecord(*first).contains("password"));
}

TEST(SandboxUsers, RegisteredAccountsGetFreshIds) {
  SandboxServer server;
  SandboxUsers& users = SandboxUsers::of(server);
  QVariantMap* added = users.add({{"phoneaccount", "13700137000"}, {"password", "pw123456"}});
  EXPECT_EQ(users.byPhone("13700137000"), added);
  EXPECT_NE(added->value("accountId").toString(), "10001");
  EXPECT_NE(users.signIn("13700137000", "pw123456"), nullptr);
}

}  // namespace
