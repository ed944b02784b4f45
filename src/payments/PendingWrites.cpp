#include "payments/PendingWrites.h"

#include <algorithm>

#include "platform/UserDefaults.h"

namespace PendingWrites {

namespace {

// The whole store as the user defaults hold it.
struct Store {
  quint64 nextId = 0;
  qint64 seq = 0;
  QList<Entry> writes;
  QVariantList made;     // {account, seq, rows}
  QVariantList claimed;  // {account, id}
};

QVariantMap toMap(const Entry& e) {
  return {{"id", e.id},     {"account", e.account},
          {"key", e.key},   {"kind", e.kind},
          {"what", e.what}, {"rows", WriteTrace::toList(e.rows)},
          {"tell", e.tell}, {"before", e.before},
          {"seq", e.seq},   {"wentOutMs", e.wentOutMs}};
}

Entry entryOf(const QVariantMap& m) {
  return {m.value("id").toULongLong(), m.value("account").toString(),
          m.value("key").toString(),   m.value("kind").toString(),
          m.value("what").toMap(),     WriteTrace::rowsFromList(m.value("rows").toList()),
          m.value("tell").toMap(),     m.value("before").toMap(),
          m.value("seq").toLongLong(), m.value("wentOutMs").toLongLong()};
}

Store load() {
  const QVariantMap m = UserDefaults::standard().dictionary(kDefaultsKey);
  Store s{m.value("nextId").toULongLong(),
          m.value("seq").toLongLong(),
          {},
          m.value("made").toList(),
          m.value("claimed").toList()};
  for (const QVariant& v : m.value("writes").toList())
    s.writes.append(entryOf(v.toMap()));
  return s;
}

bool hasWrites(const Store& s, const QString& account) {
  return std::any_of(s.writes.cbegin(), s.writes.cend(),
                     [&](const Entry& e) { return e.account == account; });
}

// Drops what no kept write of its account needs any more: rows of writes
// made before the account's oldest kept write went out, and everything of an
// account with none kept.
void prune(Store& s) {
  auto oldest = [&](const QString& account) {
    std::optional<qint64> seq;
    for (const Entry& e : s.writes)
      if (e.account == account && (!seq || e.seq < *seq)) seq = e.seq;
    return seq;
  };
  s.made.removeIf([&](const QVariant& v) {
    const QVariantMap m = v.toMap();
    const auto from = oldest(m.value("account").toString());
    return !from || m.value("seq").toLongLong() <= *from;
  });
  s.claimed.removeIf(
      [&](const QVariant& v) { return !hasWrites(s, v.toMap().value("account").toString()); });
}

void save(Store& s) {
  prune(s);
  if (s.writes.isEmpty() && s.made.isEmpty() && s.claimed.isEmpty()) {
    // The counters go on: a place in order is never given twice.
    UserDefaults::standard().set(kDefaultsKey, QVariantMap{{"nextId", s.nextId}, {"seq", s.seq}});
    return;
  }
  QVariantList writes;
  for (const Entry& e : s.writes)
    writes.append(toMap(e));
  UserDefaults::standard().set(kDefaultsKey, QVariantMap{{"nextId", s.nextId},
                                                         {"seq", s.seq},
                                                         {"writes", writes},
                                                         {"made", s.made},
                                                         {"claimed", s.claimed}});
}

// Keeps the newest `max` of the account's items of `list`.
void bound(QVariantList& list, const QString& account, int max) {
  qsizetype count = 0;
  for (const QVariant& v : list)
    if (v.toMap().value("account").toString() == account) ++count;
  for (qsizetype i = 0; i < list.size() && count > max;) {
    if (list.at(i).toMap().value("account").toString() == account) {
      list.removeAt(i);
      --count;
    } else {
      ++i;
    }
  }
}

}  // namespace

Entry add(Entry entry) {
  Store s = load();
  entry.id = ++s.nextId;
  entry.seq = ++s.seq;
  if (s.writes.size() >= kMaxWrites) s.writes.removeFirst();
  s.writes.append(entry);
  save(s);
  return entry;
}

std::optional<Entry> find(quint64 id) {
  for (const Entry& e : load().writes)
    if (e.id == id) return e;
  return std::nullopt;
}

std::optional<Entry> find(const QString& account, const QString& key) {
  for (const Entry& e : load().writes)
    if (e.account == account && e.key == key) return e;
  return std::nullopt;
}

QList<Entry> of(const QString& account) {
  QList<Entry> out;
  for (const Entry& e : load().writes)
    if (e.account == account) out.append(e);
  return out;
}

void remove(quint64 id) {
  Store s = load();
  s.writes.removeIf([&](const Entry& e) { return e.id == id; });
  save(s);
}

void made(const QString& account, qint64 seq, const QList<WriteTrace::Row>& rows) {
  Store s = load();
  // Only a kept write that went out before it can mistake its rows.
  const bool before = std::any_of(s.writes.cbegin(), s.writes.cend(), [&](const Entry& e) {
    return e.account == account && e.seq < seq;
  });
  if (!before || rows.isEmpty()) return;
  s.made.append(
      QVariantMap{{"account", account}, {"seq", seq}, {"rows", WriteTrace::toList(rows)}});
  bound(s.made, account, kMaxRows);
  save(s);
}

QList<WriteTrace::Row> madeAfter(const QString& account, qint64 seq) {
  QList<WriteTrace::Row> rows;
  for (const QVariant& v : load().made) {
    const QVariantMap m = v.toMap();
    if (m.value("account").toString() == account && m.value("seq").toLongLong() > seq)
      rows += WriteTrace::rowsFromList(m.value("rows").toList());
  }
  return rows;
}

void claim(const QString& account, const QStringList& ids) {
  Store s = load();
  if (!hasWrites(s, account) || ids.isEmpty()) return;
  for (const QString& id : ids)
    s.claimed.append(QVariantMap{{"account", account}, {"id", id}});
  bound(s.claimed, account, kMaxRows);
  save(s);
}

QSet<QString> claimed(const QString& account) {
  QSet<QString> ids;
  for (const QVariant& v : load().claimed)
    if (v.toMap().value("account").toString() == account)
      ids.insert(v.toMap().value("id").toString());
  return ids;
}

void clear() {
  UserDefaults::standard().remove(kDefaultsKey);
}

}  // namespace PendingWrites
