#include "server/SandboxRooms.h"

#include <QDateTime>

#include "server/SandboxCatalogue.h"
#include "server/SandboxLedger.h"
#include "server/SandboxMoney.h"
#include "server/SandboxServer.h"
#include "server/SandboxWallet.h"
#include "server/SandboxWins.h"

namespace SandboxRooms {

namespace {
// The wallet keeps its money orders under this state key (WalletRoutes).
constexpr char kOrdersKey[] = "wallet/orders";
constexpr char kRoomsKey[] = "rooms";
// {"wallMs", "clockMs"}: the wall clock and the server's clock read when the
// rooms were loaded. A moment of the server's clock is named by the wall
// time as far from the load.
constexpr char kClockKey[] = "rooms/clock";
// Set while the rooms whose time came are being ended: granting and giving
// back read the rooms again.
constexpr char kEndingKey[] = "rooms/ending";
const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// A room's own book, never sent: its time on the server's clock, the order
// that paid each code (participant id -> order id), and whether all its end
// owes has been given back.
constexpr char kCloseAt[] = "closeatms";
constexpr char kCodeOrders[] = "codeorders";
constexpr char kSettled[] = "settled";

QString clockText(SandboxServer& server, qint64 clockMs) {
  const QVariantMap anchor = server.state().value(kClockKey).toMap();
  const qint64 wall =
      anchor.value("wallMs").toLongLong() + clockMs - anchor.value("clockMs").toLongLong();
  return QDateTime::fromMSecsSinceEpoch(wall).toString(kDateFormat);
}

bool isPaid(const QVariantMap& room) {
  return room.value("jointype").toInt() == 1;
}

// The stored rooms, loaded on first use; nothing ends here.
QVariantList stored(SandboxServer& server) {
  QVariantMap& state = server.state();
  if (!state.contains(kRoomsKey)) {
    QVariantList list = server.sampleData("rooms/rooms.json").toList();
    const qint64 now = server.http().now();
    state.insert(kClockKey,
                 QVariantMap{{"wallMs", QDateTime::currentMSecsSinceEpoch()}, {"clockMs", now}});
    for (QVariant& v : list) {
      QVariantMap room = v.toMap();
      if (room.value("isopen").toInt()) continue;
      const qint64 at = now + qMax<qint64>(0, room.value("openinsec").toLongLong()) * 1000;
      room.insert(kCloseAt, at);
      room.insert("opentime", clockText(server, at));
      v = room;
      server.after(at - now, [&server] { endDue(server); });
    }
    state.insert(kRoomsKey, list);
  }
  return state.value(kRoomsKey).toList();
}

int indexOf(const QVariantList& list, const QString& prizemessageid) {
  for (int i = 0; i < list.size(); ++i)
    if (list[i].toMap().value("prizemessageid").toString() == prizemessageid) return i;
  return -1;
}

void store(SandboxServer& server, const QVariantMap& room) {
  QVariantList list = stored(server);
  const int at = indexOf(list, room.value("prizemessageid").toString());
  if (at < 0) return;
  list[at] = room;
  server.state().insert(kRoomsKey, list);
}

// The entry that wins, picked by the seeded draw: in a coin room one of the
// accounts with the highest total (each once, by its first such entry), in a
// paid room one of all codes; -1 without entries.
int drawnEntry(SandboxServer& server, const QVariantMap& room) {
  const QVariantList entries = room.value("participants").toList();
  QList<int> candidates;
  QStringList accounts;
  int highest = 0;
  for (int i = 0; i < entries.size(); ++i) {
    const QVariantMap entry = entries[i].toMap();
    const int total = entry.value("dicenum").toInt();
    const QString account = entry.value("accountid").toString();
    if (!isPaid(room) && total > highest) {
      highest = total;
      candidates.clear();
      accounts.clear();
    }
    if (!isPaid(room) && (total < highest || accounts.contains(account))) continue;
    candidates.append(i);
    accounts.append(account);
  }
  if (candidates.isEmpty()) return -1;
  // The generator's low bits repeat quickly: the pick comes from its high ones.
  const quint32 draw = server.nextDraw(QStringLiteral("roomDrawSeed"), 13) >> 16;
  return candidates[int(draw % quint32(candidates.size()))];
}

// The money going back to an account for one code or seat of the room.
void giveBack(SandboxServer& server, const QVariantMap& room, const QString& accountId,
              const QString& orderId) {
  const QString name = QStringLiteral("博奖退款：") + room.value("prizename").toString();
  SandboxLedger& ledger = SandboxLedger::of(server);
  if (!orderId.isEmpty() && ledger.find(orderId)) {
    ledger.refundToBonus(orderId, name);
    return;
  }
  // A code bought before this server kept its book (the sample's), or an
  // order paid by other means than the ledger's: the room's price.
  SandboxWallet::changeBonus(server, accountId, SandboxMoney::centsOrZero(room.value("joinprice")),
                             SandboxWallet::BonusRow::kRefund, name);
}

// The paid room has ended: the seats paid for and not used to join go back,
// and the orders still waiting for their payment close (what they held
// comes back). A payment under way settles as refunded (SandboxLedger).
void endSeatOrders(SandboxServer& server, const QVariantMap& room) {
  const QString id = room.value("prizemessageid").toString();
  QVariantMap orders = server.state().value(kOrdersKey).toMap();
  QStringList unused, waiting;
  for (auto it = orders.begin(); it != orders.end(); ++it) {
    QVariantMap order = it->toMap();
    if (order.value("orderType").toString() != QLatin1String("1") ||
        order.value("awardId").toString() != id)
      continue;
    if (!order.value("paid").toBool()) {
      waiting.append(it.key());
    } else if (!order.value("used").toBool() && !order.value("refunded").toBool()) {
      order.insert("refunded", true);
      *it = order;
      unused.append(it.key());
    }
  }
  // Marked before the money moves, so that nothing gives it back twice.
  server.state().insert(kOrdersKey, orders);
  SandboxLedger& ledger = SandboxLedger::of(server);
  for (const QString& orderId : waiting) {
    const SandboxLedger::Entry* entry = ledger.find(orderId);
    if (entry && entry->status == SandboxLedger::Status::Open)
      ledger.close(orderId, SandboxLedger::Status::Cancelled);
  }
  for (const QString& orderId : unused)
    giveBack(server, room, orders.value(orderId).toMap().value("userId").toString(), orderId);
}

// Draws the room (`draw`), or closes it undrawn, at `atMs` of the server's
// clock; the winner holds its prize, and a paid room's unused seats go back.
void end(SandboxServer& server, const QString& prizemessageid, qint64 atMs, bool draw) {
  QVariantMap room = SandboxRooms::room(server, prizemessageid);
  if (room.isEmpty() || room.value("isopen").toInt()) return;
  room.insert("isopen", 1);
  room.insert("opentime", clockText(server, atMs));
  QString winner;
  const int won = draw ? drawnEntry(server, room) : -1;
  if (won >= 0) {
    QVariantList entries = room.value("participants").toList();
    QVariantMap entry = entries[won].toMap();
    entry.insert("iswin", 1);
    entries[won] = entry;
    room.insert("participants", entries);
    if (isPaid(room)) room.insert("winbocode", entry.value("bocode"));
    winner = entry.value("accountid").toString();
  }
  // Stored drawn before anything is granted or given back.
  store(server, room);
  if (!winner.isEmpty())
    SandboxWins::award(server, winner, SandboxCatalogue::roomPrize(server, prizemessageid),
                       room.value("opentime").toString());
  if (isPaid(room)) endSeatOrders(server, room);
}

// The room's time has come and it has ended: the codes of a paid room's
// accounts other than the winner go back, each once.
void settle(SandboxServer& server, const QString& prizemessageid) {
  QVariantMap room = SandboxRooms::room(server, prizemessageid);
  if (room.isEmpty() || room.value(kSettled).toBool()) return;
  QList<QVariantMap> owed;
  if (isPaid(room)) {
    QString winner;
    const QVariantList entries = room.value("participants").toList();
    for (const QVariant& e : entries)
      if (e.toMap().value("iswin").toInt()) winner = e.toMap().value("accountid").toString();
    for (const QVariant& e : entries)
      if (e.toMap().value("accountid").toString() != winner) owed.append(e.toMap());
  }
  room.insert(kSettled, true);
  // Marked before the money moves, so that nothing gives it back twice.
  store(server, room);
  const QVariantMap codeOrders = room.value(kCodeOrders).toMap();
  for (const QVariantMap& entry : owed)
    giveBack(server, room, entry.value("accountid").toString(),
             codeOrders.value(entry.value("id").toString()).toString());
}
}  // namespace

QVariantList rooms(SandboxServer& server) {
  endDue(server);
  return stored(server);
}

void storeRooms(SandboxServer& server, const QVariantList& list) {
  server.state().insert(kRoomsKey, list);
}

QVariantMap room(SandboxServer& server, const QString& prizemessageid) {
  const QVariantList list = rooms(server);
  const int at = indexOf(list, prizemessageid);
  return at < 0 ? QVariantMap() : list[at].toMap();
}

int minimumToDraw(const QVariantMap& room) {
  if (room.contains("minusernum")) return room.value("minusernum").toInt();
  return (room.value("bousernum").toInt() + 1) / 2;
}

void recordCodeOrder(QVariantMap& room, const QString& entryId, const QString& orderId) {
  QVariantMap orders = room.value(kCodeOrders).toMap();
  orders.insert(entryId, orderId);
  room.insert(kCodeOrders, orders);
}

void drawIfFull(SandboxServer& server, const QString& prizemessageid) {
  const QVariantMap full = room(server, prizemessageid);
  if (full.isEmpty() || full.value("isopen").toInt() ||
      full.value("participants").toList().size() < full.value("bousernum").toInt())
    return;
  end(server, prizemessageid, server.http().now(), true);
}

void endDue(SandboxServer& server) {
  QVariantMap& state = server.state();
  if (state.value(kEndingKey).toBool()) return;
  state.insert(kEndingKey, true);
  const qint64 now = server.http().now();
  for (const QVariant& v : stored(server)) {
    const QString id = v.toMap().value("prizemessageid").toString();
    const QVariantMap due = room(server, id);
    if (!due.contains(kCloseAt) || due.value(kCloseAt).toLongLong() > now ||
        due.value(kSettled).toBool())
      continue;
    const int entries = int(due.value("participants").toList().size());
    end(server, id, due.value(kCloseAt).toLongLong(),
        isPaid(due) ? entries >= minimumToDraw(due) : entries > 0);
    settle(server, id);
  }
  server.state().remove(kEndingKey);
}

PaidJoin takePaidOrder(SandboxServer& server, const QString& accountId,
                       const QString& prizemessageid, QString* orderId) {
  QVariantMap orders = server.state().value(kOrdersKey).toMap();
  for (auto it = orders.begin(); it != orders.end(); ++it) {
    QVariantMap order = it.value().toMap();
    if (order.value("userId").toString() != accountId ||
        order.value("orderType").toString() != QLatin1String("1") ||
        order.value("awardId").toString() != prizemessageid || !order.value("paid").toBool() ||
        order.value("used").toBool() || order.value("refunded").toBool())
      continue;
    if (prizemessageid == QLatin1String(kRefusingRoom) && !order.value("refused").toBool()) {
      order.insert("refused", true);
      it.value() = order;
      server.state().insert(kOrdersKey, orders);
      return PaidJoin::Refused;
    }
    order.insert("used", true);
    it.value() = order;
    server.state().insert(kOrdersKey, orders);
    if (orderId) *orderId = it.key();
    return PaidJoin::Taken;
  }
  return PaidJoin::NoOrder;
}

std::optional<QString> refuseSeatOrder(SandboxServer& server, const QString& accountId,
                                       const QString& prizemessageid) {
  const QVariantMap joined = room(server, prizemessageid);
  if (joined.isEmpty() || joined.value("jointype").toInt() != 1)
    return QStringLiteral("博奖房间不存在或已开奖");
  const QVariantList entries = joined.value("participants").toList();
  // A room its last join filled is drawn at once: told full, as its join is.
  if (entries.size() >= joined.value("bousernum").toInt()) return QString::fromUtf8(kFullText);
  if (joined.value("isopen").toInt()) return QStringLiteral("博奖房间不存在或已开奖");
  int mine = 0;
  for (const QVariant& e : entries)
    mine += e.toMap().value("accountid").toString() == accountId;
  // The seats orders hold: paid and unused, or waiting for their payment.
  SandboxLedger& ledger = SandboxLedger::of(server);
  int held = 0;
  const QVariantMap orders = server.state().value(kOrdersKey).toMap();
  for (auto it = orders.constBegin(); it != orders.constEnd(); ++it) {
    const QVariantMap order = it->toMap();
    if (order.value("orderType").toString() != QLatin1String("1") ||
        order.value("awardId").toString() != prizemessageid)
      continue;
    bool holds = order.value("paid").toBool() && !order.value("used").toBool();
    if (!order.value("paid").toBool()) {
      const SandboxLedger::Entry* entry = ledger.find(it.key());
      holds = entry && (entry->status == SandboxLedger::Status::Open ||
                        entry->status == SandboxLedger::Status::Processing);
    }
    if (!holds) continue;
    ++held;
    mine += order.value("userId").toString() == accountId;
  }
  if (mine >= kJoinsPerUser) return QStringLiteral("您在该房间的参与次数已用完");
  if (entries.size() + held >= joined.value("bousernum").toInt())
    return QString::fromUtf8(kFullText);
  return std::nullopt;
}

QString addPaidOrder(SandboxServer& server, const QString& accountId,
                     const QString& prizemessageid) {
  QVariantMap orders = server.state().value(kOrdersKey).toMap();
  const QString id = QStringLiteral("FLROOM%1").arg(orders.size() + 1, 6, 10, QChar('0'));
  orders.insert(id, QVariantMap{{"userId", accountId},
                                {"held", 0},
                                {"paid", true},
                                {"price", room(server, prizemessageid).value("joinprice")},
                                {"subject", QStringLiteral("博奖")},
                                {"orderType", "1"},
                                {"awardId", prizemessageid}});
  server.state().insert(kOrdersKey, orders);
  return id;
}

}  // namespace SandboxRooms
