// The module's entry: the app loads this library the first time it reaches
// the platform keychain and drives QtKeychain's jobs through KeychainModule.
#include <qt6keychain/keychain.h>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "platform/KeychainModule.h"

namespace {

class QtKeychainModule : public KeychainModule {
 public:
  Result run(Operation operation, const QString& service, const QString& key,
             const QString& secret) override {
    QKeychain::Job* job = nullptr;
    switch (operation) {
      case Operation::Write: {
        auto* write = new QKeychain::WritePasswordJob(service);
        write->setTextData(secret);
        job = write;
        break;
      }
      case Operation::Read:
        job = new QKeychain::ReadPasswordJob(service);
        break;
      case Operation::Remove:
        job = new QKeychain::DeletePasswordJob(service);
        break;
    }
    job->setKey(key);
    return runJob(job);
  }

 private:
  // Runs a keychain job to its end and copies out what it gave. The job
  // deletes itself when it finishes, so one that outlives the wait (a backend
  // that does not answer within a few seconds counts as absent) cleans up
  // after itself. Never falls back to a plain-text file.
  static Result runJob(QKeychain::Job* job) {
    auto result = std::make_shared<Result>();
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    QEventLoop loop;
    QPointer<QEventLoop> guard(&loop);
    QObject::connect(job, &QKeychain::Job::finished, job, [result, guard](QKeychain::Job* done) {
      switch (done->error()) {
        case QKeychain::NoError:
          result->outcome = Outcome::Done;
          break;
        case QKeychain::EntryNotFound:
          result->outcome = Outcome::NotFound;
          break;
        default:
          result->outcome = Outcome::Failed;
          result->errorString = done->errorString();
          break;
      }
      if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
        result->text = read->textData();
      if (guard) guard->quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    job->start();
    if (result->outcome == Outcome::NoAnswer) loop.exec();
    return *result;
  }
};

}  // namespace

extern "C" Q_DECL_EXPORT void* fl_keychain_module() {
  static QtKeychainModule module;
  return static_cast<KeychainModule*>(&module);
}
