/*
 * Keeps the process-wide credential store and implements the in-memory and keychain-backed stores.
 * The shared slot starts as an InMemoryCredentialStore, but setShared(nullptr) puts a
 * NullCredentialStore in it, not the in-memory one. The keychain store sends every operation
 * through run(), which calls KeychainModule. A NoAnswer or Failed outcome, or no module at all,
 * clears m_available, so every later call returns false or nullopt at once without asking the
 * keychain again. platformStore() picks the keychain store only when FL_KEYCHAIN_MODULE is
 * defined.
 */
#include "platform/CredentialStore.h"

#include <QCoreApplication>

#include "platform/PlatformLog.h"

namespace {

std::shared_ptr<CredentialStore>& sharedSlot() {
  static std::shared_ptr<CredentialStore> slot = std::make_shared<InMemoryCredentialStore>();
  return slot;
}

}  // namespace

// Returns a reference to whatever the slot holds now; after setShared(), the old store lives only
// as long as other owners keep it.
CredentialStore& CredentialStore::shared() {
  return *sharedSlot();
}

void CredentialStore::setShared(std::shared_ptr<CredentialStore> store) {
  sharedSlot() = store ? std::move(store) : std::make_shared<NullCredentialStore>();
}

std::shared_ptr<CredentialStore> CredentialStore::platformStore() {
#ifdef FL_KEYCHAIN_MODULE
  // An empty application name falls back to a fixed name, so entries always go under a non-empty
  // service.
  const QString app = QCoreApplication::applicationName();
  return std::make_shared<KeychainCredentialStore>(app.isEmpty() ? QStringLiteral("fernlight")
                                                                 : app);
#else
  return std::make_shared<NullCredentialStore>();
#endif
}

bool InMemoryCredentialStore::writePassword(const QString& key, const QString& secret) {
  if (!m_available) return false;
  m_items.insert(key, secret);
  return true;
}

std::optional<QString> InMemoryCredentialStore::readPassword(const QString& key) {
  // contains() is checked so that an absent key gives nullopt, while a key stored with an empty
  // secret gives that empty secret.
  if (!m_available || !m_items.contains(key)) return std::nullopt;
  return m_items.value(key);
}

bool InMemoryCredentialStore::removePassword(const QString& key) {
  if (!m_available) return false;
  // Removing an absent key still succeeds, since nothing is kept under it afterwards.
  m_items.remove(key);
  return true;
}

KeychainCredentialStore::KeychainCredentialStore(const QString& service) : m_service(service) {}

KeychainModule::Result KeychainCredentialStore::run(KeychainModule::Operation operation,
                                                    const QString& key, const QString& secret) {
  using Outcome = KeychainModule::Outcome;
  KeychainModule* keychain = KeychainModule::shared();
  // Without a loaded module, the store switches itself off for the rest of its life.
  if (!keychain) {
    m_available = false;
    return {};
  }
  KeychainModule::Result result = keychain->run(operation, m_service, key, secret);
  // Done and NotFound leave the store usable; only NoAnswer and Failed switch it off.
  if (result.outcome == Outcome::NoAnswer) {
    m_available = false;
    qCWarning(lcPlatform) << "keychain did not answer; secrets will not be kept";
  } else if (result.outcome == Outcome::Failed) {
    // Any other answer (no service, access refused, no session bus) means the
    // keychain is not usable in this run: stop asking.
    m_available = false;
    qCWarning(lcPlatform) << "keychain unavailable; secrets will not be kept:"
                          << result.errorString;
  }
  return result;
}

bool KeychainCredentialStore::writePassword(const QString& key, const QString& secret) {
  if (!m_available) return false;
  return run(KeychainModule::Operation::Write, key, secret).outcome ==
         KeychainModule::Outcome::Done;
}

std::optional<QString> KeychainCredentialStore::readPassword(const QString& key) {
  if (!m_available) return std::nullopt;
  KeychainModule::Result result = run(KeychainModule::Operation::Read, key, {});
  if (result.outcome != KeychainModule::Outcome::Done) return std::nullopt;
  return result.text;
}

bool KeychainCredentialStore::removePassword(const QString& key) {
  if (!m_available) return false;
  const KeychainModule::Outcome outcome = run(KeychainModule::Operation::Remove, key, {}).outcome;
  // NotFound counts as removed, as it does for the in-memory store.
  return outcome == KeychainModule::Outcome::Done || outcome == KeychainModule::Outcome::NotFound;
}
