#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// Typed settings kept in one file. Every change is written through at once
// (atomically), so synchronize() only writes again when the last write did not
// hold, and reports whether the file now holds every value. Setting a value a
// key already holds writes nothing. setSoon() keeps a value at once and writes
// it a moment later, once for all such changes meanwhile. A damaged file is
// moved aside, reported once, and the settings start empty.
class UserDefaults {
 public:
  // The app's settings, in AppPaths::settings()/userdefaults.
  static UserDefaults& standard();
  // Drops the standard instance so the next standard() reads its file again
  // (tests that simulate a relaunch).
  static void resetStandard();

  // How long setSoon() waits before it writes, in seconds.
  static constexpr double kSoonSeconds = 0.5;

  explicit UserDefaults(const QString& filePath);
  // Writes a value setSoon() still holds back.
  ~UserDefaults();
  UserDefaults(const UserDefaults&) = delete;
  UserDefaults& operator=(const UserDefaults&) = delete;

  QVariant object(const QString& key) const;
  bool contains(const QString& key) const;
  QString string(const QString& key) const;
  bool boolValue(const QString& key) const;
  qint64 integer(const QString& key) const;
  double doubleValue(const QString& key) const;
  QDateTime date(const QString& key) const;
  QVariantList array(const QString& key) const;
  QVariantMap dictionary(const QString& key) const;

  void set(const QString& key, const QVariant& value);
  // For values that change often (the theme colour follows the page in view):
  // readers see the value at once; the file gets it on a later turn of the
  // main queue, kSoonSeconds on, or with the next set(), remove() or
  // synchronize(), whichever comes first.
  void setSoon(const QString& key, const QVariant& value);
  void remove(const QString& key);
  bool synchronize();

  QString filePath() const { return m_path; }
  // A number no other instance made in this process has: what a reader kept
  // of the standard instance's values is stale once standard() gives an
  // instance with another serial (a relaunch in a test).
  quint64 serial() const { return m_serial; }
  // Where a damaged file was moved; empty when the file read cleanly.
  QString movedAsidePath() const { return m_movedAside; }

 private:
  void load();
  bool holds(const QString& key, const QVariant& value) const;
  bool write();
  QString m_path;
  quint64 m_serial = 0;
  QString m_movedAside;
  QVariantMap m_values;
  bool m_readOnly = false;
  bool m_unsaved = false;      // the file lacks a change: a write failed or is held back
  quint64 m_pendingWrite = 0;  // the main-queue task of setSoon()
};
