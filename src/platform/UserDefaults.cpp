/*
 * Keeps the settings in a map read once from the file and written whole through KeyedArchive after
 * each change. set() and remove() write at once; setSoon() posts one delayed write on the main
 * queue, and any earlier write cancels it. m_unsaved records that the file lags the map, either
 * because a write failed or because one is held back, and set() and synchronize() use it to decide
 * whether a write is still owed. If a damaged file cannot be moved aside, the instance becomes
 * read-only: every write then reports failure and leaves the file untouched.
 */
#include "platform/UserDefaults.h"

#include <QFile>
#include <memory>

#include "platform/AppPaths.h"
#include "platform/KeyedArchive.h"
#include "platform/MainQueue.h"
#include "platform/PlatformLog.h"

namespace {
// Holds the standard instance; resetStandard() empties it, so the next standard() builds an
// instance that reads the file again.
std::unique_ptr<UserDefaults>& standardSlot() {
  static std::unique_ptr<UserDefaults> slot;
  return slot;
}
}  // namespace

UserDefaults& UserDefaults::standard() {
  auto& slot = standardSlot();
  if (!slot) slot = std::make_unique<UserDefaults>(AppPaths::settings() + "/userdefaults");
  return *slot;
}

void UserDefaults::resetStandard() {
  standardSlot().reset();
}

UserDefaults::UserDefaults(const QString& filePath) : m_path(filePath) {
  static quint64 made = 0;
  // Counts every instance made in this process, so serials never repeat: the first instance gets
  // 1, the next 2.
  m_serial = ++made;
  load();
}

UserDefaults::~UserDefaults() {
  // A setSoon() change still waiting on the queue is written now, and write() cancels the queued
  // task that captured this object.
  if (m_pendingWrite && MainQueue::main().isPending(m_pendingWrite)) write();
}

void UserDefaults::load() {
  // Ok replaces the empty map with the file's contents, Missing and Empty keep it empty without
  // touching the file, and only Damaged falls through to the move below.
  switch (KeyedArchive::probe(m_path)) {
    case KeyedArchive::ReadState::Ok:
      // If the read fails despite a good probe, the settings still start empty.
      m_values = KeyedArchive::read(m_path).value_or(QVariantMap{});
      return;
    case KeyedArchive::ReadState::Missing:
    case KeyedArchive::ReadState::Empty:
      return;
    case KeyedArchive::ReadState::Damaged:
      break;
  }
  m_movedAside = m_path + ".damaged";
  // Clears an earlier .damaged copy so the rename can take its name.
  QFile::remove(m_movedAside);
  if (!QFile::rename(m_path, m_movedAside)) {
    m_movedAside.clear();
    // The damaged file stays where it is, so write() refuses to replace it for the rest of this
    // instance's life.
    m_readOnly = true;
  }
  qCWarning(lcPlatform) << "user defaults file is damaged; starting empty. Kept as"
                        << (m_movedAside.isEmpty() ? QStringLiteral("(could not move)")
                                                   : m_movedAside);
}

QVariant UserDefaults::object(const QString& key) const {
  return m_values.value(key);
}
bool UserDefaults::contains(const QString& key) const {
  return m_values.contains(key);
}
QString UserDefaults::string(const QString& key) const {
  const QVariant v = m_values.value(key);
  return v.canConvert<QString>() ? v.toString() : QString();
}
bool UserDefaults::boolValue(const QString& key) const {
  // Missing keys give QVariant's default conversions: false here, and 0, 0.0, an invalid date or
  // an empty list or map in the getters around it.
  return m_values.value(key).toBool();
}
qint64 UserDefaults::integer(const QString& key) const {
  return m_values.value(key).toLongLong();
}
double UserDefaults::doubleValue(const QString& key) const {
  return m_values.value(key).toDouble();
}
QDateTime UserDefaults::date(const QString& key) const {
  return m_values.value(key).toDateTime();
}
QVariantList UserDefaults::array(const QString& key) const {
  return m_values.value(key).toList();
}
QVariantMap UserDefaults::dictionary(const QString& key) const {
  return m_values.value(key).toMap();
}

bool UserDefaults::holds(const QString& key, const QVariant& value) const {
  const auto it = m_values.constFind(key);
  // The types must match as well as the values, so a value of another type is stored and written
  // even when the two QVariants compare equal.
  return it != m_values.constEnd() && it->metaType() == value.metaType() && *it == value;
}

void UserDefaults::set(const QString& key, const QVariant& value) {
  // An invalid QVariant means removal: set(key, QVariant()) deletes the key and writes only if the
  // key was there.
  if (!value.isValid()) {
    remove(key);
    return;
  }
  // An unchanged value is skipped only when nothing is owed to the file; while a setSoon() change
  // waits, this set() writes at once and flushes that change too.
  if (holds(key, value) && !m_unsaved) return;  // the file holds it already
  m_values.insert(key, value);
  write();
}

void UserDefaults::setSoon(const QString& key, const QVariant& value) {
  if (!value.isValid()) {
    remove(key);
    return;
  }
  // No m_unsaved check here, because an unchanged value adds nothing to a write that is already
  // owed.
  if (holds(key, value)) return;
  m_values.insert(key, value);
  m_unsaved = true;
  MainQueue& queue = MainQueue::main();
  // One task covers every setSoon() within the delay: a second call while the task waits only
  // changes the map, and the task writes both values.
  if (m_pendingWrite && queue.isPending(m_pendingWrite)) return;
  m_pendingWrite = queue.postAfter(kSoonSeconds, [this] {
    // Zeroed first so write() does not try to cancel the very task that is running.
    m_pendingWrite = 0;
    write();
  });
}

void UserDefaults::remove(const QString& key) {
  // Removing an absent key writes nothing.
  if (m_values.remove(key) > 0) write();
}

bool UserDefaults::synchronize() {
  if (m_readOnly) return false;
  // With nothing owed it reports success without touching the file.
  return m_unsaved ? write() : true;
}

bool UserDefaults::write() {
  // A waiting setSoon() task is dropped, because this write covers its change too.
  if (m_pendingWrite) {
    MainQueue::main().cancel(m_pendingWrite);
    m_pendingWrite = 0;
  }
  // A damaged file that could not be moved aside is never overwritten.
  m_unsaved = m_readOnly || !KeyedArchive::write(m_path, m_values);
  return !m_unsaved;
}
