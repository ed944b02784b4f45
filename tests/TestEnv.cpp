#include "TestEnv.h"

#include <QDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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
  // Held for the whole run by a socket that is bound and never listens: a
  // connection there is refused, and no other process (another test binary
  // beside this one, with its sandbox) can take the port in the meantime, as
  // it could a port that was only free a moment ago. The socket does not ask
  // for SO_REUSEADDR, so nobody else can bind it while it is held.
  static const quint16 port = [] {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return quint16(0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ::close(fd);
      return quint16(0);
    }
    return quint16(ntohs(address.sin_port));
  }();
  return port;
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
