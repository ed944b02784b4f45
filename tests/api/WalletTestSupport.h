#pragma once

#include <QCoreApplication>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "ModelOutcome.h"
#include "TestEnv.h"
#include "core/model/FLLocalCache.h"
#include "core/model/UserInfoItem.h"
#include "core/net/FLEncrypt.h"
#include "core/net/NetTestSupport.h"
#include "platform/MainQueue.h"
#include "platform/NetworkActivity.h"
#include "server/SandboxUsers.h"

// A sandbox on a free port with sample account 10001 signed in (its sign in
// the shared user record) and an empty cache; for the wallet, task, rank,
// news and exchange tests.
class WalletSandboxTest : public AppFilesTest {
 protected:
  void SetUp() override {
    AppFilesTest::SetUp();
    FLLocalCache::defaultCache().resetCache();
    sandbox = std::make_unique<SandboxFixture>();
    signIn("13800138000", "sandbox123");
  }
  void TearDown() override {
    sandbox.reset();
    FLLocalCache::defaultCache().resetCache();
    UserInfoItem::sharedUser().setSign(QVariant());
    UserInfoItem::sharedUser().setAccountId(QVariant());
    AppFilesTest::TearDown();
  }

  void signIn(const QString& phone, const QString& password) {
    QVariantMap* account = SandboxUsers::of(server()).signIn(phone, password);
    ASSERT_NE(account, nullptr);
    UserInfoItem& user = UserInfoItem::sharedUser();
    user.setAccountId(account->value("accountId"));
    user.setSign(account->value("sign"));
  }
  // The server no longer knows the app's sign (signed in elsewhere).
  void signInElsewhere() { UserInfoItem::sharedUser().setSign(QStringLiteral("STALE")); }

  QVariantMap& account(const QString& id = QStringLiteral("10001")) {
    return *SandboxUsers::of(server()).byAccountId(id);
  }

  SandboxServer& server() { return sandbox->server; }
  // The form of the last request to `path` (e.g. "/wlp/alipay/give.do").
  QVariantMap lastForm(const QString& path) {
    const auto& all = server().received();
    for (auto it = all.crbegin(); it != all.crend(); ++it)
      if (it->path == path) return it->params;
    return {};
  }
  int requestsTo(const QString& path) {
    int n = 0;
    for (const auto& r : server().received())
      n += r.path == path ? 1 : 0;
    return n;
  }

  // Runs the event loop and the main queue until `calls` is at least `n`.
  static bool waitFor(const int& calls, int n = 1) {
    return sandboxWaitUntil([&] {
      MainQueue::main().drain();
      return calls >= n;
    });
  }
  // Lets pending requests finish (for blocks that must never be called).
  void settle(const QString& path, int count = 1) {
    EXPECT_TRUE(sandboxWaitUntil([&] {
      MainQueue::main().drain();
      return requestsTo(path) >= count && NetworkActivity::inFlight() == 0;
    }));
  }

  std::unique_ptr<SandboxFixture> sandbox;
};

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}
