#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

class SandboxServer;

// The treasure rooms this server keeps, and the money orders that pay for a
// join of a paid room.
//
// A room is drawn when it is full or when its time comes on the server's
// clock (http().now(), which tests move on): a coin room among the accounts
// with the highest total (each once), a paid room among its codes, each pick
// made by the server's seeded draw ("roomDrawSeed"), so a session can be
// walked again.
// The room's "opentime" then names the moment it was drawn (its time, for a
// room drawn when its time came), and its prize (SandboxCatalogue::roomPrize,
// valid 30 days from the draw) is held by the winner once: first under
// "未兑换", counted in "prizecount" and named in the winner's new-prize tips.
//
// When its time comes a coin room without entries closes undrawn, with
// nothing to grant, and a paid room with fewer codes than its minimum
// (minimumToDraw()) closes undrawn too: every code goes back to its buyer's
// bonus balance in full. The codes of a paid room's losers (the accounts
// other than the winner) go back the same way once the room's time has come,
// and every seat paid for but not yet used to join goes back as soon as the
// room ends. Each of these happens once, whatever asks first: the room's
// time is checked before the rooms are read and by a task that runs when it
// comes.
namespace SandboxRooms {

// How often one account may join one room.
inline constexpr int kJoinsPerUser = 3;
// What a join or a seat order hears when the room is full (and so drawn).
inline constexpr char kFullText[] = "房间已满,请选择其他房间";

// The rooms, loaded from rooms/rooms.json on first use. A room not yet drawn
// has its time "openinsec" seconds of the server's clock after the load, its
// "opentime" the wall time as far from the load; drawn rooms keep the times
// of the sample. The rooms whose time has come end first.
QVariantList rooms(SandboxServer& server);
void storeRooms(SandboxServer& server, const QVariantList& list);
// The room with this prize message id, or an empty map.
QVariantMap room(SandboxServer& server, const QString& prizemessageid);

// The codes a paid room needs when its time comes to be drawn: its
// "minusernum", or half its seats (rounded up) when it names none.
int minimumToDraw(const QVariantMap& room);

// The participant `entryId` of the paid room bought its code with the order
// `orderId`: the code goes back through that order's payment.
void recordCodeOrder(QVariantMap& room, const QString& entryId, const QString& orderId);

// Draws the room when a join has filled it.
void drawIfFull(SandboxServer& server, const QString& prizemessageid);

// Ends the rooms whose time has come, and gives back what their end owes.
void endDue(SandboxServer& server);

// A paid sample room that refuses the first join after each payment (the
// order stays paid and unused, so a second try joins).
inline constexpr char kRefusingRoom[] = "PM504";

enum class PaidJoin { Taken, NoOrder, Refused };
// Takes one paid, unused money order of the account for the room (an order
// of type "1" whose "awardId" is the room), its id in `orderId`. The refusing
// room refuses an order's first try and keeps the order.
PaidJoin takePaidOrder(SandboxServer& server, const QString& accountId,
                       const QString& prizemessageid, QString* orderId = nullptr);

// Why the account may not order a seat of the paid room now: the room is
// unknown, full (kFullText, before anything else, as its join says), drawn,
// the account has no joins left, or no seat is free. The
// seats its orders hold count as taken: orders waiting for or in a payment,
// and paid orders not yet used to join. Nothing when a seat is there for it.
std::optional<QString> refuseSeatOrder(SandboxServer& server, const QString& accountId,
                                       const QString& prizemessageid);

// A paid order of the account for the room, as a payment leaves it (tests
// that join a paid room without paying through the app); its order id.
QString addPaidOrder(SandboxServer& server, const QString& accountId,
                     const QString& prizemessageid);

}  // namespace SandboxRooms
