#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

struct CityArea;

// One level of the city table (":/data/citys.json"): places by name, each
// with its id, the name shown and, for a province or city, the places
// beneath it. Keys come in the table's fixed (sorted) order.
class CityTable {
 public:
  CityTable() = default;
  explicit CityTable(QVariantMap places) : m_places(std::move(places)) {}

  QStringList keys() const { return m_places.keys(); }
  bool isEmpty() const { return m_places.isEmpty(); }
  qsizetype size() const { return m_places.size(); }
  bool contains(const QString& key) const { return m_places.contains(key); }

  // The place under `key`; an empty place (no id, no name, nothing beneath)
  // when there is none or it is not an object.
  CityArea area(const QString& key) const;

  // The id of the place called `name`, searched depth first: a place of that
  // name without an id does not end the search, and the places beneath it
  // are not searched. Nothing when no place has that name.
  std::optional<QString> findId(const QString& name) const;

 private:
  QVariantMap m_places;
};

struct CityArea {
  bool hasId = false;  // the entry has an "id", even an empty one
  QString id;          // "" when it has none
  QString name;
  // The places beneath, when the entry has a "subs" object (possibly empty).
  std::optional<CityTable> subs;
};
