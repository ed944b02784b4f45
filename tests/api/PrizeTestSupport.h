#pragma once

#include <QString>
#include <functional>

#include "TestEnv.h"
#include "core/model/FLLocalCache.h"
#include "core/model/UserInfoItem.h"
#include "core/net/ServerSettings.h"
#include "platform/MainQueue.h"
#include "server/SandboxServer.h"
#include "server/SandboxUsers.h"

// A sandbox server on a free port, the sample settings pointed at it and a
// sample user signed in on both sides; an empty cache per test.
class PrizeSandboxTest : public AppFilesTest {
 protected:
  void SetUp() override {
    AppFilesTest::SetUp();
    ServerSettings::shared().load(ServerSettings::sampleFile());
    server = std::make_unique<SandboxServer>();
    ASSERT_TRUE(server->start(0));
    ServerSettings::shared().setBaseURL(server->baseURL());
    FLLocalCache::defaultCache().resetCache();
    signIn("13800138000", "sandbox123");
  }
  void TearDown() override {
    server.reset();
    AppFilesTest::TearDown();
  }

  void signIn(const QString& phone, const QString& password) {
    QVariantMap* account = SandboxUsers::of(*server).signIn(phone, password);
    ASSERT_NE(account, nullptr);
    UserInfoItem& user = UserInfoItem::sharedUser();
    user.setAccountId(account->value("accountId"));
    user.setSign(account->value("sign"));
  }

  // Runs the event loop and the main queue until `done`.
  static bool waitUntil(const std::function<bool()>& done) {
    return sandboxWaitUntil([&] {
      MainQueue::main().drain();
      return done();
    });
  }
  static bool waitFor(const int& calls, int expected = 1) {
    return waitUntil([&] { return calls >= expected; });
  }

  int requestsTo(const QString& path) const {
    int n = 0;
    for (const HttpRequest& r : server->received())
      if (r.path == path) ++n;
    return n;
  }

  std::unique_ptr<SandboxServer> server;
};
