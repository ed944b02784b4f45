/*
 * Assembles and signs the offer wall's request address. current() gathers the settings, device and
 * user values into the struct. query() percent-encodes each value, except the device name, and
 * joins the pairs in a fixed order with "f=2" among them. url() puts the query after the base and
 * path and adds "key", the MD5 of that exact query string. Any change in order or encoding
 * therefore changes the signature.
 */
#include "community/OfferWallAddress.h"

#include <QUrl>

#include "core/model/FLClient.h"
#include "core/model/UserInfoItem.h"
#include "core/net/FLEncrypt.h"
#include "core/net/OfficialSettings.h"

namespace {
QString encoded(const QString& value) {
  // Everything outside the unreserved characters becomes %XX escapes of its UTF-8 bytes. The
  // result is pure ASCII, and fromLatin1 keeps it unchanged.
  return QString::fromLatin1(QUrl::toPercentEncoding(value));
}
}  // namespace

OfferWallAddress OfferWallAddress::current() {
  OfferWallAddress a;
  a.appId = OfficialSettings::shared().offerWallAppId;
  a.clientIp = FLClient::getIP();
  a.deviceNameEncoded = FLClient::getDeviceName();
  a.deviceType = FLClient::getMode();
  a.installId = FLClient::getUDID();
  a.mac = FLClient::callMAC();
  a.net = FLClient::getNet();
  a.osVersion = FLClient::getSystemVersion();
  a.uid = UserInfoItem::sharedUser().accountId();
  return a;
}

QString OfferWallAddress::query() const {
  // The order here is the order that is sent and signed.
  const QList<std::pair<const char*, QString>> params{
      {"app_id", encoded(appId)},
      {"client_ip", encoded(clientIp)},
      {"device_name", deviceNameEncoded},
      {"device_type", encoded(deviceType)},
      {"f", QStringLiteral("2")},
      {"idfa", encoded(installId)},
      {"mac", encoded(mac)},
      {"net", encoded(net)},
      {"openudid", encoded(installId)},
      {"os_version", encoded(osVersion)},
      {"uid", encoded(uid)},
  };
  QStringList parts;
  // Example: an appId of "a b" becomes "app_id=a%20b".
  for (const auto& [name, value] : params)
    parts << QString::fromLatin1(name) + '=' + value;
  return parts.join('&');
}

QString OfferWallAddress::url(const QString& base) const {
  const QString q = query();
  return base + QStringLiteral("/ios/app/api?") + q + QStringLiteral("&key=") +
         FLEncrypt::getMD5(q);
}
