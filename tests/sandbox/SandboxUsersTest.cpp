#include <gtest/gtest.h>

#include <QSet>

#include "SandboxClient.h"
#include "SandboxServerTest.h"
#include "server/SandboxServer.h"
#include "server/SandboxUsers.h"

namespace {

const ApiEndpoint kSocialLogin{"user", "wlp/mouser_618", "loginForOther.do"};
const ApiEndpoint kRegister{"user", "wlp/mouser_618", "register.do"};
const ApiEndpoint kBindPhone{"user", "wlp/mouser_618", "bindPhone.do"};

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

// The phone and social indexes agree with the records through every change:
// a registration, a social account, a phone bound and bound again.
TEST(SandboxUsers, LookUpsFollowEveryChange) {
  SandboxServer server;
  SandboxUsers& users = SandboxUsers::of(server);
  QVariantMap* phone = users.add(
      {{"account", "13700137000"}, {"phoneaccount", "13700137000"}, {"password", "pw123456"}});
  QVariantMap* social = users.addSocial("1", "qq-token", {{"password", "unguessable"}});
  ASSERT_TRUE(phone && social);
  EXPECT_EQ(users.bySocial("1", "qq-token"), social);
  EXPECT_EQ(users.bySocial("2", "qq-token"), nullptr);  // another platform's token
  EXPECT_EQ(users.addSocial("1", "qq-token", {}), nullptr);
  EXPECT_EQ(users.byPhone(social->value("account").toString()), nullptr);

  // A phone account binds another number: both find it, as it still signs in
  // with the first.
  users.setPhone(*phone, "13500135000");
  EXPECT_EQ(users.byPhone("135-0013-5000"), phone);
  EXPECT_EQ(users.byPhone("13700137000"), phone);
  EXPECT_EQ(phone->value("msisdn").toString(), "13500135000");

  // The social account binds a number, then another: the first is free again.
  users.setPhone(*social, "13600136000");
  EXPECT_EQ(users.byPhone("13600136000"), social);
  users.setPhone(*social, "13600136001");
  EXPECT_EQ(users.byPhone("13600136000"), nullptr);
  EXPECT_EQ(users.byPhone("+86 136 0013 6001"), social);
  EXPECT_EQ(users.bySocial("1", "qq-token"), social);

  // Every account, samples first (by id).
  const QList<const QVariantMap*> all = users.accounts();
  ASSERT_EQ(all.size(), 4);
  EXPECT_EQ(all.first()->value("accountId").toString(), "10001");
  EXPECT_EQ(all.last(), social);
}

class SandboxUserRoutes : public SandboxServerTest {
 protected:
  QVariantMap socialLogin(const QString& bindtype, const QString& token) {
    return client.encoded(kSocialLogin,
                          {{"account", token}, {"appid", "1"}, {"nickname", "QQ用户"}},
                          {{"bindtype", bindtype}, {"headportrait", ""}}, false);
  }
  QVariantMap registerPhone(const QString& phone) {
    return client.encoded(kRegister, {{"appid", "1"}, {"password", "pw123456"}, {"phone", phone}},
                          {{"regcode", "123456"}}, false);
  }
  SandboxClient client{server};
};

// A social sign-in finds its account by the platform and the token, never by
// digits that happen to be in the token: another token is another account,
// and a token holding a user's phone number does not sign in as that user.
TEST_F(SandboxUserRoutes, SocialSignInFindsItsOwnAccountOnly) {
  SandboxUsers& users = SandboxUsers::of(server);
  const QString samplePassword = users.byAccountId("10001")->value("password").toString();
  for (const char* token : {"a1", "b1", "3800138000", "86-13800138000"})
    EXPECT_EQ(socialLogin("1", token).value("status").toString(), "0") << token;
  QSet<QString> ids;
  for (const char* token : {"a1", "b1", "3800138000", "86-13800138000"}) {
    const QVariantMap* account = users.bySocial("1", token);
    ASSERT_NE(account, nullptr) << token;
    ids.insert(account->value("accountId").toString());
  }
  EXPECT_EQ(ids.size(), 4);
  EXPECT_FALSE(ids.contains("10001"));
  const QVariantMap* sample = users.byAccountId("10001");
  EXPECT_EQ(sample->value("password").toString(), samplePassword);
  EXPECT_EQ(sample->value("sign").toString(), "");  // nobody signed in as it
  // Signing in again is the same account.
  EXPECT_EQ(socialLogin("1", "a1").value("status").toString(), "0");
  EXPECT_EQ(users.accounts().size(), 6);
}

// A social account that binds a phone is found by it, and signs in with it
// and the password it set, also after signing in socially again.
TEST_F(SandboxUserRoutes, APhoneBoundThroughTheRouteSignsIn) {
  ASSERT_EQ(socialLogin("2", "weibo-1").value("status").toString(), "0");
  SandboxUsers& users = SandboxUsers::of(server);
  const QVariantMap* social = users.bySocial("2", "weibo-1");
  ASSERT_NE(social, nullptr);
  client.useAccount(*social);
  const QVariantMap bound = client.encoded(kBindPhone,
                                           {{"account", "weibo-1"},
                                            {"accountId", client.accountId()},
                                            {"appid", "1"},
                                            {"password", "newpass1"},
                                            {"phone", "13600136000"}},
                                           {{"regcode", "123456"}});
  ASSERT_EQ(bound.value("status").toString(), "0") << bound.value("msg").toString().toStdString();
  EXPECT_EQ(registerPhone("13600136000").value("msg").toString(), "该手机号已注册");
  ASSERT_EQ(socialLogin("2", "weibo-1").value("status").toString(), "0");
  const QVariantMap* signedIn = users.signIn("136 0013 6000", "newpass1");
  ASSERT_NE(signedIn, nullptr);
  EXPECT_EQ(signedIn, social);
}

// Past the bound of accounts made while the server runs, a new one is
// refused with a message, by a social sign-in or a registration; every
// account made before, and the samples, still sign in.
TEST_F(SandboxUserRoutes, AccountsMadeWhileRunningAreBounded) {
  SandboxUsers& users = SandboxUsers::of(server);
  ASSERT_EQ(socialLogin("1", "early").value("status").toString(), "0");
  ASSERT_EQ(registerPhone("13700137000").value("status").toString(), "0");
  for (int i = 2; i < SandboxUsers::kMaxMadeAccounts; ++i)
    ASSERT_NE(users.addSocial("2", QString::number(i), {}), nullptr) << i;

  const QVariantMap refused = socialLogin("1", "late");
  EXPECT_NE(refused.value("status").toString(), "0");
  EXPECT_EQ(refused.value("msg").toString(), SandboxUsers::kFullText);
  EXPECT_EQ(users.bySocial("1", "late"), nullptr);
  EXPECT_EQ(registerPhone("13700137001").value("msg").toString(), SandboxUsers::kFullText);
  EXPECT_EQ(users.byPhone("13700137001"), nullptr);
  EXPECT_EQ(users.add({{"phoneaccount", "13700137002"}}), nullptr);
  EXPECT_EQ(users.accounts().size(), 2 + SandboxUsers::kMaxMadeAccounts);

  EXPECT_EQ(socialLogin("1", "early").value("status").toString(), "0");
  EXPECT_NE(users.signIn("13700137000", "pw123456"), nullptr);
  EXPECT_NE(users.signIn("13800138000", "sandbox123"), nullptr);
}

}  // namespace
