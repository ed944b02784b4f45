/*
 * Builds the shake award record from a reply. initWithDic decrypts two fields and fills the
 * record, setData turns the "data" list into item dictionaries, and fromReply maps the reply's
 * status and style codes alongside the record.
 */
#include "api/ShakeAdvModel.h"

#include "core/net/CommonAPI.h"

QList<ShakeAdvModelItem> ShakeAdvModel::data() const {
  return recordsFromArray<ShakeAdvModelItem>(field(QStringLiteral("data")).toList());
}

void ShakeAdvModel::setData(const QVariant& list) {
  // Kept as the items' dictionaries so the record stays a plain value.
  QVariantList items;
  // Any value that is not a list, null included, stores an empty list.
  if (list.typeId() == QMetaType::QVariantList) {
    for (const ShakeAdvModelItem& item : recordsFromArray<ShakeAdvModelItem>(list.toList()))
      items.append(item.getDictionaryByAttributes());
  }
  setField(QStringLiteral("data"), items);
}

void ShakeAdvModel::assignField(const QString& property, const QVariant& value) {
  // Routes "data" through setData so that filled records always hold the items' dictionaries.
  if (property == QLatin1String("data")) return setData(value);
  BaseModel::assignField(property, value);
}

ShakeAdvModel ShakeAdvModel::initWithDic(const QVariantMap& reply, const QString& desKey) {
  ShakeAdvModel record;
  record.m_desKey = desKey;
  const auto decrypted =
      CommonAPI::desDecryptDataSource(reply, QStringList{"winprize", "winprizeid"}, desKey);
  // A failed decryption fills the record from an empty map.
  record.setAttributes(decrypted.value_or(QVariantMap()));
  return record;
}

std::optional<int> ShakeAdvModel::wonAwardIndex() const {
  bool ok = false;
  const int position = winprize().trimmed().toInt(&ok);
  // Example: winprize " 2 " with three awards gives index 1; "0", "4" or text that is not a number
  // give nothing.
  if (!ok || position < 1 || position > data().size()) return std::nullopt;
  return position - 1;
}

ShakeResult ShakeResult::fromReply(const QVariantMap& reply, const QString& desKey) {
  ShakeResult result;
  const QString status = reply.value(QStringLiteral("status")).toString();
  // Any other status, or a missing one, leaves NotPlayed; the same default applies to an unknown
  // style.
  if (status == QLatin1String("0"))
    result.status = Status::Played;
  else if (status == QLatin1String("2"))
    result.status = Status::Ended;
  const QString style = reply.value(QStringLiteral("shakestyle")).toString();
  if (style == QLatin1String("1"))
    result.style = Style::Wheel;
  else if (style == QLatin1String("2"))
    result.style = Style::Tiger;
  else if (style == QLatin1String("3"))
    result.style = Style::Nine;
  result.award = ShakeAdvModel::initWithDic(reply, desKey);
  result.message = reply.value(QStringLiteral("msg")).toString();
  return result;
}
