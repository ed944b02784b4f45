// Kills the app's push path with SIGKILL at random moments while bursts of
// large pushes arrive, starts it again, and counts the messages the push
// service counts delivered that the message store on disk lacks.
//
//   build/tests/tools/fl_push_kill [--kills N] [--seed S] [--window-ms W]
//
// This program runs the sandbox in-process and starts itself as the child:
// the push path as the app starts it (the client state, the desktop push
// client with the device's stored id, the push set-up) on an app home of its
// own, polling every kChildPollInterval seconds so that a run covers many
// polls. Each round starts the child when it is not running, waits for its
// first poll, queues a burst of 1 to kMaxBurst messages of up to 4 KB (sent
// one after another while the child polls) and kills the child at a random
// moment 0 to W ms (600 by default) after the burst began. Then it reads the
// child's settings file and checks it against the service's count of
// delivered (acknowledged) messages:
//   lost       delivered messages the file lacks (each counted once, at the
//              first check after the service counted it delivered): past
//              the last message the file holds, or missing from its last 20;
//   wrong      rounds whose stored last 20 are not the device's messages up
//              to the last one the file holds, in order (a message twice,
//              out of order or not sent);
//   badge      rounds whose message badge differs from that count.
// After the last kill the child runs until the service has delivered
// everything and is checked once more. The child reports the longest its
// main thread was held once the first message came (the largest gap of a
// 2 ms timer; on a busy machine this includes time the system gave to other
// processes, so the largest gap without such a preemption is given too),
// printed at the end.
// Exit status 0 when nothing was lost and nothing was wrong.
#include <sys/resource.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "community/CommunityServices.h"
#include "community/JGPushOptions.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/net/ServerSettings.h"
#include "platform/AppPaths.h"
#include "platform/DesktopPushClient.h"
#include "platform/KeyedArchive.h"
#include "platform/NotificationCenter.h"
#include "platform/PushClient.h"
#include "server/SandboxServer.h"

namespace {

constexpr double kChildPollInterval = 0.1;
constexpr int kMaxBurst = 25;
// The service keeps at most 100 waiting messages a device; bursts stop short of it.
constexpr int kMaxWaiting = 90;
constexpr int kStore = 20;

// --- The child: the push path, until it is killed -----------------------------

int runChild(const QString& home, const QString& service) {
  AppPaths::setRoot(home);
  FLClient::currentClient();  // the client state comes first at launch
  PushClient::setShared(std::make_shared<DesktopPushClient>(
      QUrl(service), JGPushOptions::storedRegistrationID(), kChildPollInterval));
  CommunityServices::setUpPush({});
  // The longest the main thread was held once messages flow (the start's
  // own work left out): the largest gap of a 2 ms timer, and the largest in
  // which the system did not preempt the thread for another (its own work
  // and waits alone, a disk flush included).
  QElapsedTimer clock;
  qint64 previous = 0;
  long previousPreemptions = 0;
  qint64 longest = 0;
  qint64 longestOwn = 0;
  QObject flowing;
  NotificationCenter::defaultCenter().addObserver(&flowing, kFLNotificationForAnnouncementCome,
                                                  [&](const Notification&) {
                                                    if (!clock.isValid()) clock.start();
                                                  });
  QTimer beat;
  QObject::connect(&beat, &QTimer::timeout, [&] {
    if (!clock.isValid()) return;
    const qint64 now = clock.nsecsElapsed();
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    const qint64 gap = now - previous;
    if (gap > longest) {
      longest = gap;
      std::printf("held %.1f\n", double(gap) / 1e6);
    }
    if (previous && usage.ru_nivcsw == previousPreemptions && gap > longestOwn) {
      longestOwn = gap;
      std::printf("own %.1f\n", double(gap) / 1e6);
    }
    std::fflush(stdout);
    previous = now;
    previousPreemptions = usage.ru_nivcsw;
  });
  beat.start(2);
  return QCoreApplication::exec();
}

// --- The parent: the service, the bursts and the kills ------------------------

struct Figures {
  int kills = 0;
  int sent = 0;
  qint64 delivered = 0;
  qint64 lost = 0;
  int wrong = 0;
  int badge = 0;
  double longestHoldMs = 0;
  double longestOwnHoldMs = 0;
};

class Harness {
 public:
  Harness(int kills, quint32 seed, int windowMs)
      : m_kills(kills), m_random(seed), m_windowMs(windowMs) {}

  int run() {
    ServerSettings::shared().load(ServerSettings::sampleFile());
    if (!m_server.start(0)) return fail("the sandbox did not start");
    for (const QVariant& sample : m_server.sampleData("push/messages.json").toList())
      m_sequence << sample.toMap().value("content").toString();
    QElapsedTimer took;
    took.start();
    if (!startChild()) return 1;
    if (!sandboxWaitUntil([&] { return !registered().isEmpty(); }, 10000))
      return fail("the child did not register");
    m_id = registered().first();
    for (int round = 0; round < m_kills; ++round) {
      if (m_child.state() == QProcess::NotRunning && !startChild()) return 1;
      if (!awaitPoll()) return fail("the child did not poll");
      burstAndKill();
      check();
    }
    // The last start: everything waiting is delivered.
    if (!startChild()) return 1;
    const bool drained = sandboxWaitUntil([&] { return delivered() == m_sequence.size(); }, 20000);
    killChild();
    check();
    m_figures.sent = int(m_sequence.size());
    report(took.elapsed(), drained);
    return drained && m_figures.lost == 0 && m_figures.wrong == 0 && m_figures.badge == 0 ? 0 : 1;
  }

 private:
  static int fail(const char* why) {
    std::fprintf(stderr, "fl_push_kill: %s\n", why);
    return 1;
  }

  bool startChild() {
    m_child.setStandardErrorFile(m_home.filePath("child.log"), QIODevice::Append);
    m_child.start(QCoreApplication::applicationFilePath(),
                  {"--child", m_home.path(), m_server.baseURL()});
    if (m_child.waitForStarted(10000)) return true;
    fail("the child did not start");
    return false;
  }

  int polls() const {
    int n = 0;
    for (const HttpRequest& request : m_server.received())
      if (request.path.startsWith("/push/poll")) ++n;
    return n;
  }

  // Waits for the running child's first poll.
  bool awaitPoll() {
    m_server.clearReceived();
    return sandboxWaitUntil([&] { return polls() > 0; }, 10000);
  }

  // Sends a burst one message after another and kills the child at a random
  // moment from its start.
  void burstAndKill() {
    const int waiting =
        int(m_server.state().value("push/queues").toMap().value(m_id).toList().size());
    const int burst = qMin(int(m_random.bounded(1, kMaxBurst + 1)), kMaxWaiting - waiting);
    bool killed = false;
    QTimer::singleShot(int(m_random.bounded(m_windowMs + 1)), [&] {
      killChild();
      killed = true;
    });
    for (int i = 0; i < burst; ++i)
      send();
    sandboxWaitUntil([&] { return killed; }, 10000);
  }

  void send() {
    const int number = int(m_sequence.size()) + 1;
    const QString content = QStringLiteral("k%1 ").arg(number) +
                            QString(int(m_random.bounded(200, 1900)), QLatin1Char('c'));
    const QVariantMap message{{"content", content},
                              {"pad", QString(int(m_random.bounded(0, 2000)), QLatin1Char('p'))}};
    QNetworkRequest request(QUrl(m_server.baseURL() + "/push/send"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    std::unique_ptr<QNetworkReply> reply(
        m_net.post(request, QJsonDocument::fromVariant(message).toJson(QJsonDocument::Compact)));
    sandboxWaitUntil([&] { return reply->isFinished(); }, 10000);
    if (reply->error() == QNetworkReply::NoError) m_sequence << content;
  }

  void killChild() {
    if (m_child.state() == QProcess::NotRunning) return;
    m_child.kill();  // SIGKILL
    m_child.waitForFinished(10000);
    ++m_figures.kills;
    for (const QByteArray& line : m_child.readAllStandardOutput().split('\n'))
      if (line.startsWith("held "))
        m_figures.longestHoldMs = qMax(m_figures.longestHoldMs, line.mid(5).toDouble());
      else if (line.startsWith("own "))
        m_figures.longestOwnHoldMs = qMax(m_figures.longestOwnHoldMs, line.mid(4).toDouble());
  }

  QStringList registered() { return m_server.state().value("push/registered").toStringList(); }

  // What the service counts delivered: the messages it had acknowledged.
  qint64 delivered() {
    const QVariantMap sent =
        m_server.state().value("push/unacknowledged").toMap().value(m_id).toMap();
    return qMax<qint64>(0, sent.value("first").toLongLong() - 1);
  }

  void check() {
    // Requests that reached the service before the kill are answered first.
    QEventLoop settle;
    QTimer::singleShot(20, &settle, &QEventLoop::quit);
    settle.exec();
    const qint64 acknowledged = delivered();
    const QVariantMap file =
        KeyedArchive::read(m_home.filePath("settings/userdefaults")).value_or(QVariantMap{});
    const QVariantMap last = file.value(DesktopPushClient::kLastReceivedKey).toMap();
    const qint64 kept =
        last.value("registrationId").toString() == m_id ? last.value("number").toLongLong() : 0;
    QStringList stored;
    for (const QVariant& entry : file.value(MESSAGEDICTIONARY).toList())
      stored << entry.toMap().value("content").toString();
    const QStringList expected =
        m_sequence.mid(qMax<qint64>(0, kept - kStore), qMin<qint64>(kept, kStore));
    // Each message once, when the service first counts it delivered: lost
    // when the file has not got that far, or its last 20 lack it.
    qint64 lost = 0;
    for (qint64 n = m_checked + 1; n <= acknowledged; ++n)
      if (n > kept || (n > kept - kStore && !stored.contains(m_sequence.value(n - 1)))) ++lost;
    m_figures.lost += lost;
    if (stored != expected) ++m_figures.wrong;
    if (file.value(SYSTEM_TIP_MESSAGECENTER).toLongLong() != kept) ++m_figures.badge;
    if (lost || stored != expected)
      std::printf("kill %d: delivered %lld, on disk %lld, lost %lld, store %s\n", m_figures.kills,
                  acknowledged, kept, lost, stored == expected ? "as sent" : "NOT as sent");
    m_checked = qMax(m_checked, acknowledged);
    m_figures.delivered = acknowledged;
  }

  void report(qint64 ms, bool drained) {
    const Figures& f = m_figures;
    std::printf(
        "kills: %d (SIGKILL, 0-%d ms into a burst)\n"
        "messages sent: %d, delivered: %lld%s\n"
        "lost (delivered, not in the store on disk): %lld\n"
        "rounds with a store not as sent (twice, out of order): %d\n"
        "rounds with a badge not the count kept: %d\n"
        "longest hold of the child's main thread: %.1f ms (%.1f ms not preempted by the system)\n"
        "took %.1f s\n",
        f.kills, m_windowMs, f.sent, f.delivered, drained ? "" : " (NOT all, after the last start)",
        f.lost, f.wrong, f.badge, f.longestHoldMs, f.longestOwnHoldMs, double(ms) / 1000);
  }

  int m_kills;
  QRandomGenerator m_random;
  int m_windowMs;
  SandboxServer m_server;
  QNetworkAccessManager m_net;
  QTemporaryDir m_home;
  QProcess m_child;
  QString m_id;
  QStringList m_sequence;  // the device's messages in the service's order
  qint64 m_checked = 0;    // delivered at the last check
  Figures m_figures;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.value(1) == "--child") return runChild(args.value(2), args.value(3));
  int kills = 200;
  quint32 seed = QRandomGenerator::system()->generate();
  int windowMs = 600;
  for (int i = 1; i + 1 < args.size(); i += 2) {
    if (args[i] == "--kills")
      kills = args[i + 1].toInt();
    else if (args[i] == "--seed")
      seed = args[i + 1].toUInt();
    else if (args[i] == "--window-ms")
      windowMs = args[i + 1].toInt();
  }
  std::printf("fl_push_kill --kills %d --seed %u --window-ms %d\n", kills, seed, windowMs);
  std::fflush(stdout);
  return Harness(kills, seed, windowMs).run();
}
