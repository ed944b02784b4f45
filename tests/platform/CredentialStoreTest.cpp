#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>

#include "TestEnv.h"
#include "platform/CredentialStore.h"

namespace {

// The same contract for every store that works.
TEST(CredentialStore, InMemoryWritesReadsReplacesAndRemoves) {
  InMemoryCredentialStore store;
  EXPECT_EQ(store.readPassword("k"), std::nullopt);
  EXPECT_TRUE(store.writePassword("k", "one"));
  EXPECT_TRUE(store.writePassword("k", "二"));
  EXPECT_EQ(store.readPassword("k"), "二");
  EXPECT_TRUE(store.writePassword("other", ""));
  EXPECT_EQ(store.readPassword("other"), "");
  EXPECT_TRUE(store.removePassword("k"));
  EXPECT_TRUE(store.removePassword("k"));  // nothing left: still fine
  EXPECT_EQ(store.readPassword("k"), std::nullopt);
}

TEST(CredentialStore, UnavailableStoreKeepsNothing) {
  InMemoryCredentialStore store;
  store.setAvailable(false);
  EXPECT_FALSE(store.writePassword("k", "secret"));
  store.setAvailable(true);
  EXPECT_EQ(store.readPassword("k"), std::nullopt);

  NullCredentialStore none;
  EXPECT_FALSE(none.writePassword("k", "secret"));
  EXPECT_EQ(none.readPassword("k"), std::nullopt);
  EXPECT_TRUE(none.removePassword("k"));
}

TEST(CredentialStore, SharedStoreIsReplaceable) {
  auto mine = std::make_shared<InMemoryCredentialStore>();
  CredentialStore::setShared(mine);
  EXPECT_EQ(&CredentialStore::shared(), mine.get());
  CredentialStore::shared().writePassword("k", "v");
  EXPECT_EQ(mine->readPassword("k"), "v");
  // Clearing it leaves a store that keeps nothing, never a dangling one.
  CredentialStore::setShared(nullptr);
  EXPECT_FALSE(CredentialStore::shared().writePassword("k", "v"));
  CredentialStore::setShared(std::make_shared<InMemoryCredentialStore>());
}

// Without a keychain service (no session bus here) the platform store must
// fail without keeping the secret anywhere else, and must not wait on every call.
TEST(CredentialStore, PlatformStoreWithoutAServiceKeepsNothing) {
  if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
    GTEST_SKIP() << "a session bus is present; the real keychain is not touched by tests";
  const QString home = qEnvironmentVariable("HOME");
  qputenv("HOME", TestEnv::appRoot().toUtf8());
  auto store = CredentialStore::platformStore();
  EXPECT_FALSE(store->writePassword("test.key", "secret"));
  EXPECT_EQ(store->readPassword("test.key"), std::nullopt);
  // A call that waited for the service would end only at the keychain's
  // bound of 5 s for an answer.
  QElapsedTimer timer;
  timer.start();
  EXPECT_FALSE(store->writePassword("test.key", "secret"));
  EXPECT_LT(timer.elapsed(), 5000);
  qputenv("HOME", home.toUtf8());
}

}  // namespace
