#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// A process-wide keyed store of objects that should outlive the screen that
// made them but not the app: the paging state and pages of server lists, and
// prepared sound players. Keys are chosen by the callers. The whole store is
// emptied on a low-memory warning and when the user signs out.
//
// Values are shared QObjects without a parent (the shared pointer owns them);
// the store holds a reference until the entry is replaced or removed. Main
// thread only (the shared instance is made once).
//
//   auto list = FLLocalCache::autoCreateGetDataWithKey<PrizeListState>("kMyPrizes");
//   auto maybe = FLLocalCache::notCreateGetDataWithKey("kMyPrizes");  // may be null
class FLLocalCache {
 public:
  using Value = std::shared_ptr<QObject>;
  using Factory = std::function<Value()>;

  static FLLocalCache& defaultCache();

  // Stores `object` under `key`, replacing any old entry. Replacing an object
  // with one of an unrelated class logs a warning. A null object stores nothing
  // and gives false.
  bool setObjectForCache(const Value& object, const QString& key);

  // The object under `key`. When there is none, `create` is true and a factory
  // is given, makes one, stores it and returns it; otherwise returns null.
  Value getDataWithKey(const QString& key, bool create, const Factory& factory = {});

  static Value notCreateGetDataWithKey(const QString& key) {
    return defaultCache().getDataWithKey(key, false);
  }

  // The object of class T under `key`, made with T's default constructor and
  // stored when missing. An entry of another class is replaced by a new T (with
  // the overwrite warning), so the result is never null and always a T.
  template <class T>
  static std::shared_ptr<T> autoCreateGetDataWithKey(const QString& key) {
    FLLocalCache& cache = defaultCache();
    Value existing = cache.getDataWithKey(key, false);
    if (auto typed = std::dynamic_pointer_cast<T>(existing)) return typed;
    auto made = std::make_shared<T>();
    cache.setObjectForCache(made, key);
    return made;
  }

  // Removes the entry under `key`.
  bool removeCacheValueWithKey(const QString& key);
  // Removes every entry that holds `object`.
  bool removeCacheValue(const Value& object);
  bool removeCacheValue(const QObject* object);
  // Removes every entry (low memory, sign-out).
  bool resetCache();

  int count() const { return int(m_store.size()); }

 private:
  FLLocalCache();
  QHash<QString, Value> m_store;
};
