/*
 * Builds the ad or shop detail record, sending the "awards" field through setAwards so that each
 * award's encrypted fields are decrypted with the key that initWithDic set before the fields are
 * filled.
 */
#include "api/AdvDetailModel.h"

#include "core/net/CommonAPI.h"

QList<SellerDetailAward> AdvDetailModel::awards() const {
  return recordsFromArray<SellerDetailAward>(field(QStringLiteral("awards")).toList());
}

void AdvDetailModel::setAwards(const QVariant& list) {
  QVariantList items;
  if (list.typeId() == QMetaType::QVariantList) {
    for (const QVariant& element : list.toList()) {
      const auto decrypted = CommonAPI::desDecryptDataSource(
          element, QStringList{"prizeid", "prizeimgpath"}, m_desKey);
      items.append(SellerDetailAward::initWithDataDic(decrypted.value_or(QVariantMap()))
                       .getDictionaryByAttributes());
    }
  }
  // The awards are stored as dictionaries and rebuilt into records by awards().
  setField(QStringLiteral("awards"), items);
}

void AdvDetailModel::assignField(const QString& property, const QVariant& value) {
  // Only "awards" is intercepted; every other field goes to the base assignment.
  if (property == QLatin1String("awards")) return setAwards(value);
  BaseModel::assignField(property, value);
}

AdvDetailModel AdvDetailModel::initWithDic(const QVariantMap& item, const QString& desKey) {
  AdvDetailModel record;
  record.m_desKey = desKey;
  record.setAttributes(item);
  return record;
}
