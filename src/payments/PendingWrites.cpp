#include "payments/PendingWrites.h"

#include <QHash>
#include <algorithm>

#include "payments/PaymentsLog.h"
#include "platform/UserDefaults.h"

namespace PendingWrites {

namespace {

// Rows a write of the app made since left, and rows claimed by a write
// judged done.
struct Made {
  QString account;
  qint64 seq = 0;
  QList<WriteTrace::Row> rows;
};
struct Claim {
  QString account;
  QString id;
};

// The whole store, as read once from the user defaults and kept since.
struct Store {
  quint64 nextId = 0;
  qint64 seq = 0;
  QList<Entry> writes;  // in the order they went out
  QList<Made> made;
  QList<Claim> claimed;
};

// The store and the user defaults it was read from: read again only when
// those are (a relaunch in a test).
struct Held {
  bool loaded = false;
  quint64 serial = 0;
  Store store;
};
Held& held() {
  static Held value;
  return value;
}

QVariantMap toMap(const Entry& e) {
  return {{"id", e.id},     {"account", e.account},
          {"key", e.key},   {"kind", e.kind},
          {"what", e.what}, {"rows", WriteTrace::toList(e.rows)},
          {"tell", e.tell}, {"before", e.before},
          {"seq", e.seq},   {"wentOutMs", e.wentOutMs}};
}

// Every row of `list` read whole; none when one is not.
std::optional<QList<WriteTrace::Row>> wholeRows(const QVariant& list) {
  if (list.isValid() && list.typeId() != QMetaType::QVariantList) return std::nullopt;
  QList<WriteTrace::Row> rows;
  for (const QVariant& v : list.toList()) {
    const auto row = WriteTrace::Row::fromMap(v.toMap());
    if (!row || row->name.isEmpty() || row->amount == 0) return std::nullopt;
    rows.append(*row);
  }
  return rows;
}

bool isMap(const QVariant& value) {
  return !value.isValid() || value.typeId() == QMetaType::QVariantMap;
}

qint64 positive(const QVariant& value) {
  bool ok = false;
  const qint64 number = value.toLongLong(&ok);
  return ok && number > 0 ? number : 0;
}

// A kept write as the store holds it; none when it is not whole: no id, no
// account or no key, a place or a time it never had, a row that does not
// read, nothing it could be judged by.
std::optional<Entry> entryOf(const QVariantMap& m) {
  const qint64 id = positive(m.value("id"));
  const QString account = m.value("account").toString();
  const QString key = m.value("key").toString();
  const qint64 seq = positive(m.value("seq"));
  const qint64 wentOutMs = positive(m.value("wentOutMs"));
  const auto rows = wholeRows(m.value("rows"));
  if (!id || account.isEmpty() || key.isEmpty() || !seq || !wentOutMs || !rows) return std::nullopt;
  if (!isMap(m.value("what")) || !isMap(m.value("tell")) || !isMap(m.value("before")))
    return std::nullopt;
  const QString kind = m.value("kind").toString();
  if (kind.isEmpty() && rows->isEmpty()) return std::nullopt;
  return Entry{quint64(id),
               account,
               key,
               kind,
               m.value("what").toMap(),
               *rows,
               m.value("tell").toMap(),
               m.value("before").toMap(),
               seq,
               wentOutMs};
}

bool hasWrites(const Store& s, const QString& account) {
  return std::any_of(s.writes.cbegin(), s.writes.cend(),
                     [&](const Entry& e) { return e.account == account; });
}

// Keeps the newest `max` of the account's items of `list`.
template <class T>
void bound(QList<T>& list, const QString& account, int max) {
  qsizetype count = std::count_if(list.cbegin(), list.cend(),
                                  [&](const T& item) { return item.account == account; });
  for (qsizetype i = 0; i < list.size() && count > max;) {
    if (list.at(i).account == account) {
      list.removeAt(i);
      --count;
    } else {
      ++i;
    }
  }
}

// Drops what no kept write of its account needs any more: rows of writes
// made before the account's oldest kept write went out, and everything of an
// account with none kept.
void prune(Store& s) {
  QHash<QString, qint64> oldest;
  for (const Entry& e : s.writes)
    if (!oldest.contains(e.account) || e.seq < oldest.value(e.account))
      oldest.insert(e.account, e.seq);
  s.made.removeIf([&](const Made& m) {
    return !oldest.contains(m.account) || m.seq <= oldest.value(m.account);
  });
  s.claimed.removeIf([&](const Claim& c) { return !oldest.contains(c.account); });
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
  QVariantList made;
  for (const Made& m : s.made)
    made.append(
        QVariantMap{{"account", m.account}, {"seq", m.seq}, {"rows", WriteTrace::toList(m.rows)}});
  QVariantList claimed;
  for (const Claim& c : s.claimed)
    claimed.append(QVariantMap{{"account", c.account}, {"id", c.id}});
  UserDefaults::standard().set(kDefaultsKey, QVariantMap{{"nextId", s.nextId},
                                                         {"seq", s.seq},
                                                         {"writes", writes},
                                                         {"made", made},
                                                         {"claimed", claimed}});
}

// The store as the user defaults hold it, checked: what is not whole goes,
// then what is past the bounds. Only the app writes it, but a damaged or
// edited one must not cost the app more than a store it wrote itself.
Store load() {
  const QVariantMap m = UserDefaults::standard().dictionary(kDefaultsKey);
  Store s;
  s.nextId = quint64(positive(m.value("nextId")));
  s.seq = positive(m.value("seq"));
  const QVariantList writes = m.value("writes").toList();
  const QVariantList made = m.value("made").toList();
  const QVariantList claimed = m.value("claimed").toList();
  QSet<quint64> ids;
  for (const QVariant& v : writes) {
    const auto entry = entryOf(v.toMap());
    if (!entry || ids.contains(entry->id)) continue;
    ids.insert(entry->id);
    s.writes.append(*entry);
  }
  std::stable_sort(s.writes.begin(), s.writes.end(),
                   [](const Entry& a, const Entry& b) { return a.seq < b.seq; });
  if (s.writes.size() > kMaxWrites) s.writes.remove(0, s.writes.size() - kMaxWrites);
  for (const Entry& e : s.writes) {
    s.nextId = std::max(s.nextId, e.id);
    s.seq = std::max(s.seq, e.seq);
  }
  QSet<QString> accounts;
  for (const Entry& e : s.writes)
    accounts.insert(e.account);
  for (const QVariant& v : made) {
    const QVariantMap item = v.toMap();
    const QString account = item.value("account").toString();
    const auto rows = wholeRows(item.value("rows"));
    const qint64 seq = positive(item.value("seq"));
    if (accounts.contains(account) && rows && !rows->isEmpty() && seq)
      s.made.append({account, seq, *rows});
  }
  for (const QVariant& v : claimed) {
    const QVariantMap item = v.toMap();
    const QString account = item.value("account").toString();
    const QString id = item.value("id").toString();
    if (accounts.contains(account) && !id.isEmpty()) s.claimed.append({account, id});
  }
  for (const QString& account : std::as_const(accounts)) {
    bound(s.made, account, kMaxRows);
    bound(s.claimed, account, kMaxRows);
  }
  prune(s);
  const bool cut = s.writes.size() != writes.size() || s.made.size() != made.size() ||
                   s.claimed.size() != claimed.size();
  if (cut) {
    qCWarning(lcPayments) << "kept writes: dropped" << writes.size() - s.writes.size()
                          << "writes and"
                          << made.size() + claimed.size() - s.made.size() - s.claimed.size()
                          << "rows that were not whole or past the bounds";
    save(s);
  }
  return s;
}

Store& store() {
  Held& h = held();
  const quint64 serial = UserDefaults::standard().serial();
  if (!h.loaded || h.serial != serial) {
    h.store = load();
    h.serial = serial;
    h.loaded = true;
  }
  return h.store;
}

}  // namespace

Entry add(Entry entry) {
  Store& s = store();
  entry.id = ++s.nextId;
  entry.seq = ++s.seq;
  if (s.writes.size() >= kMaxWrites) s.writes.removeFirst();
  s.writes.append(entry);
  save(s);
  return entry;
}

std::optional<Entry> find(quint64 id) {
  for (const Entry& e : store().writes)
    if (e.id == id) return e;
  return std::nullopt;
}

std::optional<Entry> find(const QString& account, const QString& key) {
  for (const Entry& e : store().writes)
    if (e.account == account && e.key == key) return e;
  return std::nullopt;
}

QList<Entry> of(const QString& account) {
  QList<Entry> out;
  for (const Entry& e : store().writes)
    if (e.account == account) out.append(e);
  return out;
}

QList<Entry> all() {
  return store().writes;
}

void remove(quint64 id) {
  Store& s = store();
  if (s.writes.removeIf([&](const Entry& e) { return e.id == id; }) > 0) save(s);
}

void made(const QString& account, qint64 seq, const QList<WriteTrace::Row>& rows) {
  Store& s = store();
  // Only a kept write that went out before it can mistake its rows.
  const bool before = std::any_of(s.writes.cbegin(), s.writes.cend(), [&](const Entry& e) {
    return e.account == account && e.seq < seq;
  });
  if (!before || rows.isEmpty()) return;
  s.made.append({account, seq, rows});
  bound(s.made, account, kMaxRows);
  save(s);
}

QList<WriteTrace::Row> madeAfter(const QString& account, qint64 seq) {
  QList<WriteTrace::Row> rows;
  for (const Made& m : store().made)
    if (m.account == account && m.seq > seq) rows += m.rows;
  return rows;
}

void claim(const QString& account, const QStringList& ids) {
  Store& s = store();
  if (!hasWrites(s, account) || ids.isEmpty()) return;
  for (const QString& id : ids)
    s.claimed.append({account, id});
  bound(s.claimed, account, kMaxRows);
  save(s);
}

QSet<QString> claimed(const QString& account) {
  QSet<QString> ids;
  for (const Claim& c : store().claimed)
    if (c.account == account) ids.insert(c.id);
  return ids;
}

void clear() {
  UserDefaults::standard().remove(kDefaultsKey);
  held() = {};
}

}  // namespace PendingWrites
