#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "payments/LostAnswerCheck.h"

// The money payment every paying screen runs: ask the server for an order;
// when the balance paid it all, run the screen's success action; otherwise
// sign the order and hand it to the payment app, whose outcome reaches the
// screen's AliOrderManageDelegate. The HUD shows while the order is made; a
// refused order shows the server's message. The screen is held weakly.
class AliPaymentSequence {
 public:
  // The order values; a null text is not given (the model sends its default).
  struct Values {
    QString isreduce;
    QString price;
    QString subject;
    QString body;
    QString ordertype;
  };

  // `screen` implements AliOrderManageDelegate. An order request that went
  // out without an answer coming back (the balance may have paid it) goes to
  // `unanswered`, with the message, when one is given; otherwise it shows
  // the message as a refusal does. An answer that came ends `sent` with the
  // lost-answer check: made when the balance paid it all.
  static void start(const Values& values, QObject* screen, std::function<void()> paidFromBalance,
                    std::function<void(const QString& msg)> unanswered = {},
                    const LostAnswerCheck::Sent& sent = {});
};
