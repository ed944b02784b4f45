#pragma once

#include <QPointer>
#include <QString>

#include "rooms/BoAwardJoin.h"

// A paid join that has not gone through (a refused join, a room that could
// not be read, the payment app still processing, a result not known yet),
// offered with "稍后" and "重试" under the room's name (the alert's title):
// "已支付，但参与失败：%@" when its payment is known to be done, never as paid
// otherwise. "重试" joins with the seat (BoAwardPaidJoin), from the screen the
// offer was made on, or without one when it was made without one.
class BoAwardPendingOffer {
 public:
  BoAwardPendingOffer() = delete;

  // How a join that has not gone through is told: the text as it stands
  // (its result not known yet, or the payment still processing), paid
  // ("已支付，但参与失败：%@"), or its payment not known to be done.
  enum class Told { AsItStands, Paid, NotKnownPaid };

  // "稍后" / "重试": the retry joins from `self`, or without a screen.
  static void offer(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                    const QString& msg, Told told);
  // Offers the signed-in account's oldest pending join (BoAwardPendingJoins),
  // of the room `prizemessageid` when given; true when one was offered.
  static bool offerOldest(BoAwardJoin* join, const QString& prizemessageid);
};
