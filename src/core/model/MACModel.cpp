/*
 * Finds the device's hardware address and its IPv4 address from Qt's interface list. macaddress2
 * prefers the interface named "en0", and otherwise takes the first non-loopback interface whose
 * address is neither empty nor all zeros; macaddress strips the colons from that result.
 * getIPAddress flattens every interface into one row per address and passes the rows to
 * pickIPAddress, which can also be fed a list directly. The UIDeviceNetWork functions only forward
 * to these.
 */
#include "core/model/MACModel.h"

#include <QNetworkInterface>

namespace {

QString hardwareAddressOf(const QNetworkInterface& iface) {
  const QString hw = iface.hardwareAddress();
  // An all-zero address counts as none, so the caller moves on to the next interface.
  if (hw.isEmpty() || hw == QLatin1String("00:00:00:00:00:00")) return {};
  return hw.toUpper();
}

}  // namespace

namespace MACModel {

QString macaddress2() {
  const QNetworkInterface en0 = QNetworkInterface::interfaceFromName(QStringLiteral("en0"));
  if (en0.isValid()) {
    const QString hw = hardwareAddressOf(en0);
    if (!hw.isEmpty()) return hw;
  }
  for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
    if (iface.type() == QNetworkInterface::Loopback) continue;
    const QString hw = hardwareAddressOf(iface);
    if (!hw.isEmpty()) return hw;
  }
  return {};
}

QString macaddress() {
  const QString withColons = macaddress2();
  if (withColons.isNull()) return {};
  return QString(withColons).remove(QLatin1Char(':')).toUpper();
}

QString pickIPAddress(const QList<InterfaceAddress>& rows) {
  constexpr int kMaxInterfaces = 32;
  QStringList kept;
  QString previousName;
  for (const InterfaceAddress& row : rows) {
    if (row.address.protocol() != QAbstractSocket::IPv4Protocol) continue;
    const QString name = row.name.section(QLatin1Char(':'), 0, 0);
    if (name == previousName) continue;
    previousName = name;
    if (!row.up) continue;
    if (kept.size() >= kMaxInterfaces) break;
    kept.append(row.address.toString());
  }
  QString result;
  for (const QString& address : kept) {
    if (address == QLatin1String("127.0.0.1")) continue;
    result = address;
  }
  return result;
}

QString getIPAddress() {
  QList<InterfaceAddress> rows;
  for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
    const bool up = iface.flags().testFlag(QNetworkInterface::IsUp);
    for (const QNetworkAddressEntry& entry : iface.addressEntries())
      rows.append({iface.name(), up, entry.ip()});
  }
  return pickIPAddress(rows);
}

}  // namespace MACModel

namespace UIDeviceNetWork {

QString macAddress2() {
  return MACModel::macaddress2();
}
QString macAddress() {
  return MACModel::macaddress();
}
QString ipAddress() {
  return MACModel::getIPAddress();
}
QString netState() {
  return QStringLiteral("none");
}

}  // namespace UIDeviceNetWork
