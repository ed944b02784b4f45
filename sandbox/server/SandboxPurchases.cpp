/*
 * Keeps every purchase record in the server's shared state. The "prizes" map holds each account's
 * prize list, seeded once from the sample. Per-prize stock counters follow every sale, and
 * "purchases/waiting" holds purchases that a payment has yet to settle. A waiting purchase goes
 * through hold() when its order is made, and then through either fulfil(), called from the ledger
 * on settlement, or release() when the order ends unpaid. Each store() of a prize list recounts
 * the account's "prizecount". stock() asks for the ledger first, so overdue orders give their
 * units back before anything is counted.
 */
#include "server/SandboxPurchases.h"

#include "server/SandboxCatalogue.h"
#include "server/SandboxLedger.h"
#include "server/SandboxServer.h"
#include "server/SandboxUsers.h"

namespace SandboxPurchases {

namespace {
// Every account's list lives in one map, so writers read the whole map and write it back.
QVariantMap allPrizes(SandboxServer& server) {
  QVariantMap& state = server.state();
  if (!state.contains("prizes")) state.insert("prizes", server.sampleData("prizes/prizes.json"));
  return state.value("prizes").toMap();
}

// What a way may still sell of the prize, and the prize's units left.
QString stockKey(const QVariantMap& prize, const QString& field) {
  return "purchases/stock/" + prize.value("prizeid").toString() + '/' + field;
}
QString unitsKey(const QVariantMap& prize) {
  return "purchases/units/" + prize.value("prizeid").toString();
}

// The ad prizes name their coin stock "prizeexcount".
int sampleStock(const QVariantMap& prize, const QString& field) {
  if (field == QLatin1String(kCoinStock) && !prize.contains(field))
    return prize.value("prizeexcount").toInt();
  return prize.value(field).toInt();
}

// Once any sale has stored a counter, the stored value wins, including 0, so a sold-out way does
// not fall back to its sample figure.
int kept(SandboxServer& server, const QString& key, int sample) {
  const QVariant value = server.state().value(key);
  return value.isValid() ? value.toInt() : sample;
}
int wayLeft(SandboxServer& server, const QVariantMap& prize, const QString& field) {
  return kept(server, stockKey(prize, field), sampleStock(prize, field));
}
// For example, excount 5 and rmbcount 3 give 5 shared units, while the money way alone still stops
// at 3.
int unitsLeft(SandboxServer& server, const QVariantMap& prize) {
  return kept(server, unitsKey(prize),
              qMax(sampleStock(prize, kCoinStock), sampleStock(prize, kMoneyStock)));
}

// The purchase is removed as it is read. A second call for the same key gets an empty map, which
// is what makes fulfil() and release() act at most once.
QVariantMap takeWaiting(SandboxServer& server, const QString& key) {
  QVariantMap waiting = server.state().value("purchases/waiting").toMap();
  const QVariantMap purchase = waiting.take(key).toMap();
  server.state().insert("purchases/waiting", waiting);
  return purchase;
}

// The counter lives in state, so ids keep rising across accounts: the first is EX90001.
QString nextExchangeId(SandboxServer& server) {
  const int n = server.state().value("purchases/exchangeCounter").toInt() + 1;
  server.state().insert("purchases/exchangeCounter", n);
  return QStringLiteral("EX%1").arg(90000 + n);
}
}  // namespace

QVariantList prizesOf(SandboxServer& server, const QString& accountId) {
  return allPrizes(server).value(accountId).toList();
}

void store(SandboxServer& server, const QString& accountId, const QVariantList& prizes) {
  QVariantMap all = allPrizes(server);
  all.insert(accountId, prizes);
  server.state().insert("prizes", all);
  countHeld(server, accountId);
}

// The comparison adds 0 or 1. A row still carrying a payid waits for payment and is not counted.
int heldCount(SandboxServer& server, const QString& accountId) {
  int held = 0;
  for (const QVariant& v : prizesOf(server, accountId)) {
    const QVariantMap prize = v.toMap();
    held += prize.value("state") == QLatin1String("unexchanged") &&
            prize.value("payid").toString().isEmpty();
  }
  return held;
}

void countHeld(SandboxServer& server, const QString& accountId) {
  // Nothing is written when the account record is unknown. The count is stored as text.
  if (QVariantMap* account = SandboxUsers::of(server).byAccountId(accountId))
    account->insert("prizecount", QString::number(heldCount(server, accountId)));
}

QVariantMap offeredPrize(SandboxServer& server, const QString& prizeid, QString* advid) {
  QVariantMap prize = SandboxCatalogue::adPrize(server, prizeid);
  if (prize.isEmpty()) prize = SandboxCatalogue::officialPrize(server, prizeid);
  // advid is written even when no prize is found, and then it is empty.
  if (advid) *advid = prize.value("advid").toString();
  return prize;
}

int stock(SandboxServer& server, const QVariantMap& prize, const QString& field) {
  SandboxLedger::of(server);  // orders past their time give their units back first
  // Example: coin way left 3 and units left 5 gives 3. A negative counter reads as 0.
  return qMax(0, qMin(wayLeft(server, prize, field), unitsLeft(server, prize)));
}

bool takeStock(SandboxServer& server, const QVariantMap& prize, const QString& field, int count) {
  // Both counters drop together. With excount 5 and rmbcount 3, buying 2 for coins leaves the coin
  // way at 3 and the units at 3; then buying 3 for money leaves the units at 0, so the coin stock
  // also reads 0.
  if (count < 1 || stock(server, prize, field) < count) return false;
  server.state().insert(stockKey(prize, field), wayLeft(server, prize, field) - count);
  server.state().insert(unitsKey(prize), unitsLeft(server, prize) - count);
  return true;
}

void giveBackStock(SandboxServer& server, const QVariantMap& prize, const QString& field,
                   int count) {
  // Counts below 1 change nothing. Otherwise both counters rise by the count with no upper bound.
  if (count < 1) return;
  server.state().insert(stockKey(prize, field), wayLeft(server, prize, field) + count);
  server.state().insert(unitsKey(prize), unitsLeft(server, prize) + count);
}

QVariantMap withStock(SandboxServer& server, QVariantMap prize) {
  // Only the fields the prize already has are rewritten, with the same text form the sample uses.
  for (const char* field : {kCoinStock, kMoneyStock})
    if (prize.contains(field)) prize.insert(field, QString::number(stock(server, prize, field)));
  if (prize.contains("prizeexcount"))
    prize.insert("prizeexcount", QString::number(stock(server, prize, kCoinStock)));
  return prize;
}

QStringList grant(SandboxServer& server, const QString& accountId, const QVariantMap& prize,
                  int count) {
  QVariantList prizes = prizesOf(server, accountId);
  QStringList granted;
  // Ad and official prizes name their fields differently, so each value falls back to the other
  // form.
  const QString name = prize.value(prize.contains("name") ? "name" : "prizename").toString();
  const QString picture =
      prize.value(prize.contains("imgpath") ? "imgpath" : "prizeimgpath").toString();
  for (int i = 0; i < count; ++i) {
    QVariantMap item{{"exchangeid", nextExchangeId(server)},
                     {"prizeid", prize.value("prizeid")},
                     {"name", name},
                     {"goodsname", prize.value("goodsname", name)},
                     {"imgpath", picture},
                     {"points", prize.value("points", prize.value("dealpoints"))},
                     {"prizetype", prize.value("prizetype", "1")},
                     {"prizeprice", prize.value("prizeprice", prize.value("rmbprice"))},
                     {"realprice", prize.value("realprice", prize.value("rmbprice"))},
                     {"exchangetype", prize.value("exchangetype", "2")},
                     {"postage", prize.value("postage", "0")},
                     {"validtime", prize.value("endtime")},
                     {"exchangetime", ""},
                     {"prizelevel", "1"},
                     {"isaward", 0},
                     {"state", "unexchanged"},
                     {"rule", prize.value("rule")},
                     {"note", prize.value("note")},
                     {"starttime", prize.value("starttime")},
                     {"endtime", prize.value("endtime")},
                     {"issell", "1"},
                     {"exchangecode", ""},
                     {"pasttime", prize.value("pasttime")}};
    // The shop's name, phone and address, for the prize's detail.
    item.insert(SandboxCatalogue::shopOf(server, prize));
    if (prize.contains("advid")) item.insert("advid", prize.value("advid"));
    granted << item.value("exchangeid").toString();
    // Prepending puts the newest copy first in the list, while the returned ids stay in creation
    // order.
    prizes.prepend(item);
  }
  store(server, accountId, prizes);
  return granted;
}

// The first prize carrying this payid wins. An empty payid never matches.
QVariantMap unpaid(SandboxServer& server, const QString& accountId, const QString& payid) {
  if (payid.isEmpty()) return {};
  for (const QVariant& p : prizesOf(server, accountId))
    if (p.toMap().value("payid").toString() == payid) return p.toMap();
  return {};
}

bool settleUnpaid(SandboxServer& server, const QString& accountId, const QString& payid) {
  if (payid.isEmpty()) return false;
  QVariantList prizes = prizesOf(server, accountId);
  for (QVariant& p : prizes) {
    QVariantMap prize = p.toMap();
    if (prize.value("payid").toString() != payid) continue;
    // Dropping the payid is what makes heldCount() count the prize. The row is written back in
    // place, so its position in the list does not change.
    prize.remove("payid");
    prize.remove("passtimesec");
    p = prize;
    store(server, accountId, prizes);
    return true;
  }
  return false;
}

bool isOfferSold(SandboxServer& server, const QString& exchangeid) {
  return server.state().value("purchases/soldOffers").toStringList().contains(exchangeid);
}

void sellOffer(SandboxServer& server, const QVariantMap& offer, const QVariantMap& prize) {
  const QString exchangeid = offer.value("exchangeid").toString();
  QStringList sold = server.state().value("purchases/soldOffers").toStringList();
  sold.append(exchangeid);
  server.state().insert("purchases/soldOffers", sold);
  // The seller's copy shows sold among the seller's trades.
  const QString seller = offer.value("accountId").toString();
  QVariantList prizes = prizesOf(server, seller);
  // Each matching copy of the seller's is marked. When the seller has none, a sold row built from
  // the prize is appended instead.
  bool found = false;
  for (QVariant& p : prizes) {
    QVariantMap item = p.toMap();
    if (item.value("exchangeid").toString() != exchangeid) continue;
    item.insert("state", "sold");
    item.insert("tradestatus", "2");
    item.insert("issale", "1");
    item.insert("dealpoints", offer.value("dealpoints"));
    p = item;
    found = true;
  }
  if (!found)
    prizes.append(QVariantMap{{"exchangeid", exchangeid},
                              {"prizeid", prize.value("prizeid")},
                              {"name", prize.value("name")},
                              {"imgpath", prize.value("imgpath")},
                              {"prizeprice", prize.value("prizeprice")},
                              {"exchangetype", prize.value("exchangetype")},
                              {"state", "sold"},
                              {"tradestatus", "2"},
                              {"issale", "1"},
                              {"dealpoints", offer.value("dealpoints")},
                              {"validtime", prize.value("endtime")}});
  store(server, seller, prizes);
}

bool hold(SandboxServer& server, const QString& key, const QVariantMap& purchase) {
  // Stock is taken only when the purchase names a field; without one it waits while holding no
  // units.
  const QString field = purchase.value("stock").toString();
  if (!field.isEmpty() &&
      !takeStock(server, purchase.value("prize").toMap(), field, purchase.value("count").toInt()))
    return false;
  QVariantMap waiting = server.state().value("purchases/waiting").toMap();
  waiting.insert(key, purchase);
  server.state().insert("purchases/waiting", waiting);
  return true;
}

bool isWaiting(SandboxServer& server, const QString& key) {
  return server.state().value("purchases/waiting").toMap().contains(key);
}

bool fulfil(SandboxServer& server, const QString& key) {
  // Taking the purchase first means that a second settlement for the same key finds nothing and
  // grants nothing.
  const QVariantMap purchase = takeWaiting(server, key);
  if (purchase.isEmpty()) return false;
  // Its units were taken when it was ordered.
  grant(server, purchase.value("accountId").toString(), purchase.value("prize").toMap(),
        purchase.value("count").toInt());
  return true;
}

void release(SandboxServer& server, const QString& key) {
  const QVariantMap purchase = takeWaiting(server, key);
  const QString field = purchase.value("stock").toString();
  // Units go back only for a purchase that really waited and named a stock field.
  if (!purchase.isEmpty() && !field.isEmpty())
    giveBackStock(server, purchase.value("prize").toMap(), field, purchase.value("count").toInt());
}

}  // namespace SandboxPurchases
