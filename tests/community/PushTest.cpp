#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <QUrlQuery>
#include <thread>

#include "CommunityTestSupport.h"
#include "community/CommunityServices.h"
#include "community/JGPushOptions.h"
#include "community/MessageCenterModel.h"
#include "community/MessageCenterTableViewCell.h"
#include "community/MessageCenterTableViewController.h"
#include "community/PushMessageLimits.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/net/KitSettings.h"
#include "platform/DesktopPushClient.h"
#include "platform/KeyedArchive.h"
#include "platform/NotificationCenter.h"
#include "platform/PrivateFile.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"

namespace {

// A push client that hands its listener to the test, which delivers events
// from whatever thread it likes.
class PushClientDouble : public PushClient {
 public:
  void setListener(Listener l) override { listener = std::move(l); }
  void registerForRemoteNotificationTypes(int t) override { types = t; }
  void start(const QVariantMap& options) override {
    started = true;
    launchOptions = options;
  }
  QString registrationID() const override { return id; }
  void registerDeviceToken(const QByteArray&) override {}
  void handleRemoteNotification(const QVariantMap&) override {}
  void pause() override { paused = true; }
  void resume() override { paused = false; }
  bool isPaused() const override { return paused; }

  Listener listener;
  int types = 0;
  bool started = false;
  QVariantMap launchOptions;
  QString id;
  bool paused = false;
};

QVariantList entries(int count, const QString& time = "2026/01/01") {
  QVariantList out;
  for (int i = 0; i < count; ++i)
    out << QVariantMap{{"time", time}, {"content", QString("m%1").arg(i)}};
  return out;
}

class PushTest : public CommunityScreenTest {
 protected:
  void SetUp() override {
    CommunityScreenTest::SetUp();
    FLClient::resetCurrentClient();
    client = std::make_shared<PushClientDouble>();
    PushClient::setShared(client);
    NotificationCenter::defaultCenter().addObserver(
        &observer, kFLNotificationForAnnouncementCome, [this](const Notification& n) {
          announcements << n.userInfo;
          onMainThread = onMainThread && QThread::currentThread() == qApp->thread();
        });
  }
  void TearDown() override {
    PushClient::setShared(nullptr);
    FLClient::resetCurrentClient();
    CommunityScreenTest::TearDown();
  }
  // Turns the poll interval over and over until the condition holds: the
  // client schedules its next turn only once a reply has been handled.
  static bool turnUntil(const std::function<bool()>& done) {
    return until([&] {
      if (done()) return true;
      advance(DesktopPushClient::kPollInterval);
      return done();
    });
  }
  QVariantList store() { return UserDefaults::standard().array(MESSAGEDICTIONARY); }
  static QString today() { return QDate::currentDate().toString("yyyy/MM/dd"); }

  std::shared_ptr<PushClientDouble> client;
  QObject observer;
  QList<QVariantMap> announcements;
  bool onMainThread = true;
};

}  // namespace

TEST_F(PushTest, StoreKeepsTheLastTwentyMessagesOldestFirst) {
  struct Case {
    const char* name;
    int before;
    QVariant content;
    int after;
    QString firstContent;  // of the stored array after the append
  } cases[] = {{"19 grow to 20", 19, "new", 20, "m0"},
               {"20 drop the oldest", 20, "new", 20, "m1"},
               {"over-full stores are cut back", 23, "new", 20, "m4"},
               {"empty store", 0, "new", 1, "new"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QVariantList out = MessageCenterModel::appended(
        entries(c.before), MessageCenterModel::entryFor(c.content, QDate(2026, 3, 4)));
    ASSERT_EQ(out.size(), c.after);
    EXPECT_EQ(out.first().toMap().value("content").toString(), c.firstContent);
    EXPECT_EQ(out.last().toMap(), (QVariantMap{{"time", "2026/03/04"}, {"content", c.content}}));
  }
  // No content: the time alone.
  EXPECT_EQ(MessageCenterModel::entryFor(QVariant(), QDate(2026, 12, 1)),
            (QVariantMap{{"time", "2026/12/01"}}));
}

TEST_F(PushTest, SetUpRegistersStartsAndKeepsTheRegistrationID) {
  JGPushOptions push;
  const QVariantMap options{{"remote", true}};
  push.setJGPush(options);
  EXPECT_EQ(client->types, 7);
  EXPECT_TRUE(client->started);
  EXPECT_EQ(client->launchOptions, options);
  ASSERT_TRUE(client->listener);

  client->id = "abc123";
  client->listener({PushClient::EventKind::NetworkDidRegister, {}});
  EXPECT_EQ(UserDefaults::standard().string("registrionID"), "abc123");
  client->id.clear();
  client->listener({PushClient::EventKind::NetworkDidLogin, {}});
  EXPECT_FALSE(UserDefaults::standard().contains("registrionID"));
  // Connection events change nothing.
  client->listener({PushClient::EventKind::NetworkDidSetup, {}});
  client->listener({PushClient::EventKind::NetworkDidClose, {}});
  client->listener({PushClient::EventKind::ServiceError, {}});
  EXPECT_TRUE(store().isEmpty());
  EXPECT_TRUE(announcements.isEmpty());
}

// The settings' switch: stored off, the client starts paused; turning it on
// and off again resumes and pauses it.
TEST_F(PushTest, TheSwitchPausesAndResumesTheClient) {
  FLClient::currentClient().setEnableSTSwitch(false);
  JGPushOptions push;
  push.setJGPush({});
  EXPECT_TRUE(client->started);
  EXPECT_TRUE(client->paused);
  FLClient::currentClient().setEnableTSSwitch(true);
  EXPECT_FALSE(client->paused);
  FLClient::currentClient().setEnableTSSwitch(false);
  EXPECT_TRUE(client->paused);
}

TEST_F(PushTest, CustomMessagesAreStoredAnnouncedAndCountedOnTheMainThread) {
  JGPushOptions push;
  push.setJGPush({});
  const QVariantMap first{{"content", "第一条"}, {"extra", 1}};
  client->listener({PushClient::EventKind::NetworkDidReceiveMessage, first});
  EXPECT_EQ(announcements, QList<QVariantMap>{first});  // the whole user info
  EXPECT_EQ(store(), (QVariantList{QVariantMap{{"time", today()}, {"content", "第一条"}}}));
  EXPECT_EQ(FLClient::currentClient().messageCenterTipCount(), 1);

  // From a worker thread: nothing happens there; the main loop does it all.
  std::thread worker([this] {
    client->listener({PushClient::EventKind::NetworkDidReceiveMessage, {{"content", "第二条"}}});
    client->listener({PushClient::EventKind::NetworkDidReceiveMessage, {{"title", "无内容"}}});
  });
  worker.join();
  EXPECT_EQ(store().size(), 1);
  ASSERT_TRUE(until([&] { return store().size() == 3; }));
  EXPECT_TRUE(onMainThread);
  EXPECT_EQ(announcements.size(), 3);
  EXPECT_EQ(store().at(1).toMap().value("content").toString(), "第二条");
  EXPECT_EQ(store().at(2).toMap(), (QVariantMap{{"time", today()}}));  // same day, no content
  EXPECT_EQ(FLClient::currentClient().messageCenterTipCount(), 3);
}

// The sender is outside the app: a message too large for the limit is
// dropped whole (not stored, announced or counted), and a long title or text
// is cut before anything keeps or shows it; a store an older version let grow
// is cut back with the next message.
TEST_F(PushTest, HostileMessagesAreDroppedOrCutToLength) {
  JGPushOptions push;
  push.setJGPush({});
  const QString huge(4 * 1024 * 1024, QChar(u'长'));
  client->listener({PushClient::EventKind::NetworkDidReceiveMessage, {{"content", huge}}});
  client->listener(
      {PushClient::EventKind::NetworkDidReceiveMessage,
       {{"content", "短"}, {"extra", QString(PushMessageLimits::kMaxMessageBytes, 'x')}}});
  EXPECT_TRUE(store().isEmpty());
  EXPECT_TRUE(announcements.isEmpty());
  EXPECT_EQ(FLClient::currentClient().messageCenterTipCount(), 0);

  // Cut to length, never inside a surrogate pair ("😀" is two UTF-16 units).
  const QString longText =
      QString(PushMessageLimits::kMaxContentLength - 1, QChar(u'字')) + QString("😀").repeated(2);
  const QString longTitle = QString("标题").repeated(PushMessageLimits::kMaxTitleLength);
  client->listener({PushClient::EventKind::NetworkDidReceiveMessage,
                    {{"content", longText}, {"title", longTitle}, {"id", 9}}});
  const QString cut = longText.left(PushMessageLimits::kMaxContentLength - 1);
  ASSERT_EQ(announcements.size(), 1);
  EXPECT_EQ(announcements[0],
            (QVariantMap{{"content", cut},
                         {"title", longTitle.left(PushMessageLimits::kMaxTitleLength)},
                         {"id", 9}}));
  ASSERT_EQ(store().size(), 1);
  EXPECT_EQ(store()[0].toMap().value("content").toString(), cut);
  EXPECT_EQ(FLClient::currentClient().messageCenterTipCount(), 1);

  // An older version's store of huge texts: read cut, and cut back when written.
  const QString old(100000, QChar(u'旧'));
  UserDefaults::standard().set(MESSAGEDICTIONARY,
                               QVariantList{QVariantMap{{"time", "2026/12/01"}, {"content", old}}});
  EXPECT_EQ(MessageCenterModel::getMessages().first().content().size(),
            PushMessageLimits::kMaxContentLength);
  client->listener({PushClient::EventKind::NetworkDidReceiveMessage, {{"content", "新"}}});
  ASSERT_EQ(store().size(), 2);
  EXPECT_EQ(store()[0].toMap().value("content").toString(),
            old.left(PushMessageLimits::kMaxContentLength));

  // Shown as plain text: markup stays the characters it is.
  const QString markup = "<b>粗体</b><img src=\"http://127.0.0.1:9/x.png\">";
  client->listener({PushClient::EventKind::NetworkDidReceiveMessage, {{"content", markup}}});
  auto* screen = show(new MessageCenterTableViewController);
  auto* top =
      static_cast<MessageCenterTableViewCell*>(screen->tableView()->cellForRow(IndexPath{0, 0}));
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->contentLabel()->text(), markup);
  render("message_centre_bounded");
}

// A content that is an object is cut like a text (a short one stays as it
// came), and a burst of messages (a poll brings all that queued up) writes the
// settings file once, a moment later, instead of rewriting and flushing it
// for each message.
TEST_F(PushTest, ABurstOfObjectMessagesKeepsTheStoreSmallAndWritesItOnce) {
  JGPushOptions push;
  push.setJGPush({});
  const QString settings = UserDefaults::standard().filePath();
  int writes = 0;
  PrivateFile::setStepObserver([&](PrivateFile::Step step, const QString& temporary) {
    if (step == PrivateFile::Step::Written && temporary.startsWith(settings + ".tmp-")) ++writes;
  });
  constexpr int kBurst = 360;
  const QVariantMap object{{"k", QString(60 * 1024, 'o')}};
  for (int i = 0; i < kBurst; ++i)
    client->listener(
        {PushClient::EventKind::NetworkDidReceiveMessage, {{"content", object}, {"i", i}}});
  EXPECT_EQ(writes, 0);
  ASSERT_EQ(announcements.size(), kBurst);
  const QString cut = QString(R"({"k":")") + QString(PushMessageLimits::kMaxContentLength - 6, 'o');
  EXPECT_EQ(announcements.last().value("content"), QVariant(cut));
  ASSERT_EQ(store().size(), MessageCenterModel::kCapacity);
  for (const QVariant& entry : store())
    EXPECT_EQ(entry.toMap().value("content"), QVariant(cut));
  EXPECT_EQ(FLClient::currentClient().messageCenterTipCount(), kBurst);

  advance(UserDefaults::kSoonSeconds);
  EXPECT_EQ(writes, 1);
  EXPECT_LT(QFileInfo(settings).size(), 256 * 1024);
  UserDefaults::resetStandard();
  EXPECT_EQ(store().size(), MessageCenterModel::kCapacity);
  EXPECT_EQ(UserDefaults::standard().integer(SYSTEM_TIP_MESSAGECENTER), kBurst);

  const QVariantMap small{{"a", 1}};
  client->listener({PushClient::EventKind::NetworkDidReceiveMessage, {{"content", small}}});
  EXPECT_EQ(store().last().toMap().value("content"), QVariant(small));
  PrivateFile::setStepObserver(nullptr);
}

// A device's whole queue of the largest messages the service takes arrives,
// in order and none lost, within what the client reads of a poll's reply.
TEST_F(PushTest, AFullQueueOfTheLargestMessagesArrivesWhole) {
  DesktopPushClient desktop(QUrl(server().baseURL()));
  QList<QVariantMap> received;
  desktop.setListener([&](const PushClient::Event& e) {
    if (e.kind == PushClient::EventKind::NetworkDidReceiveMessage) received << e.userInfo;
  });
  desktop.start({});
  const int samples = int(server().sampleData("push/messages.json").toList().size());
  ASSERT_TRUE(turnUntil([&] { return received.size() == samples; }));
  received.clear();

  constexpr int kMessages = 100;  // as many as wait for one device, each near 4 KB
  QNetworkAccessManager net;
  for (int i = 0; i < kMessages; ++i) {
    QNetworkRequest send(QUrl(server().baseURL() + "/push/send"));
    send.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    const QVariantMap message{{"id", i}, {"pad", QString(4000, 'p')}};
    std::unique_ptr<QNetworkReply> sent(
        net.post(send, QJsonDocument::fromVariant(message).toJson(QJsonDocument::Compact)));
    ASSERT_TRUE(until([&] { return sent->isFinished(); }));
    ASSERT_EQ(sent->error(), QNetworkReply::NoError);
  }
  ASSERT_TRUE(turnUntil([&] { return received.size() >= kMessages; }));
  ASSERT_EQ(received.size(), kMessages);
  for (int i = 0; i < kMessages; ++i)
    EXPECT_EQ(received[i].value("id").toInt(), i);
}

TEST_F(PushTest, DesktopClientReceivesTheSandboxsMessagesAndSkipsBadInput) {
  DesktopPushClient desktop(QUrl(server().baseURL()));
  QList<PushClient::Event> events;
  desktop.setListener([&](const PushClient::Event& e) { events << e; });
  desktop.start({});
  ASSERT_TRUE(until([&] { return !desktop.registrationID().isEmpty(); }));
  auto kinds = [&] {
    QList<PushClient::EventKind> out;
    for (const auto& e : events)
      out << e.kind;
    return out;
  };
  using K = PushClient::EventKind;
  EXPECT_EQ(kinds(), (QList<K>{K::NetworkDidSetup, K::NetworkDidRegister, K::NetworkDidLogin}));

  // The sample messages arrive at the first poll, DesktopPushClient::kPollInterval later.
  events.clear();
  const int samples = int(server().sampleData("push/messages.json").toList().size());
  ASSERT_GT(samples, 0);
  ASSERT_TRUE(turnUntil([&] { return events.size() == samples; }));
  for (const auto& e : events)
    EXPECT_EQ(e.kind, K::NetworkDidReceiveMessage);

  // "push/send" queues for every registered client.
  QNetworkAccessManager net;
  QNetworkRequest send(QUrl(server().baseURL() + "/push/send"));
  send.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
  std::unique_ptr<QNetworkReply> sent(net.post(send, R"({"content":"新消息","id":7})"));
  ASSERT_TRUE(until([&] { return sent->isFinished(); }));
  events.clear();
  ASSERT_TRUE(turnUntil([&] { return events.size() == 1; }));
  EXPECT_EQ(events[0].userInfo, (QVariantMap{{"content", "新消息"}, {"id", 7}}));

  // A reply that is not JSON, and messages that are not dictionaries: skipped.
  HttpResponse garbage;
  garbage.body = "<html>oops</html>";
  server().script("/push/poll", garbage);
  events.clear();
  const int polls = requestsTo("/push/poll");
  ASSERT_TRUE(turnUntil([&] { return requestsTo("/push/poll") > polls; }));
  server().script("/push/poll",
                  SandboxServer::json(QVariantMap{
                      {"messages", QVariantList{"text", 3, QVariantMap{{"content", "好"}}}}}));
  ASSERT_TRUE(turnUntil([&] { return events.size() == 1; }));
  EXPECT_EQ(events[0].userInfo.value("content").toString(), "好");

  // A reply past the size limit is refused unread; the client polls on.
  server().script(
      "/push/poll",
      SandboxServer::json(QVariantMap{
          {"messages", QVariantList{QVariantMap{
                           {"content", QString(DesktopPushClient::kMaxPollReplyBytes, 'x')}}}}}));
  events.clear();
  const int before = requestsTo("/push/poll");
  ASSERT_TRUE(turnUntil([&] { return requestsTo("/push/poll") >= before + 2; }));
  EXPECT_TRUE(events.isEmpty());
  EXPECT_TRUE(desktop.isConnected());
}

TEST_F(PushTest, DesktopClientKeepsTryingAnUnreachableServiceQuietly) {
  server().script("/push/register", HttpResponse{503, "text/plain", "down"});
  DesktopPushClient desktop(QUrl(server().baseURL()));
  QList<PushClient::Event> events;
  desktop.setListener([&](const PushClient::Event& e) { events << e; });
  desktop.start({});
  // Each turn of the poll interval tries again.
  ASSERT_TRUE(turnUntil([&] { return requestsTo("/push/register") >= 3; }));
  EXPECT_TRUE(events.isEmpty());
  EXPECT_TRUE(desktop.registrationID().isEmpty());

  // Back up: it registers at the next turn.
  server().clearScripts();
  ASSERT_TRUE(turnUntil([&] { return !desktop.registrationID().isEmpty(); }));
}

// The service keeps what it sent until a poll acknowledges it: a poll that
// acknowledges nothing gets the same messages again, numbered as before; an
// acknowledgement drops what it covers and no more.
TEST_F(PushTest, TheServiceSendsMessagesAgainUntilAPollAcknowledgesThem) {
  QNetworkAccessManager net;
  auto call = [&](const QString& path, const QUrlQuery& query = {}) {
    QUrl url(server().baseURL() + path);
    url.setQuery(query);
    std::unique_ptr<QNetworkReply> reply(
        path == "/push/poll" ? net.get(QNetworkRequest(url))
                             : net.post(QNetworkRequest(url), query.query().toUtf8()));
    EXPECT_TRUE(until([&] { return reply->isFinished(); }));
    return QJsonDocument::fromJson(reply->readAll()).toVariant().toMap();
  };
  const QString id = call("/push/register").value("registrationId").toString();
  ASSERT_FALSE(id.isEmpty());
  using Reply = std::pair<QStringList, qint64>;  // contents, "last"
  auto poll = [&](qint64 ack) {
    const QVariantMap reply =
        call("/push/poll", QUrlQuery{{"registrationId", id}, {"ack", QString::number(ack)}});
    QStringList contents;
    for (const QVariant& message : reply.value("messages").toList())
      contents << message.toMap().value("content").toString();
    return Reply{contents, reply.value("last").toLongLong()};
  };
  auto send = [&](const QString& content) { call("/push/send", QUrlQuery{{"content", content}}); };
  QStringList samples;
  for (const QVariant& sample : server().sampleData("push/messages.json").toList())
    samples << sample.toMap().value("content").toString();
  const qint64 n = samples.size();
  ASSERT_GT(n, 1);

  EXPECT_EQ(poll(0), Reply(samples, n));
  EXPECT_EQ(poll(0), Reply(samples, n));  // not acknowledged: sent again
  send("甲");
  EXPECT_EQ(poll(n - 1), Reply({samples.last(), "甲"}, n + 1));
  // Past what was sent: it drops what was sent, and numbers go on from there.
  EXPECT_EQ(poll(n + 5), Reply({}, n + 1));
  send("乙");
  EXPECT_EQ(poll(n + 1), Reply({"乙"}, n + 2));
  EXPECT_EQ(poll(n + 2), Reply({}, n + 2));
}

// A kill leaves the settings file as it lies on disk. Messages a poll brought
// that the app had not written yet come again at the next launch, once; once
// written they are acknowledged and never come twice.
TEST_F(PushTest, MessagesTheAppWasKilledBeforeWritingComeAgainOnce) {
  const KitSettings kits = KitSettings::shared();
  KitSettings local = kits;
  local.pushServiceURL = server().baseURL();
  KitSettings::setShared(local);
  QStringList samples;
  for (const QVariant& sample : server().sampleData("push/messages.json").toList())
    samples << sample.toMap().value("content").toString();
  ASSERT_FALSE(samples.isEmpty());
  std::unique_ptr<JGPushOptions> push;
  auto launch = [&] {
    CommunityServices::installDesktopKits();
    push = std::make_unique<JGPushOptions>();
    push->setJGPush({});
  };
  const QString settings = UserDefaults::standard().filePath();
  auto onDisk = [&] { return KeyedArchive::read(settings).value_or(QVariantMap{}); };
  // What a SIGKILL leaves: the file as it is now, read by the next launch.
  auto killAndRelaunch = [&] {
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    push.reset();
    PushClient::setShared(nullptr);
    UserDefaults::resetStandard();  // writes what it held back: undone here
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    FLClient::resetCurrentClient();
    launch();
  };
  auto contents = [&] {
    QStringList out;
    for (const MessageCenterModelItem& item : MessageCenterModel::getMessages())
      out.prepend(item.content());
    return out;
  };

  launch();
  ASSERT_TRUE(until([&] { return !UserDefaults::standard().string("registrionID").isEmpty(); }));
  // The first poll brings the messages; the app is killed before it writes them.
  advance(DesktopPushClient::kPollInterval);
  ASSERT_TRUE(until([&] { return store().size() == samples.size(); }));
  EXPECT_FALSE(onDisk().contains(MESSAGEDICTIONARY));
  killAndRelaunch();
  EXPECT_TRUE(store().isEmpty());
  // The next launch polls at once and gets them again.
  ASSERT_TRUE(until([&] { return store().size() == samples.size(); }));
  EXPECT_EQ(contents(), samples);
  EXPECT_EQ(FLClient::currentClient().messageCenterTipCount(), samples.size());

  // Written, then killed: acknowledged at the next poll, not sent again.
  advance(UserDefaults::kSoonSeconds);
  EXPECT_EQ(onDisk().value(MESSAGEDICTIONARY).toList().size(), samples.size());
  killAndRelaunch();
  const int polls = requestsTo("/push/poll");
  ASSERT_TRUE(turnUntil([&] { return requestsTo("/push/poll") >= polls + 2; }));
  EXPECT_EQ(contents(), samples);
  EXPECT_EQ(FLClient::currentClient().messageCenterTipCount(), samples.size());
  const QVariantMap sent = server().state().value("push/unacknowledged").toMap();
  EXPECT_EQ(sent.value(UserDefaults::standard().string("registrionID")).toMap().value("messages"),
            QVariant(QVariantList{}));
  push.reset();
  PushClient::setShared(nullptr);
  KitSettings::setShared(kits);
}

TEST_F(PushTest, MessageCentreListsNewestFirstAndClearsTheBadge) {
  FLClient::currentClient().setMessageCenterTipCount(4);
  auto* empty = show(new MessageCenterTableViewController);
  EXPECT_EQ(FLClient::currentClient().messageCenterTipCount(), 0);
  Label* label = empty->alertLabel();
  EXPECT_FALSE(label->isHidden());
  EXPECT_EQ(label->text(), "暂无消息");
  // Placed when the view loads, at the screen's height (under the bar).
  EXPECT_DOUBLE_EQ(label->frame().y(), 0.35 * empty->view()->bounds().height());
  EXPECT_DOUBLE_EQ(empty->view()->bounds().height(), 667 - NavigationBar::kHeight);
  EXPECT_DOUBLE_EQ(label->alpha(), 0.5);
  render("message_centre_empty");

  const QString longText = QString("这是一条很长的推送消息，").repeated(8);
  UserDefaults::standard().set(
      MESSAGEDICTIONARY,
      QVariantList{QVariantMap{{"time", "2026/12/10"}, {"content", "最早的一条"}},
                   QVariantMap{{"time", "2026/12/11"}},
                   QVariantMap{{"time", "2026/12/12"}, {"content", longText}}});
  auto* screen = show(new MessageCenterTableViewController);
  ASSERT_EQ(screen->messageDatas().size(), 3);
  EXPECT_EQ(screen->messageDatas()[0].content(), longText);
  EXPECT_EQ(screen->messageDatas()[1].content(), "");
  EXPECT_EQ(screen->messageDatas()[2].content(), "最早的一条");
  EXPECT_TRUE(screen->alertLabel()->isHidden());
  const double shortRow = screen->heightForRow(screen->tableView(), IndexPath{0, 2});
  const double longRow = screen->heightForRow(screen->tableView(), IndexPath{0, 0});
  EXPECT_DOUBLE_EQ(longRow, MessageCenterTableViewCell::heightFor(longText, 375));
  EXPECT_GT(longRow, shortRow);
  EXPECT_GE(shortRow, 54 + 14);
  auto* top =
      static_cast<MessageCenterTableViewCell*>(screen->tableView()->cellForRow(IndexPath{0, 0}));
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->timeLabel()->text(), "2026/12/12");
  render("message_centre");

  // A message while the screen shows: the badge rises, the list waits.
  JGPushOptions push;
  push.setJGPush({});
  client->listener({PushClient::EventKind::NetworkDidReceiveMessage, {{"content", "刚到"}}});
  EXPECT_EQ(FLClient::currentClient().messageCenterTipCount(), 1);
  EXPECT_EQ(screen->messageDatas().size(), 3);
}

// Two launches of the app against one push service: the first registers and
// gets the service's first messages; the second keeps the device's id, so the
// service queues nothing again and the message badge stays. When the service
// has forgotten the id, the client registers afresh.
TEST_F(PushTest, TheDeviceKeepsItsPushIdAcrossLaunches) {
  const KitSettings kits = KitSettings::shared();
  KitSettings local = kits;
  local.pushServiceURL = server().baseURL();
  KitSettings::setShared(local);
  const int samples = int(server().sampleData("push/messages.json").toList().size());
  ASSERT_GT(samples, 0);
  auto launch = [&] {
    CommunityServices::installDesktopKits();
    auto push = std::make_unique<JGPushOptions>();
    push->setJGPush({});
    return push;
  };

  auto first = launch();
  ASSERT_TRUE(turnUntil([&] { return store().size() == samples; }));
  const QString id = UserDefaults::standard().string("registrionID");
  ASSERT_FALSE(id.isEmpty());
  EXPECT_EQ(FLClient::currentClient().messageCenterTipCount(), samples);
  EXPECT_EQ(requestsTo("/push/register"), 1);
  first.reset();
  PushClient::setShared(nullptr);

  // The next launch polls with the same id and registers no new device.
  const int polls = requestsTo("/push/poll");
  auto second = launch();
  EXPECT_EQ(PushClient::shared().registrationID(), id);
  ASSERT_TRUE(turnUntil([&] { return requestsTo("/push/poll") >= polls + 2; }));
  EXPECT_EQ(requestsTo("/push/register"), 1);
  EXPECT_EQ(FLClient::currentClient().messageCenterTipCount(), samples);
  EXPECT_EQ(store().size(), samples);
  EXPECT_EQ(UserDefaults::standard().string("registrionID"), id);
  second.reset();
  PushClient::setShared(nullptr);

  // A service that does not know the id (a new service): registered afresh.
  server().script("/push/poll", HttpResponse{404, "application/json", "{}"});
  auto third = launch();
  ASSERT_TRUE(turnUntil([&] { return requestsTo("/push/register") >= 2; }));
  server().clearScripts();
  ASSERT_TRUE(turnUntil([&] { return UserDefaults::standard().string("registrionID") != id; }));
  EXPECT_FALSE(UserDefaults::standard().string("registrionID").isEmpty());
  third.reset();
  PushClient::setShared(nullptr);
  KitSettings::setShared(kits);
}
