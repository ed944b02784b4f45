#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/net/ApiEndpoint.h"

// The announcement shown once at launch: its creation time (what marks it as
// seen) and its text.
struct Announcement {
  QString createtime;
  QString detail;
};

// "queryNotify.do": a GET with only "appid" encrypted and no sign.
namespace AnnouncementModel {

// The announcement of a reply; nothing when the reply is missing, its "code"
// is not "SUCCESS", or its "result" is no dictionary with a "createtime". A
// numeric creation time becomes its decimal text (no exponent for large
// millisecond times).
std::optional<Announcement> fromReply(const std::optional<QVariantMap>& reply);

// Asks for the current announcement: Failed on a transport failure; Ok with
// the announcement, or nothing when the reply holds none.
void queryNotify(TypedResultBlock<std::optional<Announcement>> block);

}  // namespace AnnouncementModel
