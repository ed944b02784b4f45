/*
 * Gives the device facts sent to the server, most taken straight from QSysInfo. identifier() reads
 * a UUID from a file in the settings folder, and makes and writes a new one when the file is
 * missing or holds no valid UUID.
 */
#include "platform/DeviceInfo.h"

#include <QFile>
#include <QSysInfo>
#include <QUuid>

#include "platform/AppPaths.h"
#include "platform/PlatformLog.h"
#include "platform/PrivateFile.h"

namespace {

QString identifierPath() {
  return AppPaths::settings() + QStringLiteral("/deviceid");
}

QString readIdentifier(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  // At most 64 bytes are read, more than a UUID text needs; any text that does not parse as a UUID
  // counts as missing.
  const QString text = QString::fromLatin1(file.read(64)).trimmed();
  return QUuid::fromString(text).isNull() ? QString() : text;
}

}  // namespace

namespace DeviceInfo {

QString identifier() {
  const QString path = identifierPath();
  QString id = readIdentifier(path);
  if (!id.isEmpty()) return id;
  id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
  if (!PrivateFile::write(path, id.toLatin1()))
    qCWarning(lcPlatform) << "cannot keep the device identifier" << path;
  // When the write fails, the new id is still returned, so the next call makes yet another one.
  return id;
}

QString systemVersion() {
  return QSysInfo::productVersion();
}

QString model() {
  return QSysInfo::productType();
}

QString localizedModel() {
  return QSysInfo::prettyProductName();
}

QString name() {
  return QSysInfo::machineHostName();
}

}  // namespace DeviceInfo
