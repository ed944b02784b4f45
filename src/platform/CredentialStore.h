#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

#include "platform/KeychainModule.h"

// Where the app keeps secrets (the login password): the platform keychain in
// the app, memory in tests. Calls are synchronous and made on the main thread.
// A store that cannot reach its backend keeps nothing and says so (false or
// nullopt); callers then simply go without the secret.
class CredentialStore {
 public:
  virtual ~CredentialStore() = default;

  // Keeps `secret` under `key`, replacing what was there. False when not kept.
  virtual bool writePassword(const QString& key, const QString& secret) = 0;
  // The secret under `key`; nullopt when there is none or the store is unreachable.
  virtual std::optional<QString> readPassword(const QString& key) = 0;
  // Forgets the secret under `key`. True when nothing is kept under it afterwards.
  virtual bool removePassword(const QString& key) = 0;

  // The process-wide store. Until setShared() is called it is an in-memory
  // store, so nothing leaves the process; the app installs platformStore() at
  // start-up and tests install what they need.
  static CredentialStore& shared();
  static void setShared(std::shared_ptr<CredentialStore> store);

  // The platform keychain when the app was built with it, else a store that
  // keeps nothing.
  static std::shared_ptr<CredentialStore> platformStore();
};

// Keeps secrets in memory for the life of the object.
class InMemoryCredentialStore : public CredentialStore {
 public:
  bool writePassword(const QString& key, const QString& secret) override;
  std::optional<QString> readPassword(const QString& key) override;
  bool removePassword(const QString& key) override;

  int count() const { return int(m_items.size()); }
  // Makes every call fail, as an unreachable keychain does.
  void setAvailable(bool available) { m_available = available; }

 private:
  QHash<QString, QString> m_items;
  bool m_available = true;
};

// Keeps nothing: used where no keychain exists.
class NullCredentialStore : public CredentialStore {
 public:
  bool writePassword(const QString&, const QString&) override { return false; }
  std::optional<QString> readPassword(const QString&) override { return std::nullopt; }
  bool removePassword(const QString&) override { return true; }
};

// The platform keychain through QtKeychain (Secret Service / KWallet on Linux),
// in the keychain module, loaded at the first call (see KeychainModule).
// Never falls back to a plain-text file. When the backend does not answer, or
// the module cannot be loaded, the store remembers that and fails at once
// from then on.
class KeychainCredentialStore : public CredentialStore {
 public:
  explicit KeychainCredentialStore(const QString& service);
  bool writePassword(const QString& key, const QString& secret) override;
  std::optional<QString> readPassword(const QString& key) override;
  bool removePassword(const QString& key) override;

  bool isAvailable() const { return m_available; }

 private:
  KeychainModule::Result run(KeychainModule::Operation operation, const QString& key,
                             const QString& secret);
  QString m_service;
  bool m_available = true;
};
