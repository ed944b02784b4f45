#include "TestEnv.h"

#include <QDir>
#include <QTcpServer>

#include "platform/AppPaths.h"
#include "platform/MainQueue.h"
#include "platform/UserDefaults.h"

namespace {
QString g_root;
}

void TestEnv::SetUp() {
  m_dir = std::make_unique<QTemporaryDir>();
  g_root = m_dir->path();
  AppPaths::setRoot(g_root);
  qputenv("XDG_RUNTIME_DIR", (g_root + "/runtime").toUtf8());
  QDir().mkpath(g_root + "/runtime");
  QFile::setPermissions(g_root + "/runtime",
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  MainQueue::main().useManualClock(true);
}

void TestEnv::TearDown() {
  m_dir.reset();
}

QString TestEnv::appRoot() {
  return g_root;
}

QString TestEnv::outputDir() {
  const QString build = qEnvironmentVariable("FL_BUILD_DIR", QDir::tempPath());
  const QString dir = build + "/screens";
  QDir().mkpath(dir);
  return dir;
}

quint16 TestEnv::unusedLocalPort() {
  QTcpServer listener;
  if (!listener.listen(QHostAddress::LocalHost)) return 0;
  return listener.serverPort();
}

void AppFilesTest::SetUp() {
  QDir(TestEnv::appRoot() + "/documents").removeRecursively();
  QDir(TestEnv::appRoot() + "/caches").removeRecursively();
  QDir(TestEnv::appRoot() + "/settings").removeRecursively();
  UserDefaults::resetStandard();
  MainQueue::main().useManualClock(false);
  MainQueue::main().useManualClock(true);
}

void AppFilesTest::TearDown() {
  UserDefaults::resetStandard();
}
