/*
 * Tests for FLClient start-up, stored preferences and counters, recent locations, push switches,
 * device information and system hooks, plus MACModel's address picking. The fixture's launch
 * relaunches, then sets the application version before reading currentClient, so the client made
 * at that read starts up as that version. Badge counters are checked in memory, in UserDefaults
 * and through the notifications caught by NotificationRecorder. The account tests sign in through
 * a helper that archives UserInfoItem before posting the login notification. Hooks and factories
 * installed by a test are removed at its end so later tests see the defaults.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QRegularExpression>
#include <functional>
#include <ostream>

#include "ModelTestSupport.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/model/MACModel.h"
#include "platform/UserDefaults.h"

namespace {

// Runs the client's start-up as a launch of the given app version.
class FLClientTest : public ModelTest {
 protected:
  // Later tests and the next launch read the build's real version again.
  void TearDown() override {
    QCoreApplication::setApplicationVersion(FL_APP_VERSION);
    ModelTest::TearDown();
  }
  FLClient& launch(const char* version) {
    relaunch();
    QCoreApplication::setApplicationVersion(version);
    return FLClient::currentClient();
  }
};

// On a first launch the version is stored under BUNDLE, both effects are on, and the guide starts
// at the left menu. All four counters read 0.
TEST_F(FLClientTest, FirstLaunchStoresDefaultsAndAsksForTheGuide) {
  FLClient& client = launch("3.2.0");
  UserDefaults& defaults = UserDefaults::standard();
  EXPECT_EQ(defaults.string("BUNDLE"), "3.2.0");
  EXPECT_TRUE(defaults.boolValue(SYSTEM_SHAKEMUSIC));
  EXPECT_TRUE(defaults.boolValue(SYSTEM_SHAKEGET));
  EXPECT_EQ(defaults.string(SYSTEM_NU_GUIDSTEP), kFLUserGuideStep_LeftMenu);
  EXPECT_TRUE(client.enableShakeEffect());
  EXPECT_TRUE(client.enablePrizeEffect());
  EXPECT_EQ(client.userGuidStepName(), kFLUserGuideStep_LeftMenu);
  EXPECT_TRUE(client.needNewUserGuid());
  EXPECT_EQ(client.prizePoolTipCount() + client.prizeUserPoolTipCount() +
                client.boAwardRoomTipCount() + client.messageCenterTipCount(),
            0);
  EXPECT_FALSE(client.shakeEnable());
  EXPECT_FALSE(client.bootAdvClosed());
  EXPECT_TRUE(client.showAwardAlert());
  EXPECT_TRUE(client.selectedLocations().isEmpty());
}

// Trace: relaunching 3.2.0 keeps everything. Going to 3.3.0 asks for the guide and reads the
// counters as 0, and it turns shake sound back on with the guide step at the left menu. A further
// 3.3.0 launch reads 5 and 2 again, yet keeps the sound and the step. So the counters are zeroed
// only for that run, while the other two stay reset.
TEST_F(FLClientTest, RepeatedLaunchLoadsAndUpdateResetsForOneRun) {
  FLClient* client = &launch("3.2.0");
  client->setEnableShakeEffect(false);
  client->setUserGuidStepName("");
  client->setPrizePoolTipCount(5);
  client->setMessageCenterTipCount(2);
  // One location, so every step can check it survives.
  client->addNewLocal("上海", "310000");

  struct Step {
    const char* version;
    bool newGuide;
    int prizePool;
    int messages;
    bool shakeSound;
    QString guideStep;
  } steps[] = {
      {"3.2.0", false, 5, 2, false, ""},                        // same version again
      {"3.3.0", true, 0, 0, true, kFLUserGuideStep_LeftMenu},   // update: counters read 0
      {"3.3.0", false, 5, 2, true, kFLUserGuideStep_LeftMenu},  // stored counters back
  };
  for (const Step& s : steps) {
    client = &launch(s.version);
    SCOPED_TRACE(s.version);
    EXPECT_EQ(client->needNewUserGuid(), s.newGuide);
    EXPECT_EQ(client->prizePoolTipCount(), s.prizePool);
    EXPECT_EQ(client->messageCenterTipCount(), s.messages);
    EXPECT_EQ(client->enableShakeEffect(), s.shakeSound);
    EXPECT_EQ(client->userGuidStepName(), s.guideStep);
    // Recent locations survive every launch, updates included.
    EXPECT_EQ(client->selectedLocations().size(), 1);
  }
}

// City codes in stored order, oldest first.
QStringList codesOf(const FLClient& client) {
  QStringList codes;
  for (const QVariant& entry : client.selectedLocations())
    codes << entry.toMap().value(SYSTEM_SELECTED_LOCATION_CityCode).toString();
  return codes;
}

// Trace: adding 1, 2, 2, 3, 4, 5 skips the second 2, since it repeats the last entry, so only 5
// notifications are posted. Four entries are kept, the newest, giving 2, 3, 4, 5. Adding 1 then
// appends it and drops 2.
TEST_F(FLClientTest, RecentLocationsKeepFourAndSkipARepeatOfTheLast) {
  FLClient& client = FLClient::currentClient();
  NotificationRecorder notes;
  for (const char* code : {"1", "2", "2", "3", "4", "5"})
    client.addNewLocal(QStringLiteral("城市%1").arg(code), code);
  EXPECT_EQ(codesOf(client), (QStringList{"2", "3", "4", "5"}));
  EXPECT_EQ(notes.count(kFLNotificationLocationChanged), 5);
  const QVariantMap last = notes.notes.last().userInfo;
  EXPECT_EQ(last.value(SYSTEM_SELECTED_LOCATION_CityName), "城市5");
  EXPECT_EQ(last.value(SYSTEM_SELECTED_LOCATION_CityCode), "5");

  client.addNewLocal("城市1", "1");
  EXPECT_EQ(codesOf(client), (QStringList{"3", "4", "5", "1"}));

  // A null text changes nothing; an older entry with the same code stays.
  notes.names.clear();
  // A null name or a null code is ignored, with no entry and no notification.
  client.addNewLocal(QString(), "9");
  client.addNewLocal("x", QString());
  EXPECT_EQ(codesOf(client), (QStringList{"3", "4", "5", "1"}));
  EXPECT_TRUE(notes.names.isEmpty());

  // The list is read back from storage after a restart.
  relaunch();
  EXPECT_EQ(codesOf(FLClient::currentClient()), (QStringList{"3", "4", "5", "1"}));
}

// Each setter stores 7 under its key; every setter except the rooms one posts its own
// notification, with an empty userInfo.
TEST_F(FLClientTest, CounterSettersStoreAndPostAllButTheRooms) {
  FLClient& client = FLClient::currentClient();
  struct Case {
    std::function<void(int)> set;
    const char* key;
    QString posted;
  } cases[] = {
      {[&](int n) { client.setPrizePoolTipCount(n); }, SYSTEM_TIP_PRIZEPOOL,
       kFLNotificationForNewPrizeCountChanged},
      {[&](int n) { client.setPrizeUserPoolTipCount(n); }, SYSTEM_TIP_USER_PRIZEPOOL,
       kFLNotificationForUserPrizePoolCountChanged},
      {[&](int n) { client.setBoAwardRoomTipCount(n); }, SYSTEM_TIP_BOAWARD, QString()},
      {[&](int n) { client.setMessageCenterTipCount(n); }, SYSTEM_TIP_MESSAGECENTER,
       kFLNotificationForMessagePoolCountChanged},
  };
  for (const Case& c : cases) {
    NotificationRecorder notes;
    c.set(7);
    EXPECT_EQ(UserDefaults::standard().integer(c.key), 7) << c.key;
    EXPECT_EQ(notes.names, c.posted.isEmpty() ? QStringList{} : QStringList{c.posted}) << c.key;
    EXPECT_TRUE(notes.notes.isEmpty() || notes.notes.first().userInfo.isEmpty());
  }
}

// Signs `accountId` in as the account model does: the record archived, then
// the sign-in posted.
void signInAs(const QString& accountId) {
  UserInfoItem& user = UserInfoItem::sharedUser();
  user.setAccountId(accountId);
  user.setSign("sign-" + accountId);
  user.archive();
  NotificationCenter::defaultCenter().post(kFLNotificationForUserLogin);
}

struct Counts {
  int prizePool, userPool, rooms, messages;
  // The defaulted equality lets EXPECT_EQ compare whole sets of counts.
  bool operator==(const Counts&) const = default;
};

Counts countsOf(const FLClient& client) {
  return {client.prizePoolTipCount(), client.prizeUserPoolTipCount(), client.boAwardRoomTipCount(),
          client.messageCenterTipCount()};
}

Counts storedCounts() {
  const UserDefaults& d = UserDefaults::standard();
  return {int(d.integer(SYSTEM_TIP_PRIZEPOOL)), int(d.integer(SYSTEM_TIP_USER_PRIZEPOOL)),
          int(d.integer(SYSTEM_TIP_BOAWARD)), int(d.integer(SYSTEM_TIP_MESSAGECENTER))};
}

// Found by gtest through argument lookup, so a failing comparison prints all four counts.
void PrintTo(const Counts& c, std::ostream* os) {
  *os << "{" << c.prizePool << ", " << c.userPool << ", " << c.rooms << ", " << c.messages << "}";
}

// The new-prize, user-pool and rooms counts are the signed-in account's: a
// sign-out, the same account again and a restart keep them; another account
// starts from 0 (the messages, the device's, stay), in memory, on disk and in
// the badges told of it.
TEST_F(FLClientTest, AccountCountersFollowTheSignedInAccount) {
  signInAs("10001");
  FLClient* client = &FLClient::currentClient();
  client->setPrizePoolTipCount(4);
  client->setPrizeUserPoolTipCount(2);
  client->setBoAwardRoomTipCount(3);
  client->setMessageCenterTipCount(5);
  const Counts kept{4, 2, 3, 5};

  struct Step {
    const char* what;
    std::function<void()> act;
    Counts counts;
  } steps[] = {
      {"signed out", [] { UserInfoItem::sharedUser().logout(); }, kept},
      {"the same account again", [] { signInAs("10001"); }, kept},
      {"a restart, signed in", [&] { relaunch(); }, kept},
      {"signed out, then another account",
       [] {
         UserInfoItem::sharedUser().logout();
         signInAs("10002");
       },
       {0, 0, 0, 5}},
      {"the first account again", [] { signInAs("10001"); }, {0, 0, 0, 5}},
  };
  // A fresh recorder per step, and the client is read again because a relaunch replaces it.
  for (const Step& s : steps) {
    NotificationRecorder notes;
    s.act();
    client = &FLClient::currentClient();
    SCOPED_TRACE(s.what);
    EXPECT_EQ(countsOf(*client), s.counts);
    // Flushed first, so what is checked is the stored copy and not a pending write.
    UserDefaults::standard().synchronize();
    EXPECT_EQ(storedCounts(), s.counts);
    // When the counts change, each of the two account badges is told once; steps that keep the
    // counts do not check notifications.
    if (!(s.counts == kept)) {
      EXPECT_EQ(notes.count(kFLNotificationForNewPrizeCountChanged), 1);
      EXPECT_EQ(notes.count(kFLNotificationForUserPrizePoolCountChanged), 1);
    }
  }
}

// At start the record read from the archive decides: counts another account
// left are dropped; counts kept before any account was recorded (an older
// version's) are the signed-in account's.
TEST_F(FLClientTest, AccountCountersAtStart) {
  signInAs("10001");
  FLClient::currentClient().setPrizePoolTipCount(2);
  FLClient::currentClient().setBoAwardRoomTipCount(1);
  // Without the stored owner, the counts are adopted by the account signed in at start.
  UserDefaults::standard().remove("SYSTEM_TIP_ACCOUNT");  // as an older version left them
  relaunch();
  EXPECT_EQ(countsOf(FLClient::currentClient()), (Counts{2, 0, 1, 0}));

  // The archive names another account than the counts' (no sign-in told).
  UserInfoItem::sharedUser().setAccountId("10002");
  UserInfoItem::sharedUser().archive();
  NotificationRecorder notes;
  relaunch();
  EXPECT_EQ(countsOf(FLClient::currentClient()), (Counts{0, 0, 0, 0}));
  EXPECT_EQ(storedCounts(), (Counts{0, 0, 0, 0}));
  EXPECT_TRUE(notes.names.isEmpty());
}

// The ST setter changes only the in-memory flag; the TS setter writes SYSTEM_PUSH.
TEST_F(FLClientTest, PushSwitches) {
  FLClient& client = FLClient::currentClient();
  client.setEnableSTSwitch(true);
  EXPECT_TRUE(client.enableSTSwitch());
  EXPECT_FALSE(UserDefaults::standard().contains(SYSTEM_PUSH));
  client.setEnableTSSwitch(true);
  EXPECT_TRUE(UserDefaults::standard().boolValue(SYSTEM_PUSH));
}

// The stored push switch: on when never stored, read back at the next start
// (a new version keeps it), and handed to the push client's handler.
TEST_F(FLClientTest, PushSwitchIsStoredAndTold) {
  // No value is stored yet, so it reads on.
  EXPECT_TRUE(FLClient::currentClient().enableSTSwitch());
  QList<bool> told;
  FLClient::setPushSwitchHandler([&](bool on) { told << on; });
  FLClient::currentClient().setEnableTSSwitch(false);
  // Cleared before the list goes out of scope, so later calls cannot write to it.
  FLClient::setPushSwitchHandler({});
  EXPECT_EQ(told, QList<bool>{false});
  FLClient::resetCurrentClient();
  EXPECT_FALSE(FLClient::currentClient().enableSTSwitch());
  // A different stored version makes the next start an update, and the stored switch still reads
  // off.
  UserDefaults::standard().set(FLLiteralDefaultsKeys::kBundle, "0.0.1");
  FLClient::resetCurrentClient();
  EXPECT_FALSE(FLClient::currentClient().enableSTSwitch());
}

// Without a network the type reads "none". On versions "10.0" and "7.0" the MAC calls give fixed
// placeholders. On "6.1" the address may be null; otherwise it is upper-case hex with colons, and
// callMAC gives the same without them.
TEST_F(FLClientTest, DeviceInformation) {
  EXPECT_EQ(FLClient::getNet(), "none");
  EXPECT_EQ(FLClient::callMAC("10.0"), "020000000000");
  EXPECT_EQ(FLClient::callMAC2("7.0"), "02:00:00:00:00:00");
  const QString old = FLClient::callMAC2("6.1");
  if (!old.isNull()) {
    EXPECT_TRUE(QRegularExpression("^([0-9A-F]{2}:){5}[0-9A-F]{2}$").match(old).hasMatch())
        << old.toStdString();
    EXPECT_EQ(FLClient::callMAC("6.1"), QString(old).remove(':'));
  }
  // The identifier is stable across calls within a run.
  EXPECT_EQ(FLClient::getUDID(), FLClient::getUDID());
  EXPECT_FALSE(FLClient::getUDID().isEmpty());
  EXPECT_EQ(FLClient::getAppVersion(), FL_APP_VERSION);
  EXPECT_FALSE(FLClient::getDeviceName().contains(' '));
}

// Picks the last interface that is up and has an IPv4 address other than loopback. It skips a
// second address under an already-seen name, and it gives a null string when there is none.
TEST(MACModel, PickIPAddress) {
  using Row = MACModel::InterfaceAddress;
  const QHostAddress lo("127.0.0.1"), a("192.168.1.5"), b("10.0.0.2"), v6("fe80::1");
  const struct {
    const char* what;
    QList<Row> rows;
    QString expected;
  } cases[] = {
      {"only loopback", {{"lo", true, lo}}, QString()},
      {"nothing", {}, QString()},
      {"last up interface wins",
       {{"lo", true, lo}, {"eth0", true, a}, {"wlan0", true, b}},
       "10.0.0.2"},
      {"down interface skipped", {{"eth0", true, a}, {"wlan0", false, b}}, "192.168.1.5"},
      {"IPv6 skipped", {{"eth0", true, a}, {"eth1", true, v6}}, "192.168.1.5"},
      {"second address of a name skipped", {{"eth0", true, a}, {"eth0:1", true, b}}, "192.168.1.5"},
  };
  for (const auto& c : cases) {
    const QString ip = MACModel::pickIPAddress(c.rows);
    EXPECT_EQ(ip, c.expected) << c.what;
    // Null and empty are told apart, so "no address" must be a null QString.
    EXPECT_EQ(ip.isNull(), c.expected.isNull()) << c.what;
  }
}

TEST_F(FLClientTest, SystemActionsGoThroughTheInstalledHooks) {
  // With no opener installed, nothing is opened and false is returned.
  EXPECT_FALSE(FLClient::callPhone("10086"));  // no hook: nothing opened
  QList<QUrl> opened;
  FLClient::setUrlOpener([&](const QUrl& url) {
    opened << url;
    return true;
  });
  // The number is passed on unchanged, dashes and spaces included, as the path of a telprompt URL.
  EXPECT_TRUE(FLClient::callPhone("4008-123 456"));
  EXPECT_TRUE(FLClient::openUrlWithSafair("https://example.com/a?b=1"));
  FLClient::setUrlOpener(nullptr);
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[0].scheme(), "telprompt");
  EXPECT_EQ(opened[0].path(), "4008-123 456");
  EXPECT_EQ(opened[1].host(), "example.com");
  // Runs after the opener is removed, so there is no hook to open anything.
  EXPECT_FALSE(FLClient::giveAMark());
}

class FakeSwitches : public ClientFeatureSwitches {
 public:
  // Counts fetches instead of asking the server.
  void getInitData() override { ++fetches; }
  int fetches = 0;
};

// The factory must be set before the first currentClient read. Start-up fetches once and each
// clientFunctionState call fetches again: 1 + 2 = 3, always on the same object.
TEST_F(FLClientTest, FeatureSwitchesAreMadeOnceAndFetchedOnEveryRead) {
  FLClient::setClientFunctionStateFactory([] { return std::make_shared<FakeSwitches>(); });
  FLClient& client = FLClient::currentClient();  // start-up reads them once
  auto first = std::static_pointer_cast<FakeSwitches>(client.clientFunctionState());
  EXPECT_EQ(first, client.clientFunctionState());
  EXPECT_EQ(first->fetches, 3);
  FLClient::setClientFunctionStateFactory(nullptr);
}

}  // namespace
