#include "server/SandboxRooms.h"

#include <QDateTime>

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
