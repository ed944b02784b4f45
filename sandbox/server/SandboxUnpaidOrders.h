#pragma once

#include <QString>
#include <QVariantList>

class SandboxServer;

// The deadlines of the unpaid prize orders (the prizes of the pool that carry
// a "payid"). Each order has one deadline, fixed when the order is made and
// counted on the server's clock (http().now()): a sample order is made when
// this server first serves its account, with the seconds its "passtimesec"
// gives to pay. Reloads do not move it. Past it the order is released: its
// prize leaves the pool, a payment still open for it closes (the bonus it
// held goes back) and nothing can pay it any more.
namespace SandboxUnpaidOrders {

// Gives every unpaid order of the account that has none yet its deadline, and
// releases the orders whose deadline has passed. Every route that lists,
// shows or pays an unpaid order calls it first.
void track(SandboxServer& server, const QString& accountId);

// The seconds left to pay the order, 0 once its deadline has passed or when
// it has none.
qint64 secondsLeft(SandboxServer& server, const QString& payid);
// The deadline as the order's detail shows it: "请在2025-06-01 12:30:00前支付".
QString deadlineText(SandboxServer& server, const QString& payid);

// What a payment or the detail of the account's unpaid order `payid` answers
// when the order is not in its pool: kExpiredText when its deadline released
// it, else SandboxLedger::kPaidText (no such order of the account, or paid).
QString missingText(SandboxServer& server, const QString& accountId, const QString& payid);
extern const QString kExpiredText;  // "订单已过期，无法支付"

// The prizes with each unpaid order's "passtimesec" set to the seconds left.
QVariantList withTimeLeft(SandboxServer& server, QVariantList prizes);

}  // namespace SandboxUnpaidOrders
