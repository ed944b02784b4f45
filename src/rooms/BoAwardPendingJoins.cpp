#include "rooms/BoAwardPendingJoins.h"

#include <QVariantMap>

#include "platform/UserDefaults.h"

namespace BoAwardPendingJoins {

namespace {

QList<Entry> all() {
  QList<Entry> out;
  for (const QVariant& v : UserDefaults::standard().array(kDefaultsKey)) {
    const QVariantMap m = v.toMap();
    out.append(Entry{m.value("account").toString(), m.value("prizemessageid").toString(),
                     m.value("prizename").toString(), m.value("orderId").toString(),
                     m.value("msg").toString()});
  }
  return out;
}

void store(const QList<Entry>& entries) {
  QVariantList list;
  for (const Entry& e : entries)
    list.append(QVariantMap{{"account", e.account},
                            {"prizemessageid", e.prizemessageid},
                            {"prizename", e.prizename},
                            {"orderId", e.orderId},
                            {"msg", e.msg}});
  if (list.isEmpty())
    UserDefaults::standard().remove(kDefaultsKey);
  else
    UserDefaults::standard().set(kDefaultsKey, list);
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
    if (e.account == account && e.prizemessageid == prizemessageid) e.msg = msg;
  store(entries);
}

void joined(const QString& account, const QString& prizemessageid) {
  QList<Entry> entries = all();
  for (qsizetype i = 0; i < entries.size(); ++i) {
    if (entries[i].account == account && entries[i].prizemessageid == prizemessageid) {
      entries.removeAt(i);
      store(entries);
      return;
    }
  }
}

}  // namespace BoAwardPendingJoins
