#include "server/SandboxRooms.h"

#include <QDateTime>

#include "server/SandboxLedger.h"
#include "server/SandboxServer.h"

namespace SandboxRooms {

namespace {
// The wallet keeps its money orders under this state key (WalletRoutes).
constexpr char kOrdersKey[] = "wallet/orders";
}  // namespace

QVariantList rooms(SandboxServer& server) {
  QVariantMap& state = server.state();
  if (!state.contains("rooms")) {
    QVariantList list = server.sampleData("rooms/rooms.json").toList();
    const QDateTime loaded = QDateTime::currentDateTime();
    int open = 0;
    for (QVariant& v : list) {
      QVariantMap room = v.toMap();
      if (room.value("isopen").toInt()) continue;
      // 1 day 2 h 3 min on for the first open room, then 5 h 7 min more each.
      const qint64 in = 86400 + 7380 + qint64(open++) * 18420;
      room.insert("opentime", loaded.addSecs(in).toString("yyyy-MM-dd HH:mm:ss"));
      v = room;
    }
    state.insert("rooms", list);
  }
  return state.value("rooms").toList();
}

void storeRooms(SandboxServer& server, const QVariantList& list) {
  server.state().insert("rooms", list);
}

QVariantMap room(SandboxServer& server, const QString& prizemessageid) {
  for (const QVariant& v : rooms(server))
    if (v.toMap().value("prizemessageid").toString() == prizemessageid) return v.toMap();
  return {};
}

PaidJoin takePaidOrder(SandboxServer& server, const QString& accountId,
                       const QString& prizemessageid) {
  QVariantMap orders = server.state().value(kOrdersKey).toMap();
  for (auto it = orders.begin(); it != orders.end(); ++it) {
    QVariantMap order = it.value().toMap();
    if (order.value("userId").toString() != accountId ||
        order.value("orderType").toString() != QLatin1String("1") ||
        order.value("awardId").toString() != prizemessageid || !order.value("paid").toBool() ||
        order.value("used").toBool())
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
    return PaidJoin::Taken;
  }
  return PaidJoin::NoOrder;
}

std::optional<QString> refuseSeatOrder(SandboxServer& server, const QString& accountId,
                                       const QString& prizemessageid) {
  const QVariantMap joined = room(server, prizemessageid);
  if (joined.isEmpty() || joined.value("jointype").toInt() != 1 || joined.value("isopen").toInt())
    return QStringLiteral("博奖房间不存在或已开奖");
  const QVariantList entries = joined.value("participants").toList();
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
    return QStringLiteral("房间已满,请选择其他房间");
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
