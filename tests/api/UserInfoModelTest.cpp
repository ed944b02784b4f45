#include <QFile>
#include <QJsonDocument>
#include <functional>

#include "HomeApiTestSupport.h"
#include "api/UserInfoAPI.h"
#include "api/UserInfoModel.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/net/FLEncrypt.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "server/SandboxUsers.h"

namespace {

struct Outcome {
  std::optional<QVariantMap> json;
  QString msg;
  bool ok = false;
  int calls = 0;
};

UserInfoModel& model() {
  return UserInfoModel::sharedModel();
}

QString encWhole(const QVariant& value, const ApiEndpoint& endpoint) {
  return *FLEncrypt::desEncrypt(
      QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact)),
      endpoint.keys().desKey);
}

// Records the sign-in notifications with what was already stored when each
// one was posted.
struct SignInWatch {
  QObject owner;
  QStringList events;
  explicit SignInWatch(const QString& phone) {
    for (const char* name : {kFLNotificationForUserInfoChanged, kFLNotificationForUserLogin,
                             kFLNotificationForUserInfoUpdate}) {
      NotificationCenter::defaultCenter().addObserver(
          &owner, name, [this, phone](const Notification& n) {
            const bool stored =
                UserDefaults::standard().string(kUserDefaultsLastUserAccountId) == phone &&
                UserDefaults::standard().string(kUserDefaultsBindPhone) == "1" &&
                UserInfoItem::unarchive().isLogin();
            events << n.name + (stored ? ":stored" : ":not-stored");
          });
    }
  }
};

}  // namespace

// A password sign-in writes in order: the two user defaults, the archived
// record (password in the credential store only), the two notifications,
// the push registration; then the block runs.
TEST_F(HomeApiTest, PasswordSignInWritesInOrder) {
  UserDefaults::standard().set(FLLiteralDefaultsKeys::kRegistrionID, "push-reg-1");
  SignInWatch watch("13800138000");
  QStringList atBlock;
  ModelOutcome o;
  model().loginWithPhone("13800138000", "sandbox123",
                         [&, inner = o.block()](const QString& m, ResultStatus k) {
                           atBlock = watch.events;
                           inner(m, k);
                         });
  ASSERT_TRUE(o.wait());
  ASSERT_TRUE(o.ok) << o.msg.toStdString();
  EXPECT_EQ(UserInfoItem::sharedUser().accountId(), "10001");
  EXPECT_EQ(atBlock, (QStringList{"kFLNotificationForUserInfoChanged:stored",
                                  "kFLNotificationForUserLogin:stored"}));

  UserInfoItem& user = UserInfoItem::sharedUser();
  EXPECT_EQ(user.nickname(), "摇一摇达人");
  EXPECT_EQ(user.password(), "sandbox123");
  EXPECT_EQ(store->readPassword(UserInfoItem::passwordStoreKey()), "sandbox123");
  QFile archive(UserInfoItem::userInfoFilePath());
  ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
  EXPECT_FALSE(archive.readAll().contains("sandbox123"));
  UserInfoItem::resetSharedUser();  // as a relaunch: the password comes from the store
  EXPECT_EQ(UserInfoItem::sharedUser().password(), "sandbox123");

  // The push registration went out after sign-in with the record's push id.
  ASSERT_TRUE(sandboxWaitUntil(
      [&] { return !lastRequest("/wlp/mouser_618/updatePush.do").path.isEmpty(); }));
  const auto& all = server->received();
  EXPECT_EQ(all[all.size() - 2].path, "/wlp/mouser_618/login.do");

  // The request: the device values in the clear, the screen in whole points.
  const HttpRequest r = lastRequest("/wlp/mouser_618/login.do");
  EXPECT_EQ(r.params.value("type"), "1");
  EXPECT_EQ(r.params.value("screenwidth"), "375");
  EXPECT_EQ(r.params.value("screenhight"), "667");
  EXPECT_FALSE(r.params.value("password").toString().contains("sandbox123"));
}

// A refused or unreadable sign-in stores nothing and posts nothing.
TEST_F(HomeApiTest, FailedSignInStoresNothing) {
  const struct {
    const char* name;
    QVariantMap script;  // empty: the sandbox answers
    const char* password;
    QString msg;
  } cases[] = {
      {"wrong password", {}, "wrong", "手机号或密码错误"},
      {"integer status not zero", {{"status", "-1"}, {"msg", "封号"}}, "sandbox123", "封号"},
      {"data that does not decrypt",
       {{"status", "0"}, {"msg", "ok"}, {"data", "bm9wZQ=="}},
       "sandbox123",
       BaseAPI::kDataFailureText},
      {"data that is not an object",
       {{"status", "0"}, {"data", encWhole(QVariantList{1}, UserInfoAPI::kLogin)}},
       "sandbox123",
       BaseAPI::kDataFailureText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->clearScripts();
    if (!c.script.isEmpty()) script("/wlp/mouser_618/login.do", c.script);
    SignInWatch watch("13800138000");
    ModelOutcome o;
    model().loginWithPhone("13800138000", c.password, o.block());
    ASSERT_TRUE(o.wait());
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.msg, c.msg);
    EXPECT_TRUE(watch.events.isEmpty());
    EXPECT_FALSE(UserDefaults::standard().contains(kUserDefaultsLastUserAccountId));
    EXPECT_FALSE(UserInfoItem::sharedUser().isLogin());
    EXPECT_EQ(store->count(), 0);
  }
}

// The integer status of the sign-ins: a number 0 passes where the text check
// would not, a status without digits does not; a request with a wrong token
// gets the server's refusal.
TEST_F(HomeApiTest, SignInIntegerStatusAndTokenRefusal) {
  const QVariantMap user{{"accountId", "10001"}, {"sign", "S1"}, {"nickname", "甲"}};
  const QString data = encWhole(user, UserInfoAPI::kLogin);
  const struct {
    QVariant status;
    bool ok;
  } statuses[] = {{0, true}, {"0", true}, {"00", true}, {"1", false}, {"abc", false}};
  for (const auto& s : statuses) {
    SCOPED_TRACE(s.status.toString().toStdString());
    script("/wlp/mouser_618/login.do", {{"status", s.status}, {"msg", "m"}, {"data", data}});
    ModelOutcome o;
    model().loginWithPhone("13800138000", "pw", o.block());
    ASSERT_TRUE(o.wait());
    EXPECT_EQ(o.ok, s.ok);
    EXPECT_EQ(UserInfoItem::sharedUser().sign() == "S1", s.ok);
    UserInfoItem::sharedUser().logout();
  }
  server->clearScripts();

  Outcome refused;
  BaseAPI::sharedAPI().post(
      UserInfoAPI::kLogin.url(),
      {{"appid", "x"}, {"phone", "y"}, {"password", "z"}, {"token", "12345678"}},
      [&](const std::optional<QVariantMap>& json, const QString& msg, bool ok) {
        refused = {json, msg, ok, 1};
      });
  ASSERT_TRUE(sandboxWaitUntil([&] { return refused.calls > 0; }));
  ASSERT_TRUE(refused.json.has_value());
  EXPECT_EQ(refused.json->value("status"), "1");
  EXPECT_EQ(refused.msg, SandboxServer::kTokenFailureText);
  EXPECT_FALSE(refused.json->contains("data"));
}

// The social sign-in stores the caller's account in the record, tells
// whether a phone is bound, and keeps no password and no user default.
TEST_F(HomeApiTest, SocialSignIn) {
  SignInWatch watch("");
  ModelOutcome o;
  model().loginForOtherWithAccount("qq-token-1", "1", "QQ用户", "http://example.com/a.png",
                                   o.block());
  ASSERT_TRUE(o.wait());
  ASSERT_TRUE(o.ok) << o.msg.toStdString();
  EXPECT_FALSE(o.as<SocialSignIn>().phoneBound);
  EXPECT_EQ(UserInfoItem::sharedUser().account(), "qq-token-1");
  EXPECT_TRUE(UserInfoItem::sharedUser().isLogin());
  EXPECT_EQ(UserInfoItem::unarchive().account(), "qq-token-1");
  EXPECT_EQ(store->count(), 0);
  EXPECT_FALSE(UserDefaults::standard().contains(kUserDefaultsLastUserAccountId));
  EXPECT_FALSE(UserDefaults::standard().contains(kUserDefaultsBindPhone));
  EXPECT_EQ(watch.events.size(), 2);
  EXPECT_TRUE(lastRequest("/wlp/mouser_618/updatePush.do").path.isEmpty());
}

namespace {
struct AccountStep {
  const char* name;
  std::function<void(ModelOutcome::Block)> call;
  bool ok;
  const char* msg;
};
}  // namespace

// Registration, code checks and password reset against the sandbox (its SMS
// code is "123456"): each step's reply, then signing in with the result.
TEST_F(HomeApiTest, RegistrationAndPasswordReset) {
  const AccountStep steps[] = {
      {"code for a taken phone", [](auto b) { model().fetchAuthCodeWithPhone("13800138000", b); },
       false, "该手机号已注册"},
      {"code for a new phone", [](auto b) { model().fetchAuthCodeWithPhone("13700137000", b); },
       true, "验证码已发送,请注意查收"},
      {"wrong code",
       [](auto b) { model().verifyAuthCodeWithPhone("13700137000", "000000", "1", b); }, false,
       "验证码错误"},
      {"right code",
       [](auto b) { model().verifyAuthCodeWithPhone("13700137000", "123456", "1", b); }, true,
       "验证成功"},
      {"register with a wrong code",
       [](auto b) { model().registerWithPhone("13700137000", "newpass1", "111111", b); }, false,
       "验证码错误"},
      {"register",
       [](auto b) { model().registerWithPhone("13700137000", "newpass1", "123456", b); }, true,
       "注册成功"},
      {"register Taiwan",
       [](auto b) { model().registerForTaiwanWithPhone("0912345678", "twpass1", b); }, true,
       "注册成功"},
      {"reset code", [](auto b) { model().fetchAuthCodeForForgetpassWithPhone("13700137000", b); },
       true, "验证码已发送,请注意查收"},
      {"reset",
       [](auto b) {
         model().resetPasswordForForgetpassWithPhone("13700137000", "newpass2", "123456", b);
       },
       true, "密码重置成功"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    ModelOutcome o;
    s.call(o.block());
    ASSERT_TRUE(o.wait());
    EXPECT_EQ(o.ok, s.ok);
    EXPECT_EQ(o.msg, s.msg);
    EXPECT_FALSE(UserInfoItem::sharedUser().isLogin());
  }
  signIn("13700137000", "newpass2");
  EXPECT_EQ(UserInfoItem::sharedUser().phoneaccount(), "13700137000");
}

// The two registrations share their keys: equal tokens for equal values.
TEST_F(HomeApiTest, RegistrationsShareTheirKeys) {
  ModelOutcome a, b;
  model().registerWithPhone("0911111111", "pw1234", "123456", a.block());
  ASSERT_TRUE(a.wait());
  model().registerForTaiwanWithPhone("0911111111", "pw1234", b.block());
  ASSERT_TRUE(b.wait());
  EXPECT_EQ(lastRequest("/wlp/mouser_618/register.do").params.value("token"),
            lastRequest("/wlp/mouser_618/registerForTaiwan.do").params.value("token"));
  EXPECT_FALSE(lastRequest("/wlp/mouser_618/registerForTaiwan.do").params.contains("regcode"));
}

// Phone binding: "regcode" with a code, "bindtype" without; signed with the
// user's sign (the sandbox checks the token against it).
TEST_F(HomeApiTest, PhoneBinding) {
  signIn();
  ModelOutcome withCode, withoutCode;
  model().bindPhoneWithPhone("13800138000", "sandbox123", "123456", "1", withCode.block());
  ASSERT_TRUE(withCode.wait());
  EXPECT_TRUE(withCode.ok) << withCode.msg.toStdString();
  HttpRequest r = lastRequest("/wlp/mouser_618/bindPhone.do");
  EXPECT_EQ(r.params.value("regcode"), "123456");
  EXPECT_FALSE(r.params.contains("bindtype"));

  model().bindPhoneWithPhone("13800138000", "sandbox123", "", "2", withoutCode.block());
  ASSERT_TRUE(withoutCode.wait());
  EXPECT_TRUE(withoutCode.ok);
  r = lastRequest("/wlp/mouser_618/bindPhone.do");
  EXPECT_EQ(r.params.value("bindtype"), "2");
  EXPECT_FALSE(r.params.contains("regcode"));
}

// The refresh and the head image write the record, archive it and post the
// update once before the block; the head image changes only its address.
TEST_F(HomeApiTest, ProfileRefreshAndHeadImage) {
  signIn();
  UserInfoItem& user = UserInfoItem::sharedUser();
  user.setNickname("本地旧名");
  int updates = 0;
  QObject owner;
  NotificationCenter::defaultCenter().addObserver(&owner, kFLNotificationForUserInfoUpdate,
                                                  [&](const Notification&) { ++updates; });

  ModelOutcome refresh;
  model().queryUserDetail([&, inner = refresh.block()](const QString& m, ResultStatus k) {
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(UserInfoItem::unarchive().nickname(), "摇一摇达人");
    inner(m, k);
  });
  ASSERT_TRUE(refresh.wait());
  ASSERT_TRUE(refresh.ok);
  EXPECT_EQ(user.nickname(), "摇一摇达人");

  ModelOutcome none;
  model().uploadheadWithHeadportrait(QByteArray(), none.block());
  EXPECT_EQ(none.calls, 1);  // at once, no request
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.msg, BaseAPI::kDataFailureText);
  EXPECT_TRUE(lastRequest("/wlp/mouser_618/uploadhead.do").path.isEmpty());

  user.setNickname("本地新名");
  const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a1fa0");
  ModelOutcome head;
  model().uploadheadWithHeadportrait(png, head.block());
  ASSERT_TRUE(head.wait());
  ASSERT_TRUE(head.ok);
  EXPECT_EQ(lastRequest("/wlp/mouser_618/uploadhead.do").params.value("headportrait"),
            "89504e470d0a1a0a1fa0");
  const QString url = user.headportrait();
  EXPECT_FALSE(url.isEmpty());
  EXPECT_EQ(user.nickname(), "本地新名");  // nothing else changed
  EXPECT_EQ(UserInfoItem::unarchive().headportrait(), url);
  EXPECT_EQ(updates, 2);
}

// Profile fields: only the given ones go out (all encrypted), the interests
// joined with ","; the other profile endpoints report the server's answer.
TEST_F(HomeApiTest, ProfileFieldsPasswordAndBinding) {
  signIn();
  UserDetailFields nicknameOnly;
  nicknameOnly.nickname = "新昵称";
  ModelOutcome saved;
  model().updateUserDetailWithNickname(nicknameOnly, saved.block());
  ASSERT_TRUE(saved.wait());
  ASSERT_TRUE(saved.ok);
  QStringList keys = lastRequest("/wlp/mouser_618/updateUserDetail.do").params.keys();
  keys.sort();
  EXPECT_EQ(keys, (QStringList{"accountId", "appid", "nickname", "token"}));

  UserDetailFields interests;
  interests.favorite = {"a", "b"};
  interests.qq = "";
  ModelOutcome saved2;
  model().updateUserDetailWithNickname(interests, saved2.block());
  ASSERT_TRUE(saved2.wait());
  const QVariantMap* account = SandboxUsers::of(*server).byAccountId("10001");
  EXPECT_EQ(account->value("favorite"), "a,b");
  EXPECT_EQ(account->value("qq"), "");
  EXPECT_EQ(account->value("nickname"), "新昵称");

  UserDetailFields noInterests;
  noInterests.favorite = {};
  ModelOutcome saved3;
  model().updateUserDetailWithNickname(noInterests, saved3.block());
  ASSERT_TRUE(saved3.wait());
  EXPECT_FALSE(lastRequest("/wlp/mouser_618/updateUserDetail.do").params.contains("favorite"));

  ModelOutcome wrongOld, changed;
  model().updateOldPassOldpass("nope", "another1", wrongOld.block());
  ASSERT_TRUE(wrongOld.wait());
  EXPECT_FALSE(wrongOld.ok);
  EXPECT_EQ(wrongOld.msg, "原密码错误");
  EXPECT_EQ(UserInfoItem::sharedUser().password(), "sandbox123");  // a refusal keeps it
  model().updateOldPassOldpass("sandbox123", "another1", changed.block());
  ASSERT_TRUE(changed.wait());
  EXPECT_TRUE(changed.ok);
  // The kept password follows the change, so the launch's silent sign-in works.
  EXPECT_EQ(UserInfoItem::sharedUser().password(), "another1");
  EXPECT_EQ(store->readPassword(UserInfoItem::passwordStoreKey()), "another1");
  UserInfoItem::resetSharedUser();
  EXPECT_EQ(UserInfoItem::sharedUser().password(), "another1");

  ModelOutcome bound;
  model().bindOtherAccountWithAccount("wb-token", "2", bound.block());
  ASSERT_TRUE(bound.wait());
  EXPECT_TRUE(bound.ok);
  EXPECT_EQ(lastRequest("/wlp/mouser_618/bindOtherAccount.do").params.value("bindtype"), "2");
}

// The push registration goes out only with a registration id, and reports;
// the address-book match is a success for any dictionary reply.
TEST_F(HomeApiTest, PushRegistrationAndAddressBook) {
  signIn();
  ModelOutcome skipped;
  model().updatePushWithResultBlock(skipped.block());
  EXPECT_EQ(skipped.calls, 1);
  EXPECT_FALSE(skipped.ok);
  EXPECT_EQ(skipped.msg, UserInfoModel::kNoPushRegistrationText);
  EXPECT_TRUE(lastRequest("/wlp/mouser_618/updatePush.do").path.isEmpty());

  UserDefaults::standard().set(FLLiteralDefaultsKeys::kRegistrionID, "reg-9");
  UserInfoItem::sharedUser().setPushid("P-77");
  ModelOutcome sent;
  model().updatePushWithResultBlock(sent.block());
  ASSERT_TRUE(sent.wait());
  EXPECT_TRUE(sent.ok);
  EXPECT_EQ(lastRequest("/wlp/mouser_618/updatePush.do").params.value("pushid"), "P-77");

  ModelOutcome matched;
  model().matchAddressBookWithRequest(
      R"([{"name":"小王","phone":"13900139000"},{"name":"x","phone":"1"}])", matched.block());
  ASSERT_TRUE(matched.wait());
  ASSERT_TRUE(matched.ok);
  const auto& result = matched.as<QList<AddressBookMatch>>();
  ASSERT_EQ(result.size(), 1);  // the entry without a user id matched nobody
  EXPECT_EQ(result[0].userId(), "10002");
  EXPECT_EQ(result[0].name(), "小王");

  script("/wlp/mouser_618/matchingList.do", {{"status", "1"}, {"msg", "忙"}});
  ModelOutcome busy;
  model().matchAddressBookWithRequest("[]", busy.block());
  ASSERT_TRUE(busy.wait());
  EXPECT_TRUE(busy.ok);
  EXPECT_EQ(busy.msg, "忙");
}

// A refresh whose request left under one sign and comes back after a sign-out
// or under another sign changes nothing (record, archive, notification) and
// fails.
TEST_F(HomeApiTest, RefreshReplyAfterTheSignInChangedIsDropped) {
  int updates = 0;
  QObject owner;
  NotificationCenter::defaultCenter().addObserver(&owner, kFLNotificationForUserInfoUpdate,
                                                  [&](const Notification&) { ++updates; });
  const struct {
    const char* name;
    std::function<void()> between;  // runs after the request left
  } cases[] = {
      {"signed out", [] { UserInfoItem::sharedUser().logout(); }},
      {"another sign", [] { UserInfoItem::sharedUser().setSign("another-user-sign"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    signIn();
    UserInfoItem::sharedUser().setNickname("本地");
    ModelOutcome refresh;
    model().queryUserDetail(refresh.block());
    c.between();
    const QByteArray archived = [] {
      QFile f(UserInfoItem::userInfoFilePath());
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    updates = 0;
    ASSERT_TRUE(refresh.wait());
    EXPECT_FALSE(refresh.ok);
    EXPECT_EQ(refresh.msg, BaseAPI::kDataFailureText);
    EXPECT_NE(UserInfoItem::sharedUser().nickname(), "摇一摇达人");
    QFile f(UserInfoItem::userInfoFilePath());
    EXPECT_EQ(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), archived);
    EXPECT_EQ(updates, 0);
  }
}
