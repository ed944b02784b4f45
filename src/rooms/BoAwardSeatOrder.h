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
// A seat order with the balance used reads where the bonus history stands
// right before it goes out (LostAnswerCheck; unreadable: not sent, the
// message shows). Its answer lost, the history is read again before the user
// can join again: its row ("奖金支付：博奖", the price, newer and unclaimed)
// prompts a join of the seat, whose answer says whether it was paid (a seat
// is known paid only on the server's word); otherwise the result is not known
// yet, and a later read that finds the row prompts the join all the same
// (from the screen the user is on, else without one, the outcome told in an
// alert). The same seat ordered again meanwhile is judged first: its row
// there, the join is tried, nothing is paid again.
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
  // A seat told not known yet whose bonus row a later read found:
  // seatMayBePaid(), from the screen the user is on for the room, else
  // without a screen.
  static void seatFoundPaid(const BoAwardJoinRoom& room);

 private:
  static void send(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room, bool useBalance,
                   const LostAnswerCheck::Sent& sent);
  // A seat the server says is paid (from the balance): kept as a paid pending
  // join, then joined.
  static void seatPaid(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                       const QString& orderId);
  // A seat that may be paid (its row found): kept as a pending join not known
  // to be paid, and its join tried.
  static void seatMayBePaid(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room);
};
