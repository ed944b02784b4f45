/*
 * Queries the launch announcement with a GET carrying only the appid and no sign, then reduces the
 * reply to an Announcement, or to nothing when any required part is absent.
 */
#include "api/AnnouncementModel.h"

namespace {

const ApiEndpoint kQueryNotify{"core", "wlp/basic/", "queryNotify.do", HttpMethod::Get};

}  // namespace

namespace AnnouncementModel {

std::optional<Announcement> fromReply(const std::optional<QVariantMap>& reply) {
  if (!reply || reply->value(QStringLiteral("code")).toString() != QLatin1String("SUCCESS"))
    return std::nullopt;
  const QVariant result = reply->value(QStringLiteral("result"));
  if (result.typeId() != QMetaType::QVariantMap) return std::nullopt;
  const QVariantMap announcement = result.toMap();
  const QVariant created = announcement.value(QStringLiteral("createtime"));
  if (!created.isValid() || created.isNull()) return std::nullopt;
  // A double is printed in fixed notation with no decimals, so 1500000000000.0 becomes
  // "1500000000000"; any other type is taken as its text.
  const QString createtime = created.typeId() == QMetaType::Double
                                 ? QString::number(created.toDouble(), 'f', 0)
                                 : created.toString();
  // A missing detail becomes empty text, and the announcement is still returned.
  return Announcement{createtime, announcement.value(QStringLiteral("detail")).toString()};
}

void queryNotify(TypedResultBlock<std::optional<Announcement>> block) {
  ApiRequest::send(kQueryNotify, QVariantMap{{"appid", kAppId}}, {}, std::nullopt,
                   [block = std::move(block)](const std::optional<QVariantMap>& json,
                                              const QString& msg, bool ok) {
                     if (!block) return;
                     // Only a transport failure is Failed; a reply without an announcement is Ok
                     // with nothing, so the caller can tell the two cases apart.
                     if (!ok) return block(std::nullopt, msg, ResultStatus::Failed);
                     block(fromReply(json), msg, ResultStatus::Ok);
                   });
}

}  // namespace AnnouncementModel
