#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

#include "TestEnv.h"
#include "core/model/FLClient.h"
#include "core/model/FLLocalCache.h"
#include "core/model/UserInfoItem.h"
#include "platform/CredentialStore.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

// Records every notification posted while it lives.
class NotificationRecorder {
 public:
  NotificationRecorder() {
    NotificationCenter::defaultCenter().addObserver(&m_owner, QString(),
                                                    [this](const Notification& n) {
                                                      names.append(n.name);
                                                      notes.append(n);
                                                    });
  }
  int count(const QString& name) const { return int(names.count(name)); }
  QStringList names;
  QList<Notification> notes;

 private:
  QObject m_owner;
};

// Empty app files, a fresh in-memory credential store, and no shared user,
// client or cache left over from another test.
class ModelTest : public AppFilesTest {
 protected:
  void SetUp() override {
    AppFilesTest::SetUp();
    store = std::make_shared<InMemoryCredentialStore>();
    CredentialStore::setShared(store);
    UserInfoItem::resetSharedUser();
    UserInfoItem::setFileRemover(nullptr);
    FLClient::resetCurrentClient();
    FLLocalCache::defaultCache().resetCache();
  }
  void TearDown() override {
    UserInfoItem::resetSharedUser();
    UserInfoItem::setFileRemover(nullptr);
    FLClient::resetCurrentClient();
    AppFilesTest::TearDown();
  }
  // What a new launch sees: settings and the user record read again.
  void relaunch() {
    UserDefaults::resetStandard();
    UserInfoItem::resetSharedUser();
    FLClient::resetCurrentClient();
  }

  std::shared_ptr<InMemoryCredentialStore> store;
};
