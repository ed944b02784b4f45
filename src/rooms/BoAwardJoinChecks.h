#pragma once

#include <QString>
#include <QVariantMap>

#include "payments/LostAnswerCheck.h"
#include "rooms/BoAwardJoin.h"

// How the lost-answer check knows the writes of the rooms.
//
// A join of a room (with coins, or with a paid seat) is judged by its own
// trace: the account's joins of the room (BoAwardOwnJoins), read right before
// it goes out and again after; exactly one more is the join made. A later read
// that shows it made tells the user wherever they are and reloads the room if
// it shows; a paid join is no longer pending then.
//
// A seat order paid from the bonus leaves a row in the bonus history
// ("奖金支付：博奖", its price), which names no room: a row that shows it paid
// only prompts a join of the room's seat (seatMayBePaid), and the server's
// answer to that join says whether the seat was paid. A seat is known paid
// only on the server's word: its order's answer, or its join accepted.
namespace BoAwardJoinChecks {

extern const QString kJoinKind;  // "room join"
extern const QString kSeatKind;  // "room seat"

// Registers both kinds with the lost-answer check (once, at start).
void registerKinds();

// The join of `room` (`paidSeat`: with a seat already paid) and the seat
// order of `room` paid from the bonus, as the check knows them.
LostAnswerCheck::Write joinWrite(const BoAwardJoinRoom& room, bool paidSeat);
LostAnswerCheck::Write seatWrite(const BoAwardJoinRoom& room);

// The room a kept write is for.
BoAwardJoinRoom roomOf(const QVariantMap& what);

}  // namespace BoAwardJoinChecks
