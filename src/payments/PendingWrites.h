#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "payments/WriteTrace.h"

// The writes that spend whose result is not known yet, kept in the user
// defaults (written through atomically: a kill leaves the last whole state)
// so that they outlive a restart. A write is kept from the moment it goes out
// until its answer comes (or, its answer lost, until the server shows it done,
// the same write goes out again, or it is too old to judge).
//
// The store is read once and kept in memory; every change is written through.
// Only the app writes it, but it is checked as it is read: a write that is not
// whole (no account, no key, a row that does not read, nothing to judge it
// by) is dropped and takes no place under kMaxWrites, and what is past the
// bounds goes, so a damaged or edited store costs no more than one the app
// wrote.
//
// Beside them, what keeps two writes from taking one row of a history: the
// rows claimed by writes judged done, and the rows that writes of the app made
// since left (rows alike are alike, so those are counted, not named). Both are
// kept only while the account has writes kept, and bounded.
namespace PendingWrites {

inline constexpr char kDefaultsKey[] = "kUserDefaultsPendingWrites";
// Writes kept at most, all accounts together: the oldest goes first.
inline constexpr int kMaxWrites = 16;
// Rows of writes made, and rows claimed, kept at most per account.
inline constexpr int kMaxRows = 64;

struct Entry {
  quint64 id = 0;
  QString account = {};
  QString key = {};   // the same write tapped again has the same key
  QString kind = {};  // a kind of write registered with the lost-answer check, or none
  QVariantMap what = {};
  QList<WriteTrace::Row> rows = {};  // what it leaves in the histories
  QVariantMap tell = {};             // what a later read that shows it done tells
  QVariantMap before = {};           // what it is judged against, read right before it went out
  qint64 seq = 0;                    // its place among the writes that went out
  qint64 wentOutMs = 0;              // when it went out (ms since the epoch)
};

// Keeps `entry` (a new id and the next place in order); returns it as kept.
Entry add(Entry entry);
// The kept write, while it is kept.
std::optional<Entry> find(quint64 id);
std::optional<Entry> find(const QString& account, const QString& key);
QList<Entry> of(const QString& account);
// Every kept write, all accounts, in the order they went out.
QList<Entry> all();
// Forgets the write; with the account's last write gone, its rows go too.
void remove(quint64 id);

// A write of `account` that went out as `seq` was made: its rows count
// against the writes kept that went out before it.
void made(const QString& account, qint64 seq, const QList<WriteTrace::Row>& rows);
// The rows of the account's writes made after `seq`.
QList<WriteTrace::Row> madeAfter(const QString& account, qint64 seq);
void claim(const QString& account, const QStringList& ids);
QSet<QString> claimed(const QString& account);

// Everything forgotten (tests).
void clear();

}  // namespace PendingWrites
