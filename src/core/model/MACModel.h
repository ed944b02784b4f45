#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

// Network addresses of the device, as the client state reports them.
namespace MACModel {

// The hardware address of the main network interface ("en0" where it exists,
// else the first interface that is not the loopback and has one), as
// "AA:BB:CC:DD:EE:FF" in upper case; a null text when there is none.
QString macaddress2();
// The same without the colons.
QString macaddress();
// The device's IPv4 address as dotted text; a null text when none is up.
QString getIPAddress();

// One row of the interface list: an interface's name, whether it is up, and
// one of its addresses.
struct InterfaceAddress {
  QString name;
  bool up = false;
  QHostAddress address;
};
// The address choice of getIPAddress() over a given interface list: IPv4 rows
// only, names cut at ":", a row with the same name as the one before skipped,
// interfaces that are up only (at most 32); then, skipping 127.0.0.1, the last
// one's address.
QString pickIPAddress(const QList<InterfaceAddress>& rows);

}  // namespace MACModel

// The same addresses as device operations, plus the network state.
namespace UIDeviceNetWork {
QString macAddress2();
QString macAddress();
QString ipAddress();
// Always the text "none".
QString netState();
}  // namespace UIDeviceNetWork
