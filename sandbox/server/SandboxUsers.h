#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <map>
#include <optional>

#include "server/HttpServer.h"

class SandboxServer;
struct SandboxRequest;

// The sandbox's accounts: the sample users of data/users/accounts.json and
// those made while it runs (registered with a phone, or made by a social
// sign-in). Each signed-in account has one current sign; signing in again
// replaces it, as the real server does.
//
// Accounts are found by key: by id, by phone (a hash index of the digits of
// "phoneaccount" and of a phone account's "account") and by social sign-in
// (an index of the platform and its token). The indexes follow every change
// made here; a phone changes only through setPhone(). What the server keeps
// is bounded: past kMaxMadeAccounts made while it runs, a new one is refused
// (nobody's account is forgotten), and the sample accounts never count.
class SandboxUsers {
 public:
  static constexpr int kMaxMadeAccounts = 1000;
  static const QString kFullText;  // "注册用户已满,请稍后再试"

  // The accounts of one server, loaded on first use.
  static SandboxUsers& of(SandboxServer& server);

  // The account, or nullptr. Pointers stay valid while the server lives.
  QVariantMap* byAccountId(const QString& accountId);
  // The account whose phone has the digits of `phone` ("139-0013-9000",
  // "+86 139 0013 9000" and "13900139000" are one number), or nullptr.
  QVariantMap* byPhone(const QString& phone);
  // The account a social sign-in made for the platform's token ("1" QQ, "2"
  // Sina Weibo), or nullptr.
  QVariantMap* bySocial(const QString& bindtype, const QString& token);
  // The digits of a phone number, without the country code of a mainland
  // mobile; empty when it has none.
  static QString phoneDigits(const QString& phone);
  // The account whose current sign is `sign`; nullptr when the id or sign is
  // unknown or the account is signed out.
  QVariantMap* signedIn(const QString& accountId, const QString& sign);
  // Every account, in the order of their ids.
  QList<const QVariantMap*> accounts() const;

  // Phone and password: the account with a fresh sign, or nullptr.
  QVariantMap* signIn(const QString& phone, const QString& password);
  // Gives the account a fresh sign (a sign-in it was found for otherwise).
  void startSession(QVariantMap& account);
  void signOut(const QString& accountId);
  // A new account with the next free id; its fields as given. Nullptr when
  // kMaxMadeAccounts have been made.
  QVariantMap* add(QVariantMap record);
  // The same for a social sign-in's new account: its "account" names the
  // platform and the token, and bySocial() finds it.
  QVariantMap* addSocial(const QString& bindtype, const QString& token, QVariantMap record);
  // Binds `phone` to the account ("phoneaccount", "msisdn").
  void setPhone(QVariantMap& account, const QString& phone);

  // The record as the server sends it to its owner: without the password.
  static QVariantMap publicRecord(const QVariantMap& account);

 private:
  explicit SandboxUsers(SandboxServer& server);
  QVariantMap* make(QVariantMap record, const QString& social);
  QVariantMap* insert(QVariantMap record);
  // The phone the account signs in with as its "account": empty for a
  // social account.
  QString loginPhone(const QVariantMap& account) const;
  void indexPhone(const QString& phone, const QString& accountId);
  static QString socialKey(const QString& bindtype, const QString& token);

  std::map<QString, QVariantMap> m_accounts;
  QHash<QString, QString> m_byPhone;   // phone digits -> account id
  QHash<QString, QString> m_bySocial;  // socialKey() -> account id
  int m_made = 0;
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
