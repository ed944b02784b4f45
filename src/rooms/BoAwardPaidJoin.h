#pragma once

#include <QPointer>
#include <QString>

#include "rooms/BoAwardJoin.h"
#include "rooms/BoAwardOwnJoins.h"

// The join of a paid seat (its order paid from the balance or in the payment
// app, or kept as a pending join and tried again).
//
// A paid join spends no figure of the user's: the room's first page is read
// right before its request goes out, and the account's joins of the room it
// shows (BoAwardOwnJoins) are what its end is judged by (not the count the
// screen holds: the lobby is not reloaded after a join, so its count can be
// short). A room that cannot be read then: the join is not sent, and stays
// pending with the message. Its answer lost, the room is read again behind
// kCheckingJoinText: one join more is the join made (the code alert with the
// new code, or kPaidJoinCheckedText; the pending join goes), else (or the room
// unreadable) the pending join stays and the result is not known yet (the
// server may still be making it). Refused, the room is read again too: more
// joins than the pending joins of the room started from show one of them made
// earlier, its answer lost (told joined, it goes); a room that has ended can
// take none of them (they go, the server's message shows); else the pending
// join stays, as told (BoAwardPendingOffer). What the counts cannot tell
// apart: a join of the same room by the account made elsewhere between the
// two reads. With this join not made it stands for it (told made); with this
// join made it hides it (kept pending until a refused retry shows it made).
class BoAwardPaidJoin {
 public:
  BoAwardPaidJoin() = delete;

  // Reads the room, then sends the join. Without `self` (no screen) it goes
  // out all the same, behind no HUD, and what becomes of it is told in an
  // alert.
  static void join(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room);

 private:
  static void send(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                   const QString& who, const BoAwardOwnJoins& before);
  // A paid join without success (`lost`: its answer lost, else refused or
  // never sent): told as the room read again shows.
  static void check(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                    const QString& who, const BoAwardOwnJoins& before, const QString& msg,
                    bool lost, bool withHUD);
  // A paid join whose answer was lost and that the room read again does not
  // show: its result is not known yet; kept and offered again as such.
  static void notKnownYet(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                          const QString& who);
  // The paid join has not gone through: kept, with `msg`, and offered again.
  static void notJoined(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                        const QString& who, const QString& msg);
  // A paid seat joined without a screen: the code told ("确定").
  static void joinedWithoutScreen(const QString& code);
};
