#pragma once

#include <QList>
#include <QString>

// Paid joins not yet made: a paid room's order paid (from the balance or in
// the payment app, or still processing there) whose join has not gone
// through. Each stays in the user defaults until a join of that room by that
// account succeeds, so the lobby can offer it again on its next load.
namespace BoAwardPendingJoins {

inline constexpr char kDefaultsKey[] = "kUserDefaultsBoAwardPendingJoins";

struct Entry {
  QString account;
  QString prizemessageid;
  QString prizename;
  QString orderId;
  QString msg;  // why the join has not gone through yet (empty: not tried)
  bool operator==(const Entry&) const = default;
};

void add(const Entry& entry);
// The account's entries, oldest first.
QList<Entry> of(const QString& account);
// Records the last failure of the account's entries for the room.
void setMessage(const QString& account, const QString& prizemessageid, const QString& msg);
// A join of the room went through: the account's oldest entry for it goes.
void joined(const QString& account, const QString& prizemessageid);

}  // namespace BoAwardPendingJoins
