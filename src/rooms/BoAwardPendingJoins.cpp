/*
 * Keeps the pending paid joins of every account in UserDefaults under kDefaultsKey, one map per
 * entry. Each public call reads the whole list with all(), changes it and writes it back with
 * store(), so no state is held between calls. Entries are matched by account and prizemessageid,
 * and several may share one room. The first of them that carries joinsBefore gives the room's
 * starting count. joined() removes one entry of the room and raises the other entries' counts,
 * while notPaid() and roomEnded() drop entries in bulk.
 */
#include "rooms/BoAwardPendingJoins.h"

#include <QVariantMap>
#include <algorithm>

#include "platform/UserDefaults.h"

namespace BoAwardPendingJoins {

namespace {

constexpr char kJoinsBefore[] = "joinsBefore";
constexpr char kPaid[] = "paid";

QList<Entry> all() {
  QList<Entry> out;
  for (const QVariant& v : UserDefaults::standard().array(kDefaultsKey)) {
    const QVariantMap m = v.toMap();
    Entry e{m.value("account").toString(), m.value("prizemessageid").toString(),
            m.value("prizename").toString(), m.value("orderId").toString(),
            m.value("msg").toString()};
    // An absent count stays empty, so a later noteJoins() can still fill it.
    if (m.contains(kJoinsBefore)) e.joinsBefore = m.value(kJoinsBefore).toLongLong();
    // An entry that does not say is not known to be paid.
    e.paid = m.value(kPaid).toBool();
    out.append(e);
  }
  return out;
}

void store(const QList<Entry>& entries) {
  QVariantList list;
  for (const Entry& e : entries) {
    QVariantMap m{{"account", e.account},
                  {"prizemessageid", e.prizemessageid},
                  {"prizename", e.prizename},
                  {"orderId", e.orderId},
                  {"msg", e.msg},
                  {kPaid, e.paid}};
    // An entry without a count is written without the key, which all() reads back as empty.
    if (e.joinsBefore) m.insert(kJoinsBefore, *e.joinsBefore);
    list.append(m);
  }
  // An empty list removes the key instead of storing an empty array.
  if (list.isEmpty())
    UserDefaults::standard().remove(kDefaultsKey);
  else
    UserDefaults::standard().set(kDefaultsKey, list);
}

bool isFor(const Entry& e, const QString& account, const QString& prizemessageid) {
  return e.account == account && e.prizemessageid == prizemessageid;
}

}  // namespace

void add(const Entry& entry) {
  QList<Entry> entries = all();
  // One order is one entry, however often its result arrives.
  for (const Entry& e : entries)
    if (!entry.orderId.isEmpty() && e.orderId == entry.orderId && e.account == entry.account)
      return;
  entries.append(entry);
  store(entries);
}

QList<Entry> of(const QString& account) {
  QList<Entry> out;
  for (const Entry& e : all())
    if (e.account == account) out.append(e);
  return out;
}

void setMessage(const QString& account, const QString& prizemessageid, const QString& msg) {
  QList<Entry> entries = all();
  for (Entry& e : entries)
    if (isFor(e, account, prizemessageid)) e.msg = msg;
  store(entries);
}

void noteJoins(const QString& account, const QString& prizemessageid, qint64 count) {
  // A count already held stays: the count read now may hold one of their
  // joins made without the app knowing (its answer lost).
  const qint64 held = joinsBefore(account, prizemessageid).value_or(count);
  QList<Entry> entries = all();
  for (Entry& e : entries)
    if (isFor(e, account, prizemessageid) && !e.joinsBefore) e.joinsBefore = held;
  store(entries);
}

bool holdsPaidSeat(const QString& account, const QString& prizemessageid) {
  const QList<Entry> entries = all();
  return std::any_of(entries.cbegin(), entries.cend(),
                     [&](const Entry& e) { return isFor(e, account, prizemessageid) && e.paid; });
}

std::optional<qint64> joinsBefore(const QString& account, const QString& prizemessageid) {
  for (const Entry& e : all())
    if (isFor(e, account, prizemessageid) && e.joinsBefore) return e.joinsBefore;
  return std::nullopt;
}

void joined(const QString& account, const QString& prizemessageid) {
  QList<Entry> entries = all();
  bool removed = false;
  // A made join shows in the room's count, so each remaining entry of the room with a count goes
  // up by one, 2 becoming 3.
  for (qsizetype i = 0; i < entries.size(); ++i) {
    if (!isFor(entries[i], account, prizemessageid)) continue;
    if (!removed) {
      // Only the first matching entry goes, one per made join; i-- keeps the entry that moves into
      // this slot from being skipped.
      entries.removeAt(i--);
      removed = true;
    } else if (entries[i].joinsBefore) {
      *entries[i].joinsBefore += 1;
    }
  }
  // Nothing is written when the account has no entry for the room.
  if (removed) store(entries);
}

void notPaid(const QString& account, const QString& prizemessageid) {
  QList<Entry> entries = all();
  // Entries of the room without an order are dropped; those with an order stay but lose their paid
  // flag.
  entries.removeIf(
      [&](const Entry& e) { return isFor(e, account, prizemessageid) && e.orderId.isEmpty(); });
  for (Entry& e : entries)
    if (isFor(e, account, prizemessageid)) e.paid = false;
  store(entries);
}

void roomEnded(const QString& account, const QString& prizemessageid) {
  QList<Entry> entries = all();
  // Every entry of the room for that account goes, whatever its order or flag.
  entries.removeIf([&](const Entry& e) { return isFor(e, account, prizemessageid); });
  store(entries);
}

}  // namespace BoAwardPendingJoins
