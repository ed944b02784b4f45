#pragma once

#include <QString>
#include <QVariantMap>
#include <map>
#include <optional>

#include "server/HttpServer.h"

class SandboxServer;
struct SandboxRequest;

// The sandbox's accounts: the sample users of data/users/accounts.json and
// those registered while it runs. Each signed-in account has one current sign;
// signing in again replaces it, as the real server does.
class SandboxUsers {
 public:
  // The accounts of one server, loaded on first use.
  static SandboxUsers& of(SandboxServer& server);

  // The account, or nullptr. Pointers stay valid while the server lives.
  QVariantMap* byAccountId(const QString& accountId);
  // The account whose phone has the digits of `phone` ("139-0013-9000",
  // "+86 139 0013 9000" and "13900139000" are one number), or nullptr.
  QVariantMap* byPhone(const QString& phone);
  // The digits of a phone number, without the country code of a mainland
  // mobile; empty when it has none.
  static QString phoneDigits(const QString& phone);
  // The account whose current sign is `sign`; nullptr when the id or sign is
  // unknown or the account is signed out.
  QVariantMap* signedIn(const QString& accountId, const QString& sign);

  // Phone and password: the account with a fresh sign, or nullptr.
  QVariantMap* signIn(const QString& phone, const QString& password);
  void signOut(const QString& accountId);
  // A new account with the next free id; its fields as given.
  QVariantMap* add(QVariantMap record);

  // The record as the server sends it to its owner: without the password.
  static QVariantMap publicRecord(const QVariantMap& account);

 private:
  explicit SandboxUsers(SandboxServer& server);
  std::map<QString, QVariantMap> m_accounts;
  int m_signCounter = 0;
  int m_nextId = 20001;
};

// The signed-in user a request speaks for: the account id under `accountKey`
// and the sign under "sign" (or, when the request has none, the "wlp-server"
// header's). A request that does not check out gets the reply that signs the
// app out; nothing is served.
struct SandboxUserCheck {
  QVariantMap* user = nullptr;
  std::optional<HttpResponse> failure;
};
SandboxUserCheck sandboxRequireUser(SandboxRequest& request,
                                    const QString& accountKey = QStringLiteral("accountId"));

extern const QString kSandboxSignedElsewhereText;  // "你的帐号在另一个地方登录,请重新登录!"
