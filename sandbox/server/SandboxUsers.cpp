/*
 * Holds one server's accounts in a map by id, with two hash indexes that point back to ids: phone
 * digits and social sign-in keys. of() builds the store on first use from the sample accounts, all
 * of them signed out. Every new account goes through make() and then insert(), which indexes its
 * phones. Signing in stores a fresh "sign" on the record, and signedIn() and sandboxRequireUser()
 * check requests against it.
 */
#include "server/SandboxUsers.h"

#include <QCryptographicHash>
#include <QHash>
#include <QVariantList>

#include "server/SandboxServer.h"

const QString kSandboxSignedElsewhereText = QStringLiteral("你的帐号在另一个地方登录,请重新登录!");

// A registry keyed by server address gives each server its own store, built on the first call.
SandboxUsers& SandboxUsers::of(SandboxServer& server) {
  // Never destroyed: a server may outlive static destruction (one held by a
  // global ends after it), and its destroyed() handler still reaches this.
  static auto* registry = new QHash<const SandboxServer*, SandboxUsers*>;
  auto it = registry->find(&server);
  if (it != registry->end()) return **it;
  auto* users = new SandboxUsers(server);
  registry->insert(&server, users);
  // The store is deleted when its server is destroyed, so a later server at the same address
  // starts fresh.
  QObject::connect(&server, &QObject::destroyed, [key = &server] { delete registry->take(key); });
  return *users;
}

const QString SandboxUsers::kFullText = QStringLiteral("注册用户已满,请稍后再试");

SandboxUsers::SandboxUsers(SandboxServer& server) {
  const QVariantList accounts = server.sampleData("users/accounts.json").toList();
  for (const QVariant& v : accounts) {
    QVariantMap account = v.toMap();
    // Sample accounts start signed out: an empty sign never passes signedIn().
    account.insert("sign", QString());
    insert(account);
  }
}

// Returns nullptr for an id already present and leaves the stored record unchanged.
QVariantMap* SandboxUsers::insert(QVariantMap record) {
  const QString id = record.value("accountId").toString();
  auto [it, added] = m_accounts.emplace(id, std::move(record));
  if (!added) return nullptr;
  QVariantMap& account = it->second;
  indexPhone(account.value("phoneaccount").toString(), id);
  indexPhone(loginPhone(account), id);
  return &account;
}

QString SandboxUsers::loginPhone(const QVariantMap& account) const {
  // A social account's "account" names its sign-in, not a phone.
  const QString name = account.value("account").toString();
  // make() enters the social key into m_bySocial before it calls insert(), so a new social
  // account's "account" is never indexed as a phone.
  return m_bySocial.value(name) == account.value("accountId").toString() ? QString() : name;
}

void SandboxUsers::indexPhone(const QString& phone, const QString& accountId) {
  const QString digits = phoneDigits(phone);
  // The first account of a number keeps it.
  if (!digits.isEmpty() && !m_byPhone.contains(digits)) m_byPhone.insert(digits, accountId);
}

QString SandboxUsers::socialKey(const QString& bindtype, const QString& token) {
  return QStringLiteral("social%1_%2").arg(bindtype, token);
}

QVariantMap* SandboxUsers::byAccountId(const QString& accountId) {
  auto it = m_accounts.find(accountId);
  return it == m_accounts.end() ? nullptr : &it->second;
}

QVariantMap* SandboxUsers::byPhone(const QString& phone) {
  const QString wanted = phoneDigits(phone);
  if (wanted.isEmpty()) return nullptr;
  return byAccountId(m_byPhone.value(wanted));
}

QVariantMap* SandboxUsers::bySocial(const QString& bindtype, const QString& token) {
  if (token.isEmpty()) return nullptr;
  return byAccountId(m_bySocial.value(socialKey(bindtype, token)));
}

QList<const QVariantMap*> SandboxUsers::accounts() const {
  QList<const QVariantMap*> all;
  all.reserve(qsizetype(m_accounts.size()));
  for (const auto& [id, account] : m_accounts)
    all.append(&account);
  return all;
}

// For example, "+86 139 0013 9000" gives the digits "8613900139000": 13 digits, starting with "86"
// and then "1", so the result is "13900139000". "0086" is checked first, so a 15-digit number
// keeps only its last 11 digits.
QString SandboxUsers::phoneDigits(const QString& phone) {
  QString digits;
  for (const QChar c : phone)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
  // A mainland mobile number written with its country code.
  for (const QLatin1String code : {QLatin1String("0086"), QLatin1String("86")})
    if (digits.size() == code.size() + 11 && digits.startsWith(code) &&
        digits.at(code.size()) == QLatin1Char('1'))
      return digits.mid(code.size());
  return digits;
}

QVariantMap* SandboxUsers::signedIn(const QString& accountId, const QString& sign) {
  QVariantMap* account = byAccountId(accountId);
  if (!account || sign.isEmpty()) return nullptr;
  // A signed-out account stores an empty sign, and an empty sign is refused above, so a signed-out
  // account never matches.
  return account->value("sign").toString() == sign ? account : nullptr;
}

QVariantMap* SandboxUsers::signIn(const QString& phone, const QString& password) {
  QVariantMap* account = byPhone(phone);
  if (!account || password.isEmpty() || account->value("password").toString() != password)
    return nullptr;
  startSession(*account);
  return account;
}

// The counter makes each sign different, even for the same account and password. The sign is the
// 32 upper-case hex digits of an MD5 hash, and setting it ends the previous session.
void SandboxUsers::startSession(QVariantMap& account) {
  const QByteArray seed = account.value("accountId").toByteArray() + ':' +
                          QByteArray::number(++m_signCounter) + ':' +
                          account.value("password").toByteArray();
  account.insert("sign",
                 QString::fromLatin1(
                     QCryptographicHash::hash(seed, QCryptographicHash::Md5).toHex().toUpper()));
}

void SandboxUsers::signOut(const QString& accountId) {
  if (QVariantMap* account = byAccountId(accountId)) account->insert("sign", QString());
}

QVariantMap* SandboxUsers::add(QVariantMap record) {
  return make(std::move(record), QString());
}

QVariantMap* SandboxUsers::addSocial(const QString& bindtype, const QString& token,
                                     QVariantMap record) {
  const QString key = socialKey(bindtype, token);
  // An empty token, or a platform and token pair that already has an account, makes no account.
  if (token.isEmpty() || m_bySocial.contains(key)) return nullptr;
  record.insert("account", key);
  return make(std::move(record), key);
}

QVariantMap* SandboxUsers::make(QVariantMap record, const QString& social) {
  // Ids count up from 20001 and are never reused. The sample accounts loaded by insert() do not go
  // through here, so they do not count toward the limit.
  if (m_made >= kMaxMadeAccounts) return nullptr;
  ++m_made;
  const QString id = QString::number(m_nextId++);
  record.insert("accountId", id);
  if (!record.contains("sign")) record.insert("sign", QString());
  if (!social.isEmpty()) m_bySocial.insert(social, id);
  return insert(std::move(record));
}

void SandboxUsers::setPhone(QVariantMap& account, const QString& phone) {
  const QString id = account.value("accountId").toString();
  const QString before = phoneDigits(account.value("phoneaccount").toString());
  // The old number leaves the index, unless the account signs in with it.
  if (!before.isEmpty() && m_byPhone.value(before) == id &&
      phoneDigits(loginPhone(account)) != before)
    m_byPhone.remove(before);
  account.insert("phoneaccount", phone);
  account.insert("msisdn", phone);
  indexPhone(phone, id);
}

QVariantMap SandboxUsers::publicRecord(const QVariantMap& account) {
  QVariantMap out = account;
  out.remove("password");
  return out;
}

SandboxUserCheck sandboxRequireUser(SandboxRequest& request, const QString& accountKey) {
  // A "sign" parameter wins over the header even when it is empty, and then the check fails.
  const QString sign = request.params.contains("sign") ? request.value("sign") : request.sign;
  QVariantMap* user = SandboxUsers::of(request.server).signedIn(request.value(accountKey), sign);
  if (user) return {user, std::nullopt};
  return {nullptr, SandboxServer::failure(kSandboxSignedElsewhereText)};
}
