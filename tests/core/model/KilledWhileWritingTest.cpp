#include <algorithm>
// A process killed while it writes its files leaves each of them readable with
// the value it held before or the one being written: never damaged, never lost.
//
// The test runs this binary again as a writer (the disabled test below, chosen
// by filter) that rewrites a keyed archive, a user-defaults value and the
// signed-in user's record in a loop, announcing each generation on stdout
// before writing it. The test kills the writer with SIGKILL at a random point,
// 100 times, and checks the three files after each kill.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

#include "TestEnv.h"
#include "core/model/UserInfoItem.h"
#include "platform/AppPaths.h"
#include "platform/KeyedArchive.h"
#include "platform/UserDefaults.h"

namespace {

const char* kWriterDirVariable = "FL_KILLED_WRITER_DIR";

QString archivePath(const QString& dir) {
  return dir + "/documents/state.archive";
}
QString defaultsPath(const QString& dir) {
  return dir + "/settings/userdefaults.test";
}

// A value large enough that writing it takes a while (several write calls).
QString payload(qint64 generation) {
  return QString::number(generation).repeated(4000);
}

struct Generations {
  qint64 archive = -1;
  qint64 defaults = -1;
  qint64 user = -1;
  QString problem;  // empty when every file read cleanly
};

// Reads the three files of `dir` (the user record through the app's own
// reader, with the app's paths pointed there for the moment).
Generations readGenerations(const QString& dir) {
  Generations g;
  const auto root = KeyedArchive::read(archivePath(dir));
  if (KeyedArchive::probe(archivePath(dir)) != KeyedArchive::ReadState::Ok || !root) {
    g.problem = "archive unreadable";
    return g;
  }
  g.archive = root->value("generation").toLongLong();
  if (root->value("payload").toString() != payload(g.archive)) g.problem = "archive half written";

  const UserDefaults defaults(defaultsPath(dir));
  if (!defaults.movedAsidePath().isEmpty() || !defaults.contains("generation"))
    g.problem = "user defaults damaged or lost";
  g.defaults = defaults.integer("generation");
  // The payload is set before the generation, and a writer that was killed
  // between the archive and the defaults resumes after the archive's
  // generation: the payload belongs to this generation or a later one no
  // later than the archive's (or the next).
  const QString stored = defaults.string("payload");
  bool whole = false;
  for (qint64 x = g.defaults; x <= std::max(g.defaults + 1, g.archive) && !whole; ++x)
    whole = stored == payload(x);
  if (!whole) g.problem = "user defaults half written";

  const QString previousRoot = AppPaths::root();
  AppPaths::setRoot(dir);
  UserInfoItem::resetSharedUser();
  const UserInfoItem user = UserInfoItem::unarchive();
  AppPaths::setRoot(previousRoot);
  UserInfoItem::resetSharedUser();
  if (user.accountId().isEmpty()) g.problem = "user record damaged or lost";
  g.user = user.accountId().toLongLong();
  if (user.sign() != "sign-" + user.accountId()) g.problem = "user record half written";
  return g;
}

void writeGeneration(const QString& dir, qint64 generation) {
  KeyedArchive::write(archivePath(dir),
                      {{"generation", generation}, {"payload", payload(generation)}});
  UserDefaults defaults(defaultsPath(dir));
  defaults.set("payload", payload(generation));
  defaults.set("generation", generation);
  UserInfoItem user;
  user.setAccountId(QString::number(generation));
  user.setSign("sign-" + QString::number(generation));
  user.archive();
}

// The writer: continues from the generation on disk and never stops by itself.
TEST(KilledWhileWriting, DISABLED_WriterLoop) {
  const QString dir = qEnvironmentVariable(kWriterDirVariable);
  ASSERT_FALSE(dir.isEmpty());
  // This process ends by SIGKILL, so nothing would remove its own test folder.
  QDir(TestEnv::appRoot()).removeRecursively();
  AppPaths::setRoot(dir);
  const auto root = KeyedArchive::read(archivePath(dir));
  qint64 generation = root ? root->value("generation").toLongLong() : 0;
  while (true) {
    ++generation;
    std::printf("%lld\n", static_cast<long long>(generation));
    std::fflush(stdout);
    writeGeneration(dir, generation);
  }
}

TEST(KilledWhileWriting, FilesHoldTheOldOrTheNewValue) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QDir().mkpath(dir.path() + "/documents");
  QDir().mkpath(dir.path() + "/settings");
  {
    const QString previousRoot = AppPaths::root();
    AppPaths::setRoot(dir.path());
    writeGeneration(dir.path(), 0);
    AppPaths::setRoot(previousRoot);
    UserInfoItem::resetSharedUser();
  }

  QRandomGenerator random(20260101);
  Generations before = readGenerations(dir.path());
  ASSERT_TRUE(before.problem.isEmpty()) << before.problem.toStdString();
  for (int round = 0; round < 100; ++round) {
    QProcess writer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kWriterDirVariable, dir.path());
    writer.setProcessEnvironment(env);
    writer.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_also_run_disabled_tests",
                  "--gtest_filter=KilledWhileWriting.DISABLED_WriterLoop"});
    ASSERT_TRUE(writer.waitForStarted(10000));

    // Kill once the writer announced a random number of generations, then at
    // a random moment within the next few generations' writes.
    const int announcements = 1 + int(random.bounded(4));
    QByteArray out;
    while (out.count('\n') < announcements && writer.state() == QProcess::Running) {
      writer.waitForReadyRead(10000);
      out += writer.readAllStandardOutput();
    }
    QThread::usleep(random.bounded(8000));
    writer.kill();
    ASSERT_TRUE(writer.waitForFinished(10000));
    out += writer.readAllStandardOutput();
    ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << "round " << round << ": writer stopped";

    QSet<qint64> attempted;
    for (const QByteArray& line : out.split('\n')) {
      bool ok = false;
      const qint64 g = line.trimmed().toLongLong(&ok);
      if (ok) attempted.insert(g);
    }
    const Generations after = readGenerations(dir.path());
    ASSERT_TRUE(after.problem.isEmpty())
        << "round " << round << ": " << after.problem.toStdString();
    // Each file holds what it held before this writer ran or a generation the
    // writer set out to write; never an older one.
    const std::pair<qint64, qint64> files[] = {{before.archive, after.archive},
                                               {before.defaults, after.defaults},
                                               {before.user, after.user}};
    for (const auto& [old, now] : files)
      EXPECT_TRUE(now == old || (now > old && attempted.contains(now)))
          << "round " << round << ": held " << old << ", now " << now;
    before = after;
  }
}

}  // namespace
