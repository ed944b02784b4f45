#include "api/ShakeAdvModel.h"

#include "core/net/CommonAPI.h"

QList<ShakeAdvModelItem> ShakeAdvModel::data() const {
  return recordsFromArray<ShakeAdvModelItem>(field(QStringLiteral("data")).toList());
}

void ShakeAdvModel::setData(const QVariant& list) {
  // Kept as the items' dictionaries so the record stays a plain value.
  QVariantList items;
  if (list.typeId() == QMetaType::QVariantList) {
    for (const ShakeAdvModelItem& item : recordsFromArray<ShakeAdvModelItem>(list.toList()))
      items.append(item.getDictionaryByAttributes());
  }
  setField(QStringLiteral("data"), items);
}

void ShakeAdvModel::assignField(const QString& property, const QVariant& value) {
  if (property == QLatin1String("data")) return setData(value);
  BaseModel::assignField(property, value);
}

ShakeAdvModel ShakeAdvModel::initWithDic(const QVariantMap& reply, const QString& desKey) {
  ShakeAdvModel record;
  record.m_desKey = desKey;
  const auto decrypted =
      CommonAPI::desDecryptDataSource(reply, QStringList{"winprize", "winprizeid"}, desKey);
  record.setAttributes(decrypted.value_or(QVariantMap()));
  return record;
}

std::optional<int> ShakeAdvModel::wonAwardIndex() const {
  bool ok = false;
  const int position = winprize().trimmed().toInt(&ok);
  if (!ok || position < 1 || position > data().size()) return std::nullopt;
  return position - 1;
}
