/*
 * Defines the two out-of-line helpers: list decryption that rejects non-list data, and the image
 * type for the screen height.
 */
#include "api/HomeModelSupport.h"

#include "platform/MainScreen.h"

namespace HomeModelSupport {

QVariantList decryptedList(const QVariant& data, const QStringList& fields, const QString& desKey) {
  // Checked first so that a map or text "data" never reaches decryptFields and gives an empty
  // list.
  if (data.typeId() != QMetaType::QVariantList) return {};
  return ApiReply::decryptFields(data, fields, desKey).toList();
}

QString currentImgType() {
  return ApiReply::imgType(MainScreen::bounds().height());
}

}  // namespace HomeModelSupport
