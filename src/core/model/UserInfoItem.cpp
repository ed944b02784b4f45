/*
 * Keeps the shared signed-in user record: a lazily created single instance read from a keyed
 * archive in the documents folder, with the password held apart in the credential store. unarchive
 * and archive move the record between memory, the file and the store. logout clears the fields,
 * the store, the cache and the file, then posts the logout notification. updateUser copies a
 * server reply in without saving it, so persisting it takes a separate archive call. A test hook
 * can replace the file removal.
 */
#include "core/model/UserInfoItem.h"

#include <QFile>
#include <memory>

#include "core/model/FLLocalCache.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/ModelLog.h"
#include "platform/AppPaths.h"
#include "platform/CredentialStore.h"
#include "platform/KeyedArchive.h"
#include "platform/NotificationCenter.h"

namespace {

constexpr char kUserLoginKey[] = "kUserLoginKey";
constexpr char kArchiveFileName[] = "userloginarchive";

// Function-local static that owns the shared record. resetSharedUser destroys it, so a reference
// taken from sharedUser() before a reset no longer refers to a live record.
std::unique_ptr<UserInfoItem>& sharedSlot() {
  static std::unique_ptr<UserInfoItem> slot;
  return slot;
}

UserInfoItem::FileRemover& fileRemover() {
  static UserInfoItem::FileRemover remover;
  return remover;
}

bool removeFile(const QString& path) {
  // An installed remover replaces the real removal entirely, including its warning.
  if (fileRemover()) return fileRemover()(path);
  QFile file(path);
  if (file.remove()) return true;
  qCWarning(lcModel).noquote()
      << QStringLiteral("DeleteFile with an error: %1.").arg(file.errorString());
  return false;
}

// Leaves a file that reads as nobody signed in: a signed-out record, or at
// least an empty file.
bool neutralizeArchive(const QString& path, const QVariantMap& signedOut) {
  if (KeyedArchive::write(path, QVariantMap{{kUserLoginKey, signedOut}})) return true;
  QFile file(path);
  // Fallback: truncate the file to zero bytes. An empty file unarchives as no record, so the next
  // launch still starts signed out.
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.flush()) return true;
  qCWarning(lcModel) << "could not clear the sign-in archive";
  return false;
}

}  // namespace

QStringList UserInfoItem::extraArchivedProperties() const {
  // The password is archived to the credential store, not here.
  return {QStringLiteral("account"), QStringLiteral("userAreaID")};
}

bool UserInfoItem::isSecretProperty(const QString& property) const {
  return property == QLatin1String("sign") || property == QLatin1String("password");
}

QString UserInfoItem::userAreaID() const {
  return isSet(QStringLiteral("userAreaID")) ? text(QStringLiteral("userAreaID"))
                                             : QStringLiteral("0");
}

void UserInfoItem::setUserAreaID(const QString& areaId) {
  // The notification goes out before the archive is written, so observers read the new value from
  // memory.
  setField(QStringLiteral("userAreaID"), areaId);
  NotificationCenter::defaultCenter().post(kFLNotificationForUserAreaIDChanged);
  archive();
}

QString UserInfoItem::password() const {
  const QVariant v = field(QStringLiteral("password"));
  return v.isValid() ? textOf(v) : QString();
}

QStringList UserInfoItem::favoriteArray() const {
  // Example: "music,sport" gives two entries, and "music," gives "music" plus an empty entry.
  return favorite().split(QLatin1Char(','));
}

QString UserInfoItem::phoneaccountWithStar() const {
  const QString phone = phoneaccount();
  if (phone.size() < 8) return phone;
  // Example: "13812348000" gives "138****8000", and the 8-character "12345678" gives "123****8".
  return phone.left(3) + QStringLiteral("****") + phone.mid(7);
}

UserInfoItem& UserInfoItem::sharedUser() {
  auto& slot = sharedSlot();
  if (!slot) slot = std::make_unique<UserInfoItem>(unarchive());
  return *slot;
}

void UserInfoItem::resetSharedUser() {
  sharedSlot().reset();
}

QString UserInfoItem::userInfoFilePath() {
  const QString path = AppPaths::documents() + QLatin1Char('/') + kArchiveFileName;
  // Only a missing file is created, readable and writable by its owner alone. Each call checks the
  // filesystem, so merely asking for the path creates the file.
  if (!QFile::exists(path)) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.close();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  return path;
}

UserInfoItem UserInfoItem::unarchive() {
  UserInfoItem record;
  const QString path = userInfoFilePath();
  const auto root = KeyedArchive::read(path);
  const QVariant stored = root ? root->value(kUserLoginKey) : QVariant();
  // Anything other than a dictionary under the key, including a missing or empty file, is treated
  // as no record.
  if (stored.typeId() != QMetaType::QVariantMap) {
    // probe only decides whether to warn; the result is an empty record either way.
    if (KeyedArchive::probe(path) == KeyedArchive::ReadState::Damaged)
      qCWarning(lcModel) << "sign-in archive is damaged; starting signed out";
    // No record: a password left in the store belongs to nobody.
    CredentialStore::shared().removePassword(passwordStoreKey());
    return record;
  }
  record.restore(stored.toMap());
  // The password is restored only for a record read from the file.
  if (const auto secret = CredentialStore::shared().readPassword(passwordStoreKey()))
    record.setPassword(*secret);
  return record;
}

bool UserInfoItem::archive() const {
  CredentialStore& store = CredentialStore::shared();
  const QString secret = password();
  // The store is updated before the file, and a store failure is only logged. The return value
  // reflects the file write alone.
  if (secret.isEmpty())
    store.removePassword(passwordStoreKey());
  else if (!store.writePassword(passwordStoreKey(), secret))
    qCInfo(lcModel) << "no credential store; the password is not kept";
  return KeyedArchive::write(userInfoFilePath(),
                             QVariantMap{{kUserLoginKey, BaseModel::archive()}});
}

bool UserInfoItem::logout() {
  static const char* const kCleared[] = {
      "accountId",   "account",          "headportrait", "allpoints",  "nickname",
      "sign",        "msisdn",           "linkname",     "address",    "bankno",
      "bankname",    "realname",         "qq",           "email",      "age",
      "sex",         "occupation",       "favorite",     "income",     "datacompletion",
      "isbindPhone", "isbindOtherLogin", "phoneaccount", "totalbonus", "password",
      "prizecount"};
  // Fields are set to empty text, not removed. With sign empty, isLogin() is false from here on,
  // even if the file steps below fail.
  for (const char* name : kCleared)
    setField(QString::fromLatin1(name), QStringLiteral(""));

  CredentialStore::shared().removePassword(passwordStoreKey());
  FLLocalCache::defaultCache().resetCache();

  const QString path = userInfoFilePath();
  bool signedOut = removeFile(path);
  // This runs after the fields are cleared, so BaseModel::archive() yields the signed-out record
  // that the fallback writes.
  if (!signedOut) signedOut = neutralizeArchive(path, BaseModel::archive());
  // When both removal and overwrite fail, no notification is posted and false is returned, yet
  // memory, the store and the cache are already cleared.
  if (signedOut) NotificationCenter::defaultCenter().post(kFLNotificationForUserLogout);
  return signedOut;
}

void UserInfoItem::updateUser(const QVariantMap& reply) {
  static const char* const kCopied[] = {"accountId",      "account",     "headportrait",
                                        "allpoints",      "prizecount",  "nickname",
                                        "sign",           "pushid",      "msisdn",
                                        "linkname",       "address",     "bankno",
                                        "bankname",       "realname",    "qq",
                                        "email",          "age",         "sex",
                                        "occupation",     "favorite",    "income",
                                        "datacompletion", "isbindPhone", "isbindOtherLogin",
                                        "phoneaccount",   "userAreaID",  "totalbonus",
                                        "password"};
  for (const char* name : kCopied) {
    const QString key = QString::fromLatin1(name);
    const QVariant value = reply.value(key);
    if (!value.isValid() || isNullValue(value)) continue;
    // Only a text value can count as empty; a number such as 0 is copied.
    const bool emptyText = (value.typeId() == QMetaType::QString && value.toString().isEmpty());
    if (emptyText && key != QLatin1String("sign")) continue;
    setField(key, value);
  }
}

void UserInfoItem::setFileRemover(FileRemover remover) {
  fileRemover() = std::move(remover);
}
