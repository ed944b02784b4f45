#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

class SandboxServer;

// The treasure rooms this server keeps, and the money orders that pay for a
// join of a paid room.
namespace SandboxRooms {

// How often one account may join one room.
inline constexpr int kJoinsPerUser = 3;

// The rooms, loaded from rooms/rooms.json on first use. A room not yet drawn
// opens in the future of this server's clock (a day or more from the load,
// each room a little later than the one before), so its countdown runs; drawn
// rooms keep the times of the sample.
QVariantList rooms(SandboxServer& server);
void storeRooms(SandboxServer& server, const QVariantList& list);
// The room with this prize message id, or an empty map.
QVariantMap room(SandboxServer& server, const QString& prizemessageid);

// A paid sample room that refuses the first join after each payment (the
// order stays paid and unused, so a second try joins).
inline constexpr char kRefusingRoom[] = "PM504";

enum class PaidJoin { Taken, NoOrder, Refused };
// Takes one paid, unused money order of the account for the room (an order
// of type "1" whose "awardId" is the room). The refusing room refuses an
// order's first try and keeps the order.
PaidJoin takePaidOrder(SandboxServer& server, const QString& accountId,
                       const QString& prizemessageid);

// Why the account may not order a seat of the paid room now: the room is
// unknown or drawn, the account has no joins left, or no seat is free. The
// seats its orders hold count as taken: orders waiting for or in a payment,
// and paid orders not yet used to join. Nothing when a seat is there for it.
std::optional<QString> refuseSeatOrder(SandboxServer& server, const QString& accountId,
                                       const QString& prizemessageid);

// A paid order of the account for the room, as a payment leaves it (tests
// that join a paid room without paying through the app); its order id.
QString addPaidOrder(SandboxServer& server, const QString& accountId,
                     const QString& prizemessageid);

}  // namespace SandboxRooms
