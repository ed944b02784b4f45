// The treasure rooms: the lobby's prizes, joining a room (coins throw dice,
// money buys a numbered code), a room's participants page by page, the user's
// room history and the plain room shake. Each server keeps its own rooms, so a
// join shows in the next room page; a room is drawn when the last seat goes
// or when its time comes (SandboxRooms).
#include <QtMath>

#include "server/SandboxActivity.h"
#include "server/SandboxDice.h"
#include "server/SandboxRooms.h"
#include "server/SandboxServer.h"
#include "server/SandboxUsers.h"
#include "server/SandboxWallet.h"

namespace {

// The lobby shows page 0 only: one page holds every open sample room.
constexpr int kLobbyPageSize = 8;
// The history lists at most four rooms a page; with 9 joined rooms pages() gives ceil(9/4) = 3,
// and page 2 holds only the ninth.
constexpr int kHistoryPageSize = 4;
using SandboxRooms::kJoinsPerUser;
// kUser is the encrypted list for the endpoints that take only the user; kRoomRequest adds the
// room's prizemessageid for those that work on one room.
const QStringList kUser{"accountId", "appid"};
const QStringList kRoomRequest{"accountId", "appid", "prizemessageid"};
// The participant fields encryptFields is given for the "all", "my" and "win" parts of a room
// page; nickname is not among them.
const QStringList kParticipantFields{"id",   "accountid",    "dicenum",
                                     "dice", "headportrait", "phoneaccount"};

// Each call returns the server's current room list; a caller that changes a room works on this
// copy and must hand it back through storeRooms.
QVariantList rooms(SandboxServer& server) {
  return SandboxRooms::rooms(server);
}

void storeRooms(SandboxServer& server, const QVariantList& list) {
  SandboxRooms::storeRooms(server, list);
}

// A linear search that compares prizemessageid as strings and returns the first match, or -1,
// which every caller here turns into the "room does not exist" failure.
int roomIndex(const QVariantList& list, const QString& id) {
  for (int i = 0; i < list.size(); ++i)
    if (list[i].toMap().value("prizemessageid").toString() == id) return i;
  return -1;
}

// Every participant entry of the account, in join order; the count is what kJoinsPerUser limits,
// and it is empty for a user who never joined.
QVariantList entriesOf(const QVariantMap& room, const QString& accountId) {
  QVariantList out;
  for (const QVariant& e : room.value("participants").toList())
    if (e.toMap().value("accountid").toString() == accountId) out.append(e);
  return out;
}

// Ceiling division: 9 items in pages of 4 give 3, and 0 items give 0 pages; every caller passes a
// size of at least 1.
int pages(int count, int size) {
  return int(qCeil(double(count) / size));
}

// The checks run in order (room exists, has a free seat, is not drawn, user is under
// kJoinsPerUser), then payment; a failure at any step returns before the entry is added, so no
// seat is taken without payment.
HttpResponse join(SandboxRequest& r) {
  const auto check = sandboxRequireUser(r);
  if (check.failure) return *check.failure;
  QVariantList list = rooms(r.server);
  const int at = roomIndex(list, r.value("prizemessageid"));
  if (at < 0) return SandboxServer::failure("房间不存在");
  QVariantMap room = list[at].toMap();
  QVariantList entries = room.value("participants").toList();
  // A room drawn because the last seat went is full; one whose time came, drawn.
  if (entries.size() >= room.value("bousernum").toInt())
    return SandboxServer::failure(SandboxRooms::kFullText);
  // A nonzero isopen marks a room already drawn.
  if (room.value("isopen").toInt()) return SandboxServer::failure("该房间已开奖");
  const QString accountId = r.value("accountId");
  if (entriesOf(room, accountId).size() >= kJoinsPerUser)
    return SandboxServer::failure("您在该房间的参与次数已用完");

  QVariantMap& user = *check.user;
  // The id is "R", the room id and the number of entries before this one, so room 12 with three
  // participants gives "R12-3"; entries are only appended here, so the ids within a room stay
  // distinct.
  QVariantMap entry{
      {"id",
       QStringLiteral("R%1-%2").arg(room.value("prizemessageid").toString()).arg(entries.size())},
      {"accountid", accountId},
      {"nickname", user.value("nickname")},
      {"phoneaccount", user.value("phoneaccount")},
      {"headportrait", user.value("headportrait")},
      {"iswin", 0}};
  QVariantMap data;
  // jointype 0 charges shakepoints in coins and throws dice; any other jointype needs a paid order
  // and hands out a code.
  if (room.value("jointype").toInt() == 0) {
    const int cost = room.value("shakepoints").toInt();
    // A negative price fails before changeCoins is called, since -cost would then be a positive
    // change; a refused charge returns the not-enough-coins failure.
    if (cost < 0 || !SandboxWallet::changeCoins(
                        r.server, accountId, -cost, SandboxWallet::CoinRow::kRoom,
                        QStringLiteral("参与博奖：") + room.value("prizename").toString()))
      return SandboxServer::failure("金币不足,快去摇奖赚金币吧");
    // The dice text goes into both the entry and the reply, and the total is stored as a string in
    // dicenum, which selfEntry compares to pick the user's best throw.
    const SandboxDice::Throw thrown = SandboxDice::throwDice(r.server);
    entry.insert("dice", thrown.text());
    entry.insert("dicenum", QString::number(thrown.total));
    data.insert("dice", thrown.text());
  } else {
    // A code is bought with one paid, unused order of this user for this room.
    QString orderId;
    // Only Taken falls through, with orderId set for recordCodeOrder below; the other two outcomes
    // end the join with their own failure.
    switch (SandboxRooms::takePaidOrder(r.server, accountId,
                                        room.value("prizemessageid").toString(), &orderId)) {
      case SandboxRooms::PaidJoin::Taken:
        break;
      case SandboxRooms::PaidJoin::NoOrder:
        return SandboxServer::failure("请先支付博奖费用");
      case SandboxRooms::PaidJoin::Refused:
        return SandboxServer::failure("房间繁忙,请稍后重试");
    }
    // Codes start at 1000001 and follow the seat count: a room with three entries before this one
    // gives 1000004.
    const QString code = QString::number(1000001 + entries.size());
    entry.insert("bocode", code);
    // A code entry's dicenum is "0", so in a code room selfEntry keeps the user's first entry as
    // the best and attaches all of their codes to it.
    entry.insert("dicenum", "0");
    entry.insert("dice", "");
    data.insert("bocode", code);
    SandboxRooms::recordCodeOrder(room, entry.value("id").toString(), orderId);
  }
  entries.append(entry);
  room.insert("participants", entries);
  // drawIfFull is given only the server and the room id, so the list holding the new entry must be
  // stored first for the new seat to count.
  list[at] = room;
  storeRooms(r.server, list);
  SandboxRooms::drawIfFull(r.server, room.value("prizemessageid").toString());
  SandboxActivity::joinedRoom(r.server, accountId);
  return SandboxServer::success(data, "参与成功");
}

// The user's own entry: the best throw and all codes bought.
QVariantMap selfEntry(const QVariantMap& room, const QVariantMap& user) {
  // Keeps the entry with the highest dicenum, the earliest on ties, and joins every code the user
  // bought with commas, such as "1000002,1000005"; an empty map means the user never joined, and
  // roomPage then omits "my".
  const QVariantList mine = entriesOf(room, user.value("accountId").toString());
  if (mine.isEmpty()) return {};
  QVariantMap best = mine.first().toMap();
  QStringList codes;
  for (const QVariant& e : mine) {
    const QVariantMap m = e.toMap();
    if (m.value("dicenum").toInt() > best.value("dicenum").toInt()) best = m;
    if (!m.value("bocode").toString().isEmpty()) codes.append(m.value("bocode").toString());
  }
  if (!codes.isEmpty()) best.insert("bocode", codes.join(','));
  return best;
}

HttpResponse roomPage(SandboxRequest& r) {
  const auto check = sandboxRequireUser(r);
  if (check.failure) return *check.failure;
  const QVariantList list = rooms(r.server);
  const int at = roomIndex(list, r.value("prizemessageid"));
  if (at < 0) return SandboxServer::failure("房间不存在");
  const QVariantMap room = list[at].toMap();
  const QVariantList entries = room.value("participants").toList();
  // The room screens show the first page only: a page holds the whole room.
  const int pageSize = qMax(1, qMax(room.value("bousernum").toInt(), int(entries.size())));
  const int page = qMax(0, r.value("currpage").toInt());
  const QVariantList slice = entries.mid(qint64(page) * pageSize, pageSize);
  const qsizetype joined = entriesOf(room, r.value("accountId")).size();
  // No join is left in a room that is full or drawn.
  const bool closed =
      room.value("isopen").toInt() || entries.size() >= room.value("bousernum").toInt();

  QVariantMap data{{"all", SandboxServer::encryptFields(slice, kParticipantFields, r.keys)},
                   {"repayJoin", closed ? 0 : qMax<qsizetype>(0, kJoinsPerUser - joined)},
                   {"bousernum", room.value("bousernum")},
                   {"joinnum", entries.size()},
                   {"isopen", room.value("isopen")},
                   {"imgpath", room.value("imgpath")},
                   {"prizename", room.value("prizename")},
                   {"shakepoints", room.value("shakepoints")},
                   {"opentime", room.value("opentime")},
                   {"jointype", room.value("jointype")},
                   {"joincount", QString::number(joined)},
                   {"joinprice", room.value("joinprice")}};
  const QVariantMap mine = selfEntry(room, *check.user);
  if (!mine.isEmpty())
    data.insert("my", SandboxServer::encryptFields(mine, kParticipantFields, r.keys));
  // Each winning entry overwrites "win", so if several entries have iswin set, the last one in
  // join order is reported, with the room's winbocode added.
  for (const QVariant& e : entries) {
    QVariantMap winner = e.toMap();
    if (!winner.value("iswin").toInt()) continue;
    winner.insert("winbocode", room.value("winbocode"));
    data.insert("win", SandboxServer::encryptFields(winner, kParticipantFields, r.keys));
  }
  // The reply is built here instead of through success() because currpage and totalpages sit
  // beside data at the top level.
  return SandboxServer::json(QVariantMap{{"status", "0"},
                                         {"msg", "查询成功"},
                                         {"currpage", page},
                                         {"totalpages", pages(entries.size(), pageSize)},
                                         {"data", data}});
}

// Lists only rooms not yet drawn; a currpage past the last page gives an empty data list, because
// mid() returns nothing past the end.
HttpResponse lobby(SandboxRequest& r) {
  const auto check = sandboxRequireUser(r);
  if (check.failure) return *check.failure;
  QVariantList open;
  for (const QVariant& v : rooms(r.server)) {
    const QVariantMap room = v.toMap();
    if (room.value("isopen").toInt()) continue;
    const int mine = entriesOf(room, r.value("accountId")).size();
    open.append(
        QVariantMap{{"prizemessageid", room.value("prizemessageid")},
                    {"name", room.value("name")},
                    {"prizename", room.value("prizename")},
                    {"imgpath", room.value("imgpath")},
                    {"shakepoints", room.value("shakepoints")},
                    {"bousernum", room.value("bousernum").toString()},
                    {"joinnum", QString::number(room.value("participants").toList().size())},
                    {"opentime", room.value("opentime")},
                    {"isjoin", mine ? "1" : "0"},
                    {"jointype", room.value("jointype").toString()},
                    {"joincount", QString::number(mine)},
                    {"joinprice", room.value("joinprice")}});
  }
  const int page = qMax(0, r.value("currpage").toInt());
  return SandboxServer::json(QVariantMap{
      {"status", "0"},
      {"msg", "查询成功"},
      {"currpage", page},
      {"totalpages", pages(open.size(), kLobbyPageSize)},
      {"data", SandboxServer::encryptFields(open.mid(page * kLobbyPageSize, kLobbyPageSize),
                                            {"prizemessageid", "imgpath"}, r.keys)}});
}

// Type "1": rooms drawn; "2": rooms still open; only rooms the user joined.
HttpResponse history(SandboxRequest& r) {
  // Type "1" lists drawn rooms; any other value, a missing one included, lists rooms still open.
  const auto check = sandboxRequireUser(r);
  if (check.failure) return *check.failure;
  const bool drawn = r.value("type") == "1";
  QVariantList items;
  for (const QVariant& v : rooms(r.server)) {
    const QVariantMap room = v.toMap();
    const QVariantList mine = entriesOf(room, r.value("accountId"));
    if (mine.isEmpty() || bool(room.value("isopen").toInt()) != drawn) continue;
    bool won = false;
    // The room counts as won if any of the user's entries there has iswin set.
    for (const QVariant& e : mine)
      won = won || e.toMap().value("iswin").toInt();
    items.append(QVariantMap{{"prizemessageid", room.value("prizemessageid")},
                             {"imgpath", room.value("imgpath")},
                             {"prizename", room.value("prizename")},
                             {"shakepoints", room.value("shakepoints")},
                             {"opentime", room.value("opentime")},
                             {"iswin", won ? "1" : "0"}});
  }
  const int page = qMax(0, r.value("currpage").toInt());
  return SandboxServer::json(QVariantMap{
      {"status", "0"},
      {"msg", "查询成功"},
      {"currpage", page},
      {"totalpages", pages(items.size(), kHistoryPageSize)},
      {"data", SandboxServer::encryptFields(items.mid(page * kHistoryPageSize, kHistoryPageSize),
                                            {"prizemessageid", "imgpath"}, r.keys)}});
}

}  // namespace

// All five endpoints are in the "rooms" area and signed as SandboxSign::User; those that name a
// room use kRoomRequest.
void registerRoomRoutes(SandboxServer& server) {
  server.addEndpoint({.area = "rooms",
                      .path = "wlp/mobo_618/queryBoPrize.do",
                      .encrypted = kUser,
                      .sign = SandboxSign::User},
                     lobby);
  server.addEndpoint({.area = "rooms",
                      .path = "wlp/moshake_618/shakeAndGoRoom.do",
                      .encrypted = kRoomRequest,
                      .sign = SandboxSign::User},
                     join);
  server.addEndpoint({.area = "rooms",
                      .path = "wlp/mobo_618/queryPrizeRoom2.do",
                      .encrypted = kRoomRequest,
                      .sign = SandboxSign::User},
                     roomPage);
  server.addEndpoint({.area = "rooms",
                      .path = "wlp/mobo_618/queryHistoryRoom.do",
                      .encrypted = kUser,
                      .sign = SandboxSign::User},
                     history);
  // A practice throw: dice only, nothing joined or paid.
  server.addEndpoint({.area = "rooms",
                      .path = "wlp/moshake_618/shakeBoPrize.do",
                      .encrypted = kRoomRequest,
                      .sign = SandboxSign::User},
                     [](SandboxRequest& r) {
                       const auto check = sandboxRequireUser(r);
                       if (check.failure) return *check.failure;
                       // Only the user and the room's existence are checked; a drawn or full room
                       // still gives a throw, and nothing is charged or stored.
                       if (roomIndex(rooms(r.server), r.value("prizemessageid")) < 0)
                         return SandboxServer::failure("房间不存在");
                       const SandboxDice::Throw thrown = SandboxDice::throwDice(r.server);
                       return SandboxServer::success(QVariantMap{
                           {"dice", thrown.text()}, {"dicenum", QString::number(thrown.total)}});
                     });
}
