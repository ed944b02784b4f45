#include "platform/CredentialStore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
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

struct JobResult {
  bool finished = false;
  QKeychain::Error error = QKeychain::OtherError;
  QString errorString;
  QString text;
};

// Runs a keychain job to its end and copies out what it gave. The job deletes
// itself when it finishes, so one that outlives the wait (a backend that does
// not answer within a few seconds counts as absent) cleans up after itself.
JobResult runJob(QKeychain::Job* job, bool& available) {
  auto result = std::make_shared<JobResult>();
  job->setAutoDelete(true);
  job->setInsecureFallback(false);
  QEventLoop loop;
  QPointer<QEventLoop> guard(&loop);
  QObject::connect(job, &QKeychain::Job::finished, job, [result, guard](QKeychain::Job* done) {
    result->finished = true;
    result->error = done->error();
    result->errorString = done->errorString();
    if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
      result->text = read->textData();
    if (guard) guard->quit();
  });
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  job->start();
  if (!result->finished) loop.exec();
  if (!result->finished) {
    available = false;
    qCWarning(lcPlatform) << "keychain did not answer; secrets will not be kept";
    return *result;
  }
  if (result->error != QKeychain::NoError && result->error != QKeychain::EntryNotFound) {
    // Any other answer (no service, access refused, no session bus) means the
    // keychain is not usable in this run: stop asking.
    available = false;
    qCWarning(lcPlatform) << "keychain unavailable; secrets will not be kept:"
                          << result->errorString;
  }
  return *result;
}

}  // namespace

bool KeychainCredentialStore::writePassword(const QString& key, const QString& secret) {
  if (!m_available) return false;
  auto* job = new QKeychain::WritePasswordJob(m_service);
  job->setKey(key);
  job->setTextData(secret);
  const JobResult r = runJob(job, m_available);
  return r.finished && r.error == QKeychain::NoError;
}

std::optional<QString> KeychainCredentialStore::readPassword(const QString& key) {
  if (!m_available) return std::nullopt;
  auto* job = new QKeychain::ReadPasswordJob(m_service);
  job->setKey(key);
  const JobResult r = runJob(job, m_available);
  if (!r.finished || r.error != QKeychain::NoError) return std::nullopt;
  return r.text;
}

bool KeychainCredentialStore::removePassword(const QString& key) {
  if (!m_available) return false;
  auto* job = new QKeychain::DeletePasswordJob(m_service);
  job->setKey(key);
  const JobResult r = runJob(job, m_available);
  return r.finished && (r.error == QKeychain::NoError || r.error == QKeychain::EntryNotFound);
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
