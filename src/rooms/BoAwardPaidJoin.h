#pragma once

#include <QPointer>
#include <QString>

#include "payments/LostAnswerCheck.h"
#include "rooms/BoAwardJoin.h"
#include "rooms/BoAwardOwnJoins.h"

// The join of a paid seat (its order paid from the balance or in the payment
// app, or kept as a pending join and tried again).
//
// A paid join spends no figure of the user's; it is judged by its own trace
// (BoAwardJoinChecks): the account's joins of the room, read right before its
// request goes out (not the count the screen holds: the lobby is not reloaded
// after a join, so its count can be short). A room that cannot be read then:
// the join is not sent, and stays pending with the message. Its answer lost,
// the room is read again behind kCheckingJoinText: one join more is the join
// made (the code alert with the new code, or kPaidJoinCheckedText; the pending
// join goes), else (or the room unreadable) the pending join stays, its result
// not known yet, read again later and judged first when tried again.
// Refused, the room is read again too: more joins than the pending joins of
// the room started from show one of them made earlier (told joined, it goes);
// a room that has ended can take none of them (they go, the server's message
// shows); refused for want of a paid seat (kNoPaidSeatText), no pending join
// of the room is believed paid any more (one with no order behind it goes,
// and with none left the message shows and the pay pop-up is offered again);
// else the pending join stays, as told (BoAwardPendingOffer). What the counts
// cannot tell apart: a join of the same room by the account made elsewhere
// between the two reads.
class BoAwardPaidJoin {
 public:
  BoAwardPaidJoin() = delete;

  // Reads the room, then sends the join. Without `self` (no screen) it goes
  // out all the same, behind no HUD, and what becomes of it is told in an
  // alert.
  static void join(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room);

  // The server's refusal of a join for want of a paid seat of the room.
  static const QString kNoPaidSeatText;  // "请先支付博奖费用"

 private:
  static void send(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                   const QString& who, const LostAnswerCheck::Sent& sent);
  // Its answer lost: told as the room read again shows.
  static void lost(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                   const QString& who, const LostAnswerCheck::Sent& sent);
  // Refused: told as the room read again shows.
  static void refused(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                      const QString& who, const QString& msg, bool withHUD);
  // Made: no longer pending; the throw with `code` (or the text without
  // one) on the screen, else the alert.
  static void joined(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                     const QString& who, const QString& code);
  // A paid join whose answer was lost and that the room read again does not
  // show: its result is not known yet; kept and offered again as such.
  static void notKnownYet(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                          const QString& who);
  // The paid join has not gone through: kept, with `msg`, and offered again.
  static void notJoined(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                        const QString& who, const QString& msg);
  // A paid seat joined without a screen: the code told under the room's
  // name ("确定").
  static void joinedWithoutScreen(const BoAwardJoinRoom& room, const QString& code);
};
