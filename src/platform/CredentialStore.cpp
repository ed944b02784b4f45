#include "platform/CredentialStore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "platform/PlatformLog.h"

#ifdef FL_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

namespace {

std::shared_ptr<CredentialStore>& sharedSlot() {
  static std::shared_ptr<CredentialStore> slot = std::make_shared<InMemoryCredentialStore>();
  return slot;
}

}  // namespace

CredentialStore& CredentialStore::shared() {
  return *sharedSlot();
}

void CredentialStore::setShared(std::shared_ptr<CredentialStore> store) {
  sharedSlot() = store ? std::move(store) : std::make_shared<NullCredentialStore>();
}

std::shared_ptr<CredentialStore> CredentialStore::platformStore() {
#ifdef FL_HAVE_KEYCHAIN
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
  if (!m_available || !m_items.contains(key)) return std::nullopt;
  return m_items.value(key);
}

bool InMemoryCredentialStore::removePassword(const QString& key) {
  if (!m_available) return false;
  m_items.remove(key);
  return true;
}

KeychainCredentialStore::KeychainCredentialStore(const QString& service) : m_service(service) {}

#ifdef FL_HAVE_KEYCHAIN

namespace {

// Runs a keychain job to its end. A backend that does not answer within a few
// seconds counts as absent.
bool runJob(QKeychain::Job& job, bool& available) {
  job.setAutoDelete(false);
  job.setInsecureFallback(false);
  QEventLoop loop;
  bool finished = false;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
    finished = true;
    loop.quit();
  });
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  job.start();
  if (!finished) loop.exec();
  if (!finished) {
    available = false;
    qCWarning(lcPlatform) << "keychain did not answer; secrets will not be kept";
    return false;
  }
  switch (job.error()) {
    case QKeychain::NoError:
      return true;
    case QKeychain::EntryNotFound:
      return false;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
      available = false;
      qCWarning(lcPlatform) << "keychain unavailable; secrets will not be kept";
      return false;
    default:
      qCWarning(lcPlatform) << "keychain error" << int(job.error());
      return false;
  }
}

}  // namespace

bool KeychainCredentialStore::writePassword(const QString& key, const QString& secret) {
  if (!m_available) return false;
  QKeychain::WritePasswordJob job(m_service);
  job.setKey(key);
  job.setTextData(secret);
  return runJob(job, m_available);
}

std::optional<QString> KeychainCredentialStore::readPassword(const QString& key) {
  if (!m_available) return std::nullopt;
  QKeychain::ReadPasswordJob job(m_service);
  job.setKey(key);
  if (!runJob(job, m_available)) return std::nullopt;
  return job.textData();
}

bool KeychainCredentialStore::removePassword(const QString& key) {
  if (!m_available) return false;
  QKeychain::DeletePasswordJob job(m_service);
  job.setKey(key);
  const bool ok = runJob(job, m_available);
  return ok || (m_available && job.error() == QKeychain::EntryNotFound);
}

#else

bool KeychainCredentialStore::writePassword(const QString&, const QString&) {
  return false;
}
std::optional<QString> KeychainCredentialStore::readPassword(const QString&) {
  return std::nullopt;
}
bool KeychainCredentialStore::removePassword(const QString&) {
  return true;
}

#endif
