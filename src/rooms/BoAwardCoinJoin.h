#pragma once

#include <QPointer>

#include "payments/LostAnswerCheck.h"
#include "rooms/BoAwardJoin.h"

// A coin join: the confirmation, then the join request, which spends the
// room's coins on the server.
//
// A coin join is judged by its own trace (BoAwardJoinChecks): the account's
// joins of the room, read right before it goes out (unreadable: not sent, the
// message shows). Its answer lost, exactly one join more in the room read
// again is joined (kJoinCheckedText, the room reloads); otherwise the result
// is not known yet, a later read that shows it made tells the user and
// reloads the room, and the same join tapped again is judged first (made:
// told joined, not sent again).
class BoAwardCoinJoin {
 public:
  BoAwardCoinJoin() = delete;

  // The confirmation: the lobby's or the room's question; its second button
  // joins.
  static void confirm(BoAwardJoin* join, const BoAwardJoinRoom& room);
  // Judges the same join still awaiting its verdict, reads the room, then
  // sends.
  static void join(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room);

 private:
  static void send(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                   const LostAnswerCheck::Sent& sent);
};
