#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

#include "TestEnv.h"
#include "platform/AppPaths.h"
#include "platform/DeviceInfo.h"
#include "platform/KeyedArchive.h"
#include "platform/PrivateFile.h"
#include "platform/UserDefaults.h"

namespace {

// The permission bits of `path`; -1 when it is not there.
int modeOf(const QString& path) {
  struct stat st;
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
  return int(st.st_mode & 07777);
}

QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// Moves the file's last change `seconds` into the past.
void ageFile(const QString& path, int seconds) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                               QFileDevice::FileModificationTime));
}

// Runs with an umask that takes nothing away, so only the modes the code asks
// for count (the usual 022 would hide a 0666 file's group and other writes,
// not its reads).
class OpenUmask {
 public:
  OpenUmask() : m_old(::umask(0)) {}
  ~OpenUmask() { ::umask(m_old); }

 private:
  mode_t m_old;
};

class PrivateFiles : public AppFilesTest {
 protected:
  void TearDown() override {
    PrivateFile::setStepObserver(nullptr);
    AppFilesTest::TearDown();
  }
};

TEST_F(PrivateFiles, FirstLaunchLeavesOwnerOnlyFoldersAndFiles) {
  OpenUmask open;
  // A folder an older version made 0755 is tightened on first use.
  const QString caches = TestEnv::appRoot() + "/caches";
  ASSERT_TRUE(QDir().mkpath(caches));
  ASSERT_EQ(::chmod(QFile::encodeName(caches).constData(), 0755), 0);

  DeviceInfo::identifier();
  UserDefaults::standard().set("launched", true);
  ASSERT_TRUE(KeyedArchive::write(AppPaths::documents() + "/record", {{"k", "v"}}));
  AppPaths::caches();

  int files = 0;
  for (const char* name : {"documents", "caches", "settings"}) {
    const QString folder = TestEnv::appRoot() + '/' + name;
    EXPECT_EQ(modeOf(folder), 0700) << name;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QFileInfo entry(it.next());
      EXPECT_EQ(modeOf(entry.filePath()), entry.isDir() ? 0700 : 0600)
          << entry.filePath().toStdString();
      files += entry.isFile();
    }
  }
  EXPECT_EQ(files, 3);  // deviceid, userdefaults, record; no temporary left behind
  EXPECT_EQ(modeOf(AppPaths::settings() + "/deviceid"), 0600);
  EXPECT_EQ(modeOf(AppPaths::settings() + "/userdefaults"), 0600);
}

TEST_F(PrivateFiles, MissingParentsAreMadeOwnerOnly) {
  OpenUmask open;
  QTemporaryDir dir;
  ASSERT_TRUE(PrivateFile::makeFolder(dir.filePath("a/b/c")));
  for (const char* sub : {"a", "a/b", "a/b/c"})
    EXPECT_EQ(modeOf(dir.filePath(sub)), 0700) << sub;
  ASSERT_TRUE(PrivateFile::write(dir.filePath("file"), "x"));
  EXPECT_FALSE(PrivateFile::makeFolder(dir.filePath("file/sub")));
}

// The temporary file is owner-only before the first byte goes in, while the
// data are in it and after the rename; the old file stays whole until then.
TEST_F(PrivateFiles, ReplacingNeverExposesTheData) {
  OpenUmask open;
  QTemporaryDir dir;
  const QString path = dir.filePath("userdefaults");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);

  struct Seen {
    QString temporary;
    int mode = -1;
    qint64 size = -1;
    QByteArray target;
  };
  QList<Seen> seen;
  PrivateFile::setStepObserver([&](PrivateFile::Step, const QString& temporary) {
    seen.append({temporary, modeOf(temporary), QFileInfo(temporary).size(), contents(path)});
  });
  ASSERT_TRUE(PrivateFile::write(path, "secret"));

  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(QFileInfo(seen[0].temporary).absolutePath(), QFileInfo(path).absolutePath());
  EXPECT_EQ(seen[0].mode, 0600);  // created: still empty
  EXPECT_EQ(seen[0].size, 0);
  EXPECT_EQ(seen[1].mode, 0600);  // written, not yet renamed
  EXPECT_EQ(seen[1].size, 6);
  EXPECT_EQ(seen[1].target, "old");
  EXPECT_EQ(contents(path), "secret");
  EXPECT_EQ(modeOf(path), 0600);
  EXPECT_FALSE(QFile::exists(seen[1].temporary));
}

// A process killed between writing the data and the rename leaves the old
// file as it was and a temporary file only its owner can read.
TEST_F(PrivateFiles, AWriteKilledBeforeTheRenameLeavesAnOwnerOnlyTemporary) {
  OpenUmask open;
  QTemporaryDir dir;
  const QString path = dir.filePath("settings");
  ASSERT_TRUE(PrivateFile::write(path, "old"));

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PrivateFile::setStepObserver([](PrivateFile::Step step, const QString&) {
      if (step == PrivateFile::Step::Written) ::raise(SIGKILL);
    });
    PrivateFile::write(path, "secret");
    ::_exit(1);  // not reached
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  EXPECT_EQ(contents(path), "old");
  const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
  ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
  const QString temporary = dir.filePath(left.first() == "settings" ? left.last() : left.first());
  EXPECT_EQ(contents(temporary), "secret");
  EXPECT_EQ(modeOf(temporary), 0600);

  // The next start removes it once it is no longer new, and the file stays.
  EXPECT_TRUE(PrivateFile::isTemporaryName(QFileInfo(temporary).fileName()));
  EXPECT_EQ(PrivateFile::removeStaleTemporaries(dir.path()), 0);  // maybe a write under way
  ageFile(temporary, 120);
  EXPECT_EQ(PrivateFile::removeStaleTemporaries(dir.path()), 1);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings"});
  EXPECT_EQ(contents(path), "old");
}

// Only leftovers of cut-short writes go, in every folder below: not the app's
// own files, nor somebody's files beside them whose names look like a
// temporary one ("name." and six letters, as older versions named theirs).
TEST_F(PrivateFiles, StaleTemporariesAreTheOnlyFilesRemoved) {
  QTemporaryDir dir;
  const struct {
    const char* name;
    bool removed;
  } files[] = {{"settings/userdefaults", false},
               {"settings/userdefaults.tmp-Ab12Cd", true},
               {"settings/userdefaults.before", false},
               {"documents/report", false},
               {"documents/report.backup", false},
               {"documents/userloginarchive", false},
               {"documents/userloginarchive.x1Y2z3", false},
               {"documents/VXFile/0CC175B9C0F1B6A831C399E269772661.png", false},
               {"documents/VXFile.backup", false},
               {"caches/images/0cc175b9c0f1b6a831c399e269772661", false},
               {"caches/images/0cc175b9c0f1b6a831c399e269772661.tmp-zz99ZZ", true},
               {"caches/images/0cc175b9c0f1b6a831c399e269772661.x1Y2z3", false},
               {"documents/VXFile/photo.backup", false},
               {"documents/VXFile/photo.tmp-Ab12C", false},
               {"documents/VXFile/.tmp-Ab12Cd", false}};
  for (const auto& f : files) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(dir.filePath(f.name)).absolutePath()));
    ASSERT_TRUE(PrivateFile::write(dir.filePath(f.name), "x"));
    ageFile(dir.filePath(f.name), 120);
  }
  EXPECT_EQ(PrivateFile::removeStaleTemporaries(dir.path()), 2);
  for (const auto& f : files)
    EXPECT_EQ(QFile::exists(dir.filePath(f.name)), !f.removed) << f.name;
}

TEST_F(PrivateFiles, AFailedWriteKeepsTheOldFileAndLeavesNothing) {
  QTemporaryDir dir;
  EXPECT_FALSE(PrivateFile::write(dir.filePath("absent/file"), "x"));
  const QString path = dir.filePath("file");
  ASSERT_TRUE(PrivateFile::write(path, "old"));
  ASSERT_TRUE(QDir().mkpath(dir.filePath("folder")));
  // Renaming a file over a folder fails after the data were written.
  EXPECT_FALSE(PrivateFile::write(dir.filePath("folder"), "new"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            (QStringList{"file", "folder"}));
  EXPECT_EQ(contents(path), "old");
}

}  // namespace
