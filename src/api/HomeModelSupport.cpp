#include "api/HomeModelSupport.h"

#include "platform/MainScreen.h"

namespace HomeModelSupport {

QVariantList decryptedList(const QVariant& data, const QStringList& fields, const QString& desKey) {
  if (data.typeId() != QMetaType::QVariantList) return {};
  return ApiReply::decryptFields(data, fields, desKey).toList();
}

QString currentImgType() {
  return ApiReply::imgType(MainScreen::bounds().height());
}

void handle(const std::optional<QVariantMap>& json, const QString& msg, bool ok, ReplyCheck check,
            const ModelResultBlock& block,
            const std::function<void(const QVariantMap& reply)>& onSuccess) {
  if (!ok || !json) return finish(block, replyData(json), msg, false);
  if (!ApiReply::passes(check, *json)) return finish(block, *json, msg, false);
  onSuccess(*json);
}

}  // namespace HomeModelSupport
