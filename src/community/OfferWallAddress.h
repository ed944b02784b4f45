#pragma once

#include <QString>

// The offer wall's address: the service's base address, "/ios/app/api" and a
// query describing the device and the user, signed with "key", the
// lower-case hex MD5 of the query text exactly as sent.
//
// Every value is percent-encoded (the device name arrives encoded and is used
// as it comes); "idfa" and "openudid" carry the app's install identifier, never
// a hardware id; "mac" is the fixed placeholder the device information gives.
// The query goes to an outside service.
struct OfferWallAddress {
  QString appId;
  QString clientIp;
  QString deviceNameEncoded;  // already percent-encoded
  QString deviceType;
  QString installId;
  QString mac;
  QString net;
  QString osVersion;
  QString uid;

  // The values of this device, this user and the offer-wall settings.
  static OfferWallAddress current();

  // The query up to the end of the "uid" value (what "key" signs).
  QString query() const;
  // base + "/ios/app/api?" + query + "&key=" + MD5(query).
  QString url(const QString& base) const;
};
