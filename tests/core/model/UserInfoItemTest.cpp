/*
 * These tests cover the signed-in user record: its archive file, the password kept apart in the
 * credential store, sign-out, merging a login reply, and the derived text getters. Each test
 * starts from empty app files and a fresh in-memory store. relaunch() drops the shared user, so
 * the next sharedUser() call reads the file and the store again as a new launch would. fullReply
 * supplies a reply in which every copied key has a distinct value.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "ModelTestSupport.h"
#include "core/model/FLNotificationNames.h"
#include "platform/KeyedArchive.h"

namespace {

// The 26 fields that signing out empties.
const char* const kClearedFields[] = {
    "accountId",   "account",          "headportrait", "allpoints",  "nickname",
    "sign",        "msisdn",           "linkname",     "address",    "bankno",
    "bankname",    "realname",         "qq",           "email",      "age",
    "sex",         "occupation",       "favorite",     "income",     "datacompletion",
    "isbindPhone", "isbindOtherLogin", "phoneaccount", "totalbonus", "password",
    "prizecount"};

// A full login reply: every copied key with a distinct value.
QVariantMap fullReply() {
  QVariantMap reply;
  // Each cleared field gets "v_" plus its own name, for example "v_qq", so a read-back value can
  // be matched to its key.
  for (const char* key : kClearedFields)
    reply.insert(key, QStringLiteral("v_%1").arg(key));
  // pushid and userAreaID are outside the cleared list; the logout test checks that they survive
  // sign-out in memory.
  reply.insert("pushid", "push-1");
  reply.insert("userAreaID", "310000");
  // sign and password are overwritten after the loop so they carry recognisable values; the
  // password's text is later searched for in the file.
  reply.insert("sign", "SIGN-123");
  reply.insert("password", "secret-pw");
  return reply;
}

using UserInfoItemTest = ModelTest;

// On a fresh install the shared user creates an empty archive file. The area defaults to "0", and
// the password is null rather than merely empty.
TEST_F(UserInfoItemTest, FreshInstallIsSignedOutWithEmptyArchiveFile) {
  UserInfoItem& user = UserInfoItem::sharedUser();
  EXPECT_FALSE(user.isLogin());
  EXPECT_EQ(user.accountId(), "");
  EXPECT_EQ(user.userAreaID(), "0");
  EXPECT_TRUE(user.password().isNull());
  const QFileInfo file(UserInfoItem::userInfoFilePath());
  EXPECT_TRUE(file.exists());
  EXPECT_EQ(file.size(), 0);
}

TEST_F(UserInfoItemTest, ArchiveRoundTripKeepsEveryFieldAndThePasswordOutOfTheFile) {
  UserInfoItem& user = UserInfoItem::sharedUser();
  user.updateUser(fullReply());
  user.setAdvId("not-archived");
  ASSERT_TRUE(user.archive());

  // The file holds no password, nowhere.
  QFile file(UserInfoItem::userInfoFilePath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_FALSE(bytes.contains("secret-pw"));
  EXPECT_FALSE(bytes.contains(QStringLiteral("secret-pw").toUtf8()));
  const QVariantMap stored = KeyedArchive::read(file.fileName())->value("kUserLoginKey").toMap();
  EXPECT_FALSE(stored.contains("password"));
  EXPECT_EQ(stored.size(), 27);  // 25 mapped fields, account and userAreaID
  // The password is kept in the credential store under passwordStoreKey instead of in the archive.
  EXPECT_EQ(store->readPassword(UserInfoItem::passwordStoreKey()), "secret-pw");

  relaunch();
  const UserInfoItem& back = UserInfoItem::sharedUser();
  EXPECT_TRUE(back.isLogin());
  EXPECT_EQ(back.sign(), "SIGN-123");
  EXPECT_EQ(back.account(), "v_account");
  EXPECT_EQ(back.pushid(), "push-1");
  EXPECT_EQ(back.userAreaID(), "310000");
  EXPECT_EQ(back.password(), "secret-pw");
  // advId was set before archiving but is not part of the archive, so it comes back empty.
  EXPECT_EQ(back.advId(), "");
  for (const char* key : kClearedFields) {
    // sign and password hold the overwritten values checked above, not "v_" text, so the loop
    // skips them.
    if (QLatin1String(key) == "sign" || QLatin1String(key) == "password") continue;
    EXPECT_EQ(back.text(key), QStringLiteral("v_%1").arg(key)) << key;
  }
}

// With the store unavailable, archiving still succeeds and the sign-in survives a relaunch. The
// password stays null even once the store is available again.
TEST_F(UserInfoItemTest, WithoutACredentialStoreThePasswordIsNotKept) {
  store->setAvailable(false);
  UserInfoItem& user = UserInfoItem::sharedUser();
  user.updateUser(fullReply());
  EXPECT_TRUE(user.archive());
  relaunch();
  store->setAvailable(true);
  EXPECT_TRUE(UserInfoItem::sharedUser().isLogin());
  EXPECT_TRUE(UserInfoItem::sharedUser().password().isNull());
}

TEST_F(UserInfoItemTest, DamagedArchiveStartsSignedOutAndForgetsThePassword) {
  UserInfoItem::sharedUser().updateUser(fullReply());
  ASSERT_TRUE(UserInfoItem::sharedUser().archive());
  const QString path = UserInfoItem::userInfoFilePath();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  const QByteArray bytes = file.readAll();
  file.seek(0);
  // Writing only overwrites bytes, so the resize below is what actually cuts the file to half its
  // length.
  file.write(bytes.left(bytes.size() / 2));
  file.resize(bytes.size() / 2);
  file.close();

  relaunch();
  EXPECT_FALSE(UserInfoItem::sharedUser().isLogin());
  EXPECT_EQ(UserInfoItem::sharedUser().accountId(), "");
  // Reading a damaged archive also empties the credential store.
  EXPECT_EQ(store->count(), 0);
}

TEST_F(UserInfoItemTest, LogoutClears26FieldsKeepsPushAndAreaAndSticks) {
  NotificationRecorder notes;
  UserInfoItem& user = UserInfoItem::sharedUser();
  user.updateUser(fullReply());
  ASSERT_TRUE(user.archive());
  // logout must drop this cached entry; that is checked after the call.
  auto cached = FLLocalCache::autoCreateGetDataWithKey<QObject>("kMyPrizes");

  EXPECT_TRUE(user.logout());
  for (const char* key : kClearedFields) {
    // Cleared fields are set to empty text rather than left unset.
    EXPECT_TRUE(user.isSet(key)) << key;
    EXPECT_EQ(user.text(key), "") << key;
  }
  EXPECT_EQ(user.pushid(), "push-1");
  EXPECT_EQ(user.userAreaID(), "310000");
  EXPECT_FALSE(user.isLogin());
  EXPECT_EQ(notes.count(kFLNotificationForUserLogout), 1);
  EXPECT_EQ(store->count(), 0);
  EXPECT_FALSE(FLLocalCache::notCreateGetDataWithKey("kMyPrizes"));

  // In memory, pushid and the area survive logout, but after a relaunch they read back as empty
  // and "0".
  relaunch();
  EXPECT_FALSE(UserInfoItem::sharedUser().isLogin());
  EXPECT_EQ(UserInfoItem::sharedUser().pushid(), "");  // gone with the file
  EXPECT_EQ(UserInfoItem::sharedUser().userAreaID(), "0");
  EXPECT_TRUE(UserInfoItem::sharedUser().password().isNull());
}

TEST_F(UserInfoItemTest, LogoutSticksWhenTheArchiveCannotBeRemoved) {
  UserInfoItem& user = UserInfoItem::sharedUser();
  user.updateUser(fullReply());
  ASSERT_TRUE(user.archive());
  // The remover reports failure, yet logout still returns true, posts once, and a relaunch still
  // finds no signed-in user.
  UserInfoItem::setFileRemover([](const QString&) { return false; });
  NotificationRecorder notes;

  EXPECT_TRUE(user.logout());
  EXPECT_EQ(notes.count(kFLNotificationForUserLogout), 1);

  relaunch();
  EXPECT_FALSE(UserInfoItem::sharedUser().isLogin());
  EXPECT_EQ(UserInfoItem::sharedUser().accountId(), "");
  EXPECT_TRUE(UserInfoItem::sharedUser().password().isNull());
}

TEST_F(UserInfoItemTest, UpdateUserRules) {
  UserInfoItem user;
  user.setNickname("old nick");
  user.setAllpoints("100");
  user.setSign("S1");
  user.setQq("123");

  // The cases run in order on one object, so each starts from the state the previous one left. In
  // these cases isLogin is true exactly when sign is non-empty.
  struct Case {
    QVariantMap reply;
    QString nickname, allpoints, sign, qq;
    bool login;
  } cases[] = {
      // Empty nickname skipped, empty sign copied: signed out in memory.
      {{{"nickname", ""}, {"sign", ""}}, "old nick", "100", "", "123", false},
      // Null and missing values leave the fields as they were.
      {{{"allpoints", QVariant::fromValue(nullptr)}, {"sign", "S2"}},
       "old nick",
       "100",
       "S2",
       "123",
       true},
      // Values come across as they are, numbers included.
      {{{"allpoints", 250}, {"nickname", "新"}}, "新", "250", "S2", "123", true},
  };
  for (const Case& c : cases) {
    user.updateUser(c.reply);
    EXPECT_EQ(user.nickname(), c.nickname);
    EXPECT_EQ(user.allpoints(), c.allpoints);
    EXPECT_EQ(user.sign(), c.sign);
    EXPECT_EQ(user.qq(), c.qq);
    EXPECT_EQ(user.isLogin(), c.login);
  }
}

// updateUser stores the area silently and writes nothing. setUserAreaID posts the change
// notification, and its value survives a relaunch.
TEST_F(UserInfoItemTest, UpdateUserStoresAreaWithoutPostingOrArchiving) {
  NotificationRecorder notes;
  UserInfoItem& user = UserInfoItem::sharedUser();
  user.updateUser({{"userAreaID", "110000"}});
  EXPECT_EQ(user.userAreaID(), "110000");
  EXPECT_EQ(notes.count(kFLNotificationForUserAreaIDChanged), 0);
  EXPECT_EQ(QFileInfo(UserInfoItem::userInfoFilePath()).size(), 0);

  user.setUserAreaID("440300");
  EXPECT_EQ(notes.count(kFLNotificationForUserAreaIDChanged), 1);
  relaunch();
  EXPECT_EQ(UserInfoItem::sharedUser().userAreaID(), "440300");
}

// Seven or fewer characters are shown as they are. Otherwise the four characters at positions 3 to
// 6 become stars: "12345678" keeps "123" and "8". A number is masked as its text.
TEST_F(UserInfoItemTest, PhoneaccountWithStar) {
  const struct {
    QVariant phone;
    QString shown;
  } cases[] = {
      {QVariant(), ""},
      {"1234567", "1234567"},
      {"13812345678", "138****5678"},
      {"12345678", "123****8"},
      {QVariant(13812345678LL), "138****5678"},
  };
  for (const auto& c : cases) {
    UserInfoItem user;
    user.setPhoneaccount(c.phone);
    EXPECT_EQ(user.phoneaccountWithStar(), c.shown) << c.phone.toString().toStdString();
  }
}

TEST_F(UserInfoItemTest, FavoriteArray) {
  UserInfoItem user;
  // An empty favorite gives a one-element list holding an empty string, not an empty list.
  EXPECT_EQ(user.favoriteArray(), QStringList{""});
  user.setFavorite("读书,旅游");
  EXPECT_EQ(user.favoriteArray(), (QStringList{"读书", "旅游"}));
  // The list is derived from favorite, so setting it directly changes nothing.
  user.setFavoriteArray({"ignored"});
  EXPECT_EQ(user.favoriteArray(), (QStringList{"读书", "旅游"}));
}

// The description marks sign as hidden, and neither the sign's value nor the password appears in
// it.
TEST_F(UserInfoItemTest, DescriptionHidesTheSign) {
  UserInfoItem user;
  user.updateUser(fullReply());
  const QString text = user.description();
  EXPECT_FALSE(text.contains("SIGN-123"));
  EXPECT_FALSE(text.contains("secret-pw"));
  EXPECT_TRUE(text.contains("[sign=<hidden>]"));
  EXPECT_TRUE(text.startsWith("UserInfoItem:{"));
}

}  // namespace
