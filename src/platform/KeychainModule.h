#pragma once

#include <QString>

// The platform keychain comes through QtKeychain, which brings Qt D-Bus and
// the Secret Service client with it: linked into the app they would be loaded
// at every start. It is reached through a module of its own (fl_keychain, see
// AppModule), loaded the first time a secret is read, kept or removed. The
// module is built only where QtKeychain is installed; without it the app keeps
// no secrets.
class KeychainModule {
 public:
  enum class Operation { Write, Read, Remove };
  enum class Outcome {
    Done,
    NotFound,  // no secret under the key
    Failed,    // the keychain answered with an error (no service, access refused...)
    NoAnswer,  // the keychain did not answer within a few seconds
  };
  struct Result {
    Outcome outcome = Outcome::NoAnswer;
    QString text;         // what a read gave
    QString errorString;  // the keychain's words for a failure
  };

  virtual ~KeychainModule() = default;
  // Runs one operation on `key` of `service` to its end (`secret` is what a
  // write keeps), waiting for the keychain in a local event loop, on the main
  // thread.
  virtual Result run(Operation operation, const QString& service, const QString& key,
                     const QString& secret) = 0;

  // The module, loaded on the first call (the application must exist);
  // nullptr when the app was built without QtKeychain or the module cannot be
  // loaded (logged).
  static KeychainModule* shared();
};
