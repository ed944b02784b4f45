#pragma once

#include <gtest/gtest.h>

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
  SandboxServer server;
};
