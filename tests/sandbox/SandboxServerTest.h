#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "TestEnv.h"
#include "core/net/ServerSettings.h"
#include "server/SandboxServer.h"

// A test against an in-process sandbox with the sample settings, on a free
// port that requests are addressed to.
class SandboxServerTest : public AppFilesTest {
 protected:
  void SetUp() override {
    AppFilesTest::SetUp();
    ServerSettings::shared().load(ServerSettings::sampleFile());
    ASSERT_TRUE(server.start(0));
    ServerSettings::shared().setBaseURL(server.baseURL());
  }
  // Copies the sample's data files into `dir`: a test changes one there and
  // points the server at the copy (setDataDir()).
  ::testing::AssertionResult copySampleData(const QString& dir) {
    for (QDirIterator it(server.dataDir(), {"*.json"}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
      QFile from(it.next());
      QFile to(dir + from.fileName().mid(server.dataDir().size()));
      if (!QDir().mkpath(QFileInfo(to).path()) || !from.open(QIODevice::ReadOnly) ||
          !to.open(QIODevice::WriteOnly) || to.write(from.readAll()) < 0)
        return ::testing::AssertionFailure() << "not copied: " << from.fileName().toStdString();
    }
    return ::testing::AssertionSuccess();
  }
  SandboxServer server;
};
