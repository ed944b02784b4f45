#pragma once

#include <QList>
#include <QString>
#include <optional>

// Paid joins not yet made: a paid room's order paid (from the balance or in
// the payment app, or still processing there) whose join has not gone
// through. Each knows whether its payment is known to be done: one still
// processing in the payment app is not, and is never told as paid. Each stays in the user defaults
// until a join of that room by that account succeeds, so the lobby can offer it again on its next
// load.
//
// The join request does not name the order it spends: the server takes one
// paid, unused order of the account for the room. The account's entries of
// one room are therefore alike, and they share one count: the account's
// joins of the room made before any of them (the room's "joincount" as read
// before a join went out, one higher for each join of the room made since).
// A count read later that is above it shows one of them made.
namespace BoAwardPendingJoins {

inline constexpr char kDefaultsKey[] = "kUserDefaultsBoAwardPendingJoins";

struct Entry {
  QString account;
  QString prizemessageid;
  QString prizename;
  QString orderId;
  QString msg;  // why the join has not gone through yet (empty: not tried)
  // The account's joins of the room made before this one (none: not read yet).
  std::optional<qint64> joinsBefore = std::nullopt;
  // Its payment is known to be done (paid from the balance, or the payment
  // app said so); not when it was still processing.
  bool paid = false;
  bool operator==(const Entry&) const = default;
};

void add(const Entry& entry);
// The account's entries, oldest first.
QList<Entry> of(const QString& account);
// Records the last failure of the account's entries for the room.
void setMessage(const QString& account, const QString& prizemessageid, const QString& msg);
// The account's joins of the room were read as `count` right before a join
// of it went out: its entries of the room without a count take the one the
// others hold, else `count`.
void noteJoins(const QString& account, const QString& prizemessageid, qint64 count);
// Whether one of the account's entries of the room is known to be paid: a
// seat to join with, never to pay for again.
bool holdsPaidSeat(const QString& account, const QString& prizemessageid);
// The count the account's entries of the room hold; none without one.
std::optional<qint64> joinsBefore(const QString& account, const QString& prizemessageid);
// A join of the room went through: the account's oldest entry for it goes,
// and the others count it among the joins made before them.
void joined(const QString& account, const QString& prizemessageid);
// The server refused a join of the room for want of a paid seat: no entry of
// the account's for it is believed paid any more. One whose order is not known
// (a seat a later read suggested paid) goes; one whose order is known stays,
// not known to be paid (its payment may still arrive).
void notPaid(const QString& account, const QString& prizemessageid);
// The room has ended (drawn, or closed undrawn): none of the account's
// entries for it can be joined any more, and they all go.
void roomEnded(const QString& account, const QString& prizemessageid);

}  // namespace BoAwardPendingJoins
