/*
 * A process-wide map from text keys to shared QObjects that lives until exit. Callers fetch an
 * entry, optionally making it with a factory; replace it, with a warning when the classes are
 * unrelated; or remove it by key, by object or all at once. Entries hold shared ownership, so
 * removal frees an object only when no caller still holds it.
 */
#include "core/model/FLLocalCache.h"

#include <QMetaObject>

#include "core/model/ModelLog.h"

FLLocalCache::FLLocalCache() {
  m_store.reserve(10);
}

FLLocalCache& FLLocalCache::defaultCache() {
  // Deliberately never deleted, so the cache is still usable during shutdown.
  static FLLocalCache* cache = new FLLocalCache;  // made once, thread-safe; lives until exit
  return *cache;
}

bool FLLocalCache::setObjectForCache(const Value& object, const QString& key) {
  if (!object) return false;
  const auto it = m_store.constFind(key);
  // Warns only when the old object is not an instance of the new object's class. Replacing a
  // subclass object with its base class is silent; the reverse warns.
  if (it != m_store.constEnd() && it.value() &&
      !it.value()->metaObject()->inherits(object->metaObject())) {
    qCWarning(lcModel).noquote() << QStringLiteral(
                                        " warring: FLLocalcache overwrite an object "
                                        "in(setObjectForCache:%1 cacheKey%2)")
                                        .arg(QString::fromUtf8(object->metaObject()->className()),
                                             key);
  }
  m_store.insert(key, object);
  return true;
}

FLLocalCache::Value FLLocalCache::getDataWithKey(const QString& key, bool create,
                                                 const Factory& factory) {
  Value found = m_store.value(key);
  if (!found && create && factory) {
    found = factory();
    // A null result from the factory is returned but not stored.
    if (found) setObjectForCache(found, key);
  }
  return found;
}

bool FLLocalCache::removeCacheValueWithKey(const QString& key) {
  m_store.remove(key);
  return true;
}

bool FLLocalCache::removeCacheValue(const Value& object) {
  return removeCacheValue(object.get());
}

bool FLLocalCache::removeCacheValue(const QObject* object) {
  // Removes every key holding that pointer. A null pointer removes nothing, because stored values
  // are never null.
  m_store.removeIf([object](const auto& entry) { return entry.value().get() == object; });
  return true;
}

bool FLLocalCache::resetCache() {
  qCInfo(lcModel).noquote() << QStringLiteral("recived memory warning:%1").arg(m_store.size());
  m_store.clear();
  return true;
}
