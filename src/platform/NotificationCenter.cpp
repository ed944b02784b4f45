/*
 * Keeps one list of observers, each an owner, a name (empty for every notification), a handler and
 * a shared alive flag. Every owner's destruction is watched once and removes all its entries.
 * post() from another thread is queued to the center's thread; delivery runs on a snapshot of
 * matching handlers, and the alive flag skips any removed during that delivery.
 */
#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter* center = new NotificationCenter;
  return *center;
}

void NotificationCenter::addObserver(const QObject* owner, const QString& name, Handler handler) {
  // A null owner or an empty handler is ignored.
  if (!owner || !handler) return;
  watchOwner(owner);
  m_entries.push_back(Entry{owner, name, std::move(handler), std::make_shared<bool>(true)});
}

void NotificationCenter::watchOwner(const QObject* owner) {
  // One destroyed connection per owner, however many observers it adds.
  if (m_watched.contains(owner)) return;
  m_watched.append(owner);
  connect(owner, &QObject::destroyed, this, [this, owner] {
    m_watched.removeAll(owner);
    removeObserver(owner);
  });
}

void NotificationCenter::removeObserver(const QObject* owner) {
  auto it = std::remove_if(m_entries.begin(), m_entries.end(), [owner](const Entry& e) {
    // Clearing the flag stops a handler already taken into a delivery snapshot from running.
    if (e.owner != owner) return false;
    *e.alive = false;
    return true;
  });
  m_entries.erase(it, m_entries.end());
}

void NotificationCenter::removeObserver(const QObject* owner, const QString& name) {
  auto it = std::remove_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
    if (e.owner != owner || e.name != name) return false;
    *e.alive = false;
    return true;
  });
  m_entries.erase(it, m_entries.end());
}

void NotificationCenter::removeObserversWithin(const QList<const QObject*>& roots) {
  auto within = [&roots](const QObject* owner) {
    // Matches a root itself or any object whose parent chain reaches one.
    for (const QObject* o = owner; o; o = o->parent()) {
      if (roots.contains(o)) return true;
    }
    return false;
  };
  auto it = std::remove_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
    if (!within(e.owner)) return false;
    *e.alive = false;
    return true;
  });
  m_entries.erase(it, m_entries.end());
}

void NotificationCenter::post(const QString& name, const QVariantMap& userInfo,
                              const QObject* object) {
  // The arguments are copied into the queued call, so the caller's values may go away.
  if (QThread::currentThread() != thread()) {
    QMetaObject::invokeMethod(
        this, [this, name, userInfo, object] { deliver(name, userInfo, object); },
        Qt::QueuedConnection);
    return;
  }
  deliver(name, userInfo, object);
}

void NotificationCenter::deliver(const QString& name, const QVariantMap& userInfo,
                                 const QObject* object) {
  // Work on a snapshot so that handlers may add or remove observers.
  std::vector<std::pair<Handler, std::shared_ptr<bool>>> targets;
  for (const Entry& e : m_entries) {
    if (e.name.isEmpty() || e.name == name) targets.emplace_back(e.handler, e.alive);
  }
  const Notification note{name, userInfo, object};
  for (auto& [handler, alive] : targets) {
    // Observers added during this delivery are not in the snapshot and miss this notification.
    if (*alive) handler(note);
  }
}

int NotificationCenter::observerCount(const QString& name) const {
  // Counts exact name matches only, so catch-all observers count only when asked for the empty
  // name.
  return int(std::count_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry& e) { return e.name == name; }));
}
