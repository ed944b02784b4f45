#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "TestEnv.h"
#include "core/model/FLLocalCache.h"
#include "core/model/UserInfoItem.h"
#include "core/net/ServerSettings.h"
#include "platform/MainQueue.h"
#include "platform/NetworkActivity.h"
#include "platform/ui/Settle.h"
#include "server/SandboxServer.h"
#include "server/SandboxUsers.h"

// Adds to the test fixture `Base` a sandbox server on a free port, the sample
// settings pointed at it and a sample user signed in on both sides; an empty
// cache per test.
template <class Base>
class PrizeSandboxFixture : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    ServerSettings::shared().load(ServerSettings::sampleFile());
    server = std::make_unique<SandboxServer>();
    ASSERT_TRUE(server->start(0));
    ServerSettings::shared().setBaseURL(server->baseURL());
    FLLocalCache::defaultCache().resetCache();
    signIn("13800138000", "sandbox123");
    // A screen has settled without the answers the sandbox keeps back.
    Settle::setAwaited([this] {
      const HttpServer& http = server->http();
      return NetworkActivity::inFlight() - http.connectionsHeld() - http.connectionsDelayed();
    });
  }
  void TearDown() override {
    Settle::setAwaited({});
    server.reset();
    Base::TearDown();
  }

  void signIn(const QString& phone, const QString& password) {
    QVariantMap* account = SandboxUsers::of(*server).signIn(phone, password);
    ASSERT_NE(account, nullptr);
    UserInfoItem& user = UserInfoItem::sharedUser();
    user.setAccountId(account->value("accountId"));
    user.setSign(account->value("sign"));
    user.setIsbindPhone(account->value("isbindPhone"));
  }

  // Runs the event loop and the main queue until `done`.
  static bool waitUntil(const std::function<bool()>& done) {
    return sandboxWaitUntil([&] {
      MainQueue::main().drain();
      return done();
    });
  }

  std::unique_ptr<SandboxServer> server;
};

class PrizeSandboxTest : public PrizeSandboxFixture<AppFilesTest> {
 protected:
  static bool waitFor(const int& calls, int expected = 1) {
    return waitUntil([&] { return calls >= expected; });
  }

  int requestsTo(const QString& path) const {
    int n = 0;
    for (const HttpRequest& r : server->received())
      if (r.path == path) ++n;
    return n;
  }
};
