#pragma once

#include <QPointer>
#include <QString>

#include "payments/AliOrderManageDelegate.h"
#include "payments/LostAnswerCheck.h"
#include "rooms/BoAwardJoin.h"

// The seat order of a paid room: the pay pop-up, the order ("博奖",
// ordertype "1", the room as "awardId"), paid from the balance or in the
// payment app, then the join of the seat (BoAwardPaidJoin). A room with a
// seat known paid is joined with that seat (no pay pop-up, no order): it is
// never paid for again.
//
// A seat order with the balance used reads the user's figures right before
// it goes out (LostAnswerCheck; unreadable: not sent, the message shows).
// Its answer lost, the figures are read again before the user can join
// again: the bonus down by exactly the seat's price is paid, and the join
// follows; otherwise the result is not known yet, and a later read that shows
// the seat paid joins with it all the same (from the screen the user is on,
// else without one, the outcome told in an alert), or keeps it for the room
// and the lobby to offer. The same seat ordered again meanwhile is judged on
// the figures read before it: paid, it is joined with, not paid again.
//
// A seat paid, or still processing in the payment app, is kept as a pending
// join (BoAwardPendingJoins) until its join goes through, even when the
// screen has gone.
class BoAwardSeatOrder {
 public:
  BoAwardSeatOrder() = delete;

  // The pay pop-up of `room`; its confirmation orders the seat. A seat of
  // the room already paid is joined with at once.
  static void offer(BoAwardJoin* join, const BoAwardJoinRoom& room);
  // Orders a seat of `room`, paid from the balance first when `useBalance`.
  static void order(BoAwardJoin* join, const BoAwardJoinRoom& room, bool useBalance);
  // The payment app's result for the seat of the room given last: paid, it
  // is joined; still processing, it waits ("稍后" / "重试"); failed, the
  // message shows.
  static void paymentAppResult(BoAwardJoin* join, const QString& msg, AliPayOutcome outcome);

 private:
  static void send(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room, bool useBalance,
                   const LostAnswerCheck::Figures& before);
  // A seat paid (from the balance): kept as a paid pending join, then joined.
  static void seatPaid(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                       const QString& orderId);
  // A seat told not known yet that a later read shows paid: seatPaid(), from
  // the host when the user is on it, else without a screen.
  static void seatFoundPaid(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room);
};
