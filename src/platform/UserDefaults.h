#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// Typed settings kept in one file. Every change is written through at once
// (atomically), so synchronize() only reports whether the last write held.
// A damaged file is moved aside, reported once, and the settings start empty.
class UserDefaults {
 public:
  // The app's settings, in AppPaths::settings()/userdefaults.
  static UserDefaults& standard();
  // Drops the standard instance so the next standard() reads its file again
  // (tests that simulate a relaunch).
  static void resetStandard();

  explicit UserDefaults(const QString& filePath);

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
  void remove(const QString& key);
  bool synchronize();

  QString filePath() const { return m_path; }
  // Where a damaged file was moved; empty when the file read cleanly.
  QString movedAsidePath() const { return m_movedAside; }

 private:
  void load();
  QString m_path;
  QString m_movedAside;
  QVariantMap m_values;
  bool m_readOnly = false;
};
