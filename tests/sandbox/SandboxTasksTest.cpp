// Each account's task list follows what that account did: its head image,
// its profile, the rooms it joined that day (on the server's clock); a task
// reads collected only once the account collected it on this server, and
// collecting pays once (a daily task once a day).
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "SandboxClient.h"
#include "SandboxServerTest.h"
#include "core/net/FLEncrypt.h"
#include "server/SandboxUsers.h"
#include "server/SandboxWallet.h"

namespace {

const ApiEndpoint kRegister{"user", "wlp/mouser_618", "register.do"};
const ApiEndpoint kSocialLogin{"user", "wlp/mouser_618", "loginForOther.do"};
const ApiEndpoint kUploadHead{"user", "wlp/mouser_618", "uploadhead.do"};
const ApiEndpoint kUpdateProfile{"user", "wlp/mouser_618", "updateUserDetail.do"};
const ApiEndpoint kJoinRoom{"rooms", "wlp/moshake_618", "shakeAndGoRoom.do"};
const ApiEndpoint kPracticeThrow{"rooms", "wlp/moshake_618", "shakeBoPrize.do"};
const ApiEndpoint kTasks{"tasks", "wlp/mousercenter_618", "queryTaskList.do"};
const ApiEndpoint kCollect{"tasks", "wlp/mousercenter_618", "getTaskPoints.do"};

const QString kShakeTask = QStringLiteral("20141110001");
const QString kSignInTask = QStringLiteral("20141110002");
const QString kProfileTask = QStringLiteral("20141110003");
const QString kHeadTask = QStringLiteral("20141110004");
const QString kDownloadTask = QStringLiteral("20141110005");
const QString kRoomTask = QStringLiteral("20141110006");
// A coin room of the sample (10 coins a join) with free seats.
const QString kCoinRoom = QStringLiteral("PM500");
constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;

class SandboxTasks : public SandboxServerTest {
 protected:
  void SetUp() override {
    SandboxServerTest::SetUp();
    server.http().setClock([this] { return clockMs; });
  }

  // Registers the phone through the route and speaks for the new account.
  void registerAs(SandboxClient& as, const QString& phone) {
    const QVariantMap reply =
        as.encoded(kRegister, {{"appid", "1"}, {"password", "pw123456"}, {"phone", phone}},
                   {{"regcode", "123456"}}, false);
    ASSERT_EQ(reply.value("status"), "0") << reply.value("msg").toString().toStdString();
    ASSERT_TRUE(as.signIn(phone, "pw123456"));
  }
  static QVariantMap user(SandboxClient& as) {
    return {{"accountId", as.accountId()}, {"appid", "1"}};
  }
  // Each task's "isfinish" as the account's list reads it, by task id.
  static QMap<QString, QString> states(SandboxClient& as) {
    const QVariantMap reply = as.encoded(kTasks, user(as));
    EXPECT_EQ(reply.value("status"), "0");
    QMap<QString, QString> out;
    for (const QVariant& v : reply.value("data").toList()) {
      const QVariantMap task = v.toMap();
      out.insert(FLEncrypt::desDecrypt(task.value("tasklistid").toString(), kTasks.keys().desKey)
                     .value_or(QString()),
                 task.value("isfinish").toString());
    }
    return out;
  }
  static QString state(SandboxClient& as, const QString& task) { return states(as).value(task); }
  // Collects the task's coins: "0" and the points, or the refusal's status
  // and message.
  static QString collect(SandboxClient& as, const QString& task) {
    QVariantMap form = user(as);
    form.insert("tasklistid", task);
    const QVariantMap reply = as.encoded(kCollect, form);
    return reply.value("status").toString() + ' ' +
           (reply.value("status") == "0" ? reply.value("data").toMap().value("points")
                                         : reply.value("msg"))
               .toString();
  }
  qint64 coins(SandboxClient& as) { return SandboxWallet::coins(server, as.accountId()); }
  static QString updateProfile(SandboxClient& as, const QVariantMap& fields) {
    QVariantMap form = user(as);
    form.insert(fields);
    return as.encoded(kUpdateProfile, form).value("status").toString();
  }
  static QString join(SandboxClient& as, const QString& room, const ApiEndpoint& endpoint) {
    QVariantMap form = user(as);
    form.insert("prizemessageid", room);
    const QVariantMap reply = as.encoded(endpoint, form);
    return reply.value("status").toString() + ' ' + reply.value("msg").toString();
  }

  qint64 clockMs = 0;
};

// A new account has no head image: the task is open and pays nothing until
// it uploads one; then it is done, pays once and stays collected (also on
// later days). Its collection is its own: a sample account that has a head
// image reads the task done, not collected.
TEST_F(SandboxTasks, TheHeadImageTaskIsDoneOnceTheAccountSetsOne) {
  SandboxClient fresh(server), sample(server);
  registerAs(fresh, "13600136001");
  ASSERT_TRUE(sample.signIn("13800138000", "sandbox123"));
  EXPECT_EQ(state(fresh, kHeadTask), "3");
  const qint64 before = coins(fresh);
  EXPECT_EQ(collect(fresh, kHeadTask), "1 任务还未完成");
  EXPECT_EQ(coins(fresh), before);

  const QVariantMap upload =
      fresh.encoded(kUploadHead, user(fresh), {{"headportrait", "ffd8ffe00102"}});
  ASSERT_EQ(upload.value("status"), "0") << upload.value("msg").toString().toStdString();
  EXPECT_EQ(state(fresh, kHeadTask), "2");
  EXPECT_EQ(collect(fresh, kHeadTask), "0 +30摇币");
  EXPECT_EQ(coins(fresh), before + 30);
  EXPECT_EQ(state(fresh, kHeadTask), "1");
  EXPECT_EQ(collect(fresh, kHeadTask), "1 奖励已领取");
  // A second picture replaces the first and pays nothing more.
  ASSERT_EQ(
      fresh.encoded(kUploadHead, user(fresh), {{"headportrait", "ffd8ffe00103"}}).value("status"),
      "0");
  EXPECT_EQ(state(fresh, kHeadTask), "1");
  clockMs += kDayMs;
  EXPECT_EQ(state(fresh, kHeadTask), "1");
  EXPECT_EQ(collect(fresh, kHeadTask), "1 奖励已领取");
  EXPECT_EQ(coins(fresh), before + 30);

  EXPECT_EQ(state(sample, kHeadTask), "2");
}

// The profile is filled when it has what profile completion asks for: a
// nickname, the sex (1 or 2; 0 is none chosen) and a favourite ad type.
TEST_F(SandboxTasks, TheProfileTaskIsDoneOnlyWhileTheProfileIsFilled) {
  SandboxClient as(server);
  registerAs(as, "13600136002");
  EXPECT_EQ(state(as, kProfileTask), "3");  // a nickname only
  const struct {
    const char* nickname;
    const char* sex;
    const char* favorite;
    const char* state;
  } cases[] = {
      {"摇友", "0", "美食", "3"},  // completion confirmed without a sex
      {"摇友", "", "美食", "3"},  {"摇友", "1", "", "3"},          {"", "2", "美食", "3"},
      {"摇友", "1", "美食", "2"}, {"摇友", "2", "美食,旅游", "2"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(
        updateProfile(as, {{"nickname", c.nickname}, {"sex", c.sex}, {"favorite", c.favorite}}),
        "0");
    EXPECT_EQ(state(as, kProfileTask), c.state) << c.nickname << '/' << c.sex << '/' << c.favorite;
  }
  const qint64 before = coins(as);
  EXPECT_EQ(collect(as, kProfileTask), "0 +50摇币");
  EXPECT_EQ(collect(as, kProfileTask), "1 奖励已领取");
  EXPECT_EQ(coins(as), before + 50);
  EXPECT_EQ(state(as, kProfileTask), "1");
}

// The room task is done on a day (of the server's clock) the account joined a
// room: not by a refused join or a practice throw, not for another account,
// and not the next day until it joins again; it pays once a day. The daily
// sign-in is done every day and pays once a day too.
TEST_F(SandboxTasks, DailyTasksAreDoneAndCollectedDayByDay) {
  SandboxClient as(server), other(server);
  registerAs(as, "13600136003");
  ASSERT_TRUE(other.signIn("13900139000", "sandbox456"));
  const qint64 before = coins(as);
  EXPECT_EQ(state(as, kRoomTask), "3");
  EXPECT_EQ(join(as, "PM999", kJoinRoom), "1 房间不存在");
  EXPECT_EQ(join(as, kCoinRoom, kPracticeThrow).left(1), "0");
  EXPECT_EQ(state(as, kRoomTask), "3");
  EXPECT_EQ(collect(as, kRoomTask), "1 任务还未完成");

  EXPECT_EQ(join(as, kCoinRoom, kJoinRoom), "0 参与成功");
  EXPECT_EQ(state(as, kRoomTask), "2");
  EXPECT_EQ(state(other, kRoomTask), "3");
  EXPECT_EQ(collect(as, kRoomTask), "0 +20摇币");
  EXPECT_EQ(collect(as, kSignInTask), "0 +10摇币");
  EXPECT_EQ(state(as, kRoomTask), "1");
  EXPECT_EQ(state(as, kSignInTask), "1");
  EXPECT_EQ(state(other, kSignInTask), "2");
  EXPECT_EQ(join(as, kCoinRoom, kJoinRoom), "0 参与成功");
  EXPECT_EQ(state(as, kRoomTask), "1");
  EXPECT_EQ(collect(as, kRoomTask), "1 奖励已领取");
  EXPECT_EQ(collect(as, kSignInTask), "1 奖励已领取");
  EXPECT_EQ(coins(as), before - 10 + 20 + 10 - 10);

  clockMs += kDayMs;
  EXPECT_EQ(state(as, kRoomTask), "3");
  EXPECT_EQ(state(as, kSignInTask), "2");
  EXPECT_EQ(collect(as, kRoomTask), "1 任务还未完成");
  EXPECT_EQ(join(as, kCoinRoom, kJoinRoom), "0 参与成功");
  EXPECT_EQ(state(as, kRoomTask), "2");
  EXPECT_EQ(collect(as, kRoomTask), "0 +20摇币");
  EXPECT_EQ(collect(as, kSignInTask), "0 +10摇币");
  EXPECT_EQ(coins(as), before - 10 + 20 + 10 - 10 - 10 + 20 + 10);
}

// What each kind of account reads before it does anything here: the sample
// accounts by their sample profiles, a new phone account and a new social
// account (whose platform gave a picture) by theirs.
TEST_F(SandboxTasks, EachAccountStartsFromItsOwnRecord) {
  SandboxClient first(server), second(server), phone(server), social(server);
  ASSERT_TRUE(first.signIn("13800138000", "sandbox123"));
  ASSERT_TRUE(second.signIn("13900139000", "sandbox456"));
  registerAs(phone, "13600136004");
  ASSERT_EQ(social
                .encoded(kSocialLogin,
                         {{"account", "qq-token-1"}, {"appid", "1"}, {"nickname", "QQ用户"}},
                         {{"bindtype", "1"}, {"headportrait", "http://example.com/q.png"}}, false)
                .value("status"),
            "0");
  social.useAccount(*SandboxUsers::of(server).bySocial("1", "qq-token-1"));

  // The daily and the offer wall's tasks read alike for all: not shaken, the
  // sign-in done, nothing downloaded, no room joined.
  const struct {
    const char* name;
    SandboxClient& as;
    const char* profile;
    const char* head;
  } cases[] = {
      {"first sample", first, "2", "2"},    // nickname, sex 1, two favourites
      {"second sample", second, "3", "2"},  // no favourite
      {"new phone account", phone, "3", "3"},
      {"new social account", social, "3", "2"},
  };
  for (const auto& c : cases) {
    const QMap<QString, QString> expected{{kShakeTask, "3"},         {kSignInTask, "2"},
                                          {kProfileTask, c.profile}, {kHeadTask, c.head},
                                          {kDownloadTask, "3"},      {kRoomTask, "3"}};
    EXPECT_EQ(states(c.as), expected) << c.name;
    EXPECT_EQ(collect(c.as, kDownloadTask), "1 任务还未完成") << c.name;
  }
}

// The sample's state speaks for a task done, never for a collection: a
// task the file marks collected reads done for every account until that
// account collects it.
TEST_F(SandboxTasks, ACollectionInTheSampleIsNobodys) {
  // The sample's data files, with the sign-in task marked collected.
  QTemporaryDir dir;
  ASSERT_TRUE(copySampleData(dir.path()));
  QVariantList tasks = server.sampleData("tasks/queryTaskList.json").toList();
  for (QVariant& v : tasks) {
    QVariantMap task = v.toMap();
    if (task.value("tasklistid") == kSignInTask) task.insert("isfinish", "1");
    v = task;
  }
  QFile file(dir.path() + "/tasks/queryTaskList.json");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(QJsonDocument::fromVariant(tasks).toJson());
  file.close();
  server.setDataDir(dir.path());

  SandboxClient first(server), second(server);
  ASSERT_TRUE(first.signIn("13800138000", "sandbox123"));
  ASSERT_TRUE(second.signIn("13900139000", "sandbox456"));
  EXPECT_EQ(state(first, kSignInTask), "2");
  EXPECT_EQ(collect(first, kSignInTask), "0 +10摇币");
  EXPECT_EQ(state(first, kSignInTask), "1");
  EXPECT_EQ(state(second, kSignInTask), "2");
}

}  // namespace
