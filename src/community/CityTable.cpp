/*
 * Reads city entries out of a nested QVariantMap, one level per table, recursing through the subs
 * maps.
 */
#include "community/CityTable.h"

CityArea CityTable::area(const QString& key) const {
  // A missing key or a non-map value gives an empty map, so hasId is false and the strings are
  // empty.
  const QVariantMap entry = m_places.value(key).toMap();
  CityArea place;
  place.hasId = entry.contains(QStringLiteral("id"));
  place.id = entry.value(QStringLiteral("id")).toString();
  place.name = entry.value(QStringLiteral("name")).toString();
  const QVariant subs = entry.value(QStringLiteral("subs"));
  if (subs.typeId() == QMetaType::QVariantMap) place.subs = CityTable(subs.toMap());
  return place;
}

std::optional<QString> CityTable::findId(const QString& name) const {
  for (auto it = m_places.constBegin(); it != m_places.constEnd(); ++it) {
    const CityArea place = area(it.key());
    if (it.key() == name) {
      if (place.hasId) return place.id;
    } else if (place.subs) {
      if (auto found = place.subs->findId(name)) return found;
    }
  }
  return std::nullopt;
}
