#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

// The app's notification centre: named notifications with an optional user-info
// dictionary, delivered on the main thread. An observer belongs to an owner
// object and goes away with it.
struct Notification {
  QString name;
  QVariantMap userInfo;
  // Who posted it, when the poster says so (observers may keep to one
  // sender); only compared, never dereferenced.
  const QObject* object = nullptr;
};

class NotificationCenter : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<void(const Notification&)>;

  static NotificationCenter& defaultCenter();

  // Registers `handler` for `name` on behalf of `owner`. The registration ends
  // when the owner is destroyed or removed. An empty name observes every post.
  void addObserver(const QObject* owner, const QString& name, Handler handler);
  void removeObserver(const QObject* owner);
  void removeObserver(const QObject* owner, const QString& name);
  // Ends the registrations of each of `roots` and of every object under them
  // (their children, the children's children, ...): what a screen taken off
  // the window holds hears nothing more, though it is deleted only later.
  void removeObserversWithin(const QList<const QObject*>& roots);

  // Delivers synchronously when called on the main thread, otherwise queues the
  // post to the main thread. Observers added or removed while a post runs are
  // safe: a removed observer is not called again, an added one waits for the
  // next post.
  void post(const QString& name, const QVariantMap& userInfo = {}, const QObject* object = nullptr);

  int observerCount(const QString& name) const;

 private:
  struct Entry {
    const QObject* owner;
    QString name;
    Handler handler;
    std::shared_ptr<bool> alive;
  };
  void deliver(const QString& name, const QVariantMap& userInfo, const QObject* object);
  void watchOwner(const QObject* owner);

  std::vector<Entry> m_entries;
  QList<const QObject*> m_watched;
};
