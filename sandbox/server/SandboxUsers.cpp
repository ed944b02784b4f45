#include "server/SandboxUsers.h"

#include <QCryptographicHash>
#include <QHash>
#include <QVariantList>

#include "server/SandboxServer.h"

const QString kSandboxSignedElsewhereText = QStringLiteral("你的帐号在另一个地方登录,请重新登录!");

SandboxUsers& SandboxUsers::of(SandboxServer& server) {
  // Never destroyed: a server may outlive static destruction (one held by a
  // global ends after it), and its destroyed() handler still reaches this.
  static auto* registry = new QHash<const SandboxServer*, SandboxUsers*>;
  auto it = registry->find(&server);
  if (it != registry->end()) return **it;
  auto* users = new SandboxUsers(server);
  registry->insert(&server, users);
  QObject::connect(&server, &QObject::destroyed, [key = &server] { delete registry->take(key); });
  return *users;
}

SandboxUsers::SandboxUsers(SandboxServer& server) {
  const QVariantList accounts = server.sampleData("users/accounts.json").toList();
  for (const QVariant& v : accounts) {
    QVariantMap account = v.toMap();
    account.insert("sign", QString());
    m_accounts.emplace(account.value("accountId").toString(), account);
  }
}

QVariantMap* SandboxUsers::byAccountId(const QString& accountId) {
  auto it = m_accounts.find(accountId);
  return it == m_accounts.end() ? nullptr : &it->second;
}

QVariantMap* SandboxUsers::byPhone(const QString& phone) {
  const QString wanted = phoneDigits(phone);
  if (wanted.isEmpty()) return nullptr;
  for (auto& [id, account] : m_accounts) {
    if (phoneDigits(account.value("phoneaccount").toString()) == wanted ||
        phoneDigits(account.value("account").toString()) == wanted)
      return &account;
  }
  return nullptr;
}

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
  return account->value("sign").toString() == sign ? account : nullptr;
}

QVariantMap* SandboxUsers::signIn(const QString& phone, const QString& password) {
  QVariantMap* account = byPhone(phone);
  if (!account || password.isEmpty() || account->value("password").toString() != password)
    return nullptr;
  const QByteArray seed = account->value("accountId").toByteArray() + ':' +
                          QByteArray::number(++m_signCounter) + ':' + password.toUtf8();
  account->insert("sign",
                  QString::fromLatin1(
                      QCryptographicHash::hash(seed, QCryptographicHash::Md5).toHex().toUpper()));
  return account;
}

void SandboxUsers::signOut(const QString& accountId) {
  if (QVariantMap* account = byAccountId(accountId)) account->insert("sign", QString());
}

QVariantMap* SandboxUsers::add(QVariantMap record) {
  const QString id = QString::number(m_nextId++);
  record.insert("accountId", id);
  if (!record.contains("sign")) record.insert("sign", QString());
  return &m_accounts.emplace(id, record).first->second;
}

QVariantMap SandboxUsers::publicRecord(const QVariantMap& account) {
  QVariantMap out = account;
  out.remove("password");
  return out;
}

SandboxUserCheck sandboxRequireUser(SandboxRequest& request, const QString& accountKey) {
  const QString sign = request.params.contains("sign") ? request.value("sign") : request.sign;
  QVariantMap* user = SandboxUsers::of(request.server).signedIn(request.value(accountKey), sign);
  if (user) return {user, std::nullopt};
  return {nullptr, SandboxServer::failure(kSandboxSignedElsewhereText)};
}
