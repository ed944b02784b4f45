/*
 * Keeps each account's activity counts in the server's state map and reads the current date off
 * the server's clock. recordOf() returns an account's record with its day counts set to 0 when the
 * stored day is not today(), and count() bumps one field of that record and writes the whole
 * record back. A day's counters therefore restart on the first write of a new day, while readers
 * of a stale record see zeros without changing state. today() ties the server's clock to the wall
 * clock on its first call and keeps both readings in state, so later dates move only as that clock
 * runs.
 */
#include "server/SandboxActivity.h"

#include <QDateTime>
#include <QVariantMap>

#include "server/SandboxServer.h"

namespace SandboxActivity {

namespace {

// {"wallMs": the wall clock, "clockMs": the server's clock, both read at once}
const QString kAnchorKey = QStringLiteral("activity/anchor");

// Every account has its own state key, "activity/" followed by its id.
QString recordKey(const QString& accountId) {
  return "activity/" + accountId;
}

// The account's record {"shakes" (in all), "day", "dayShakes", "dayShares",
// "dayJoins"}, its day's counts read as 0 once the day has changed.
QVariantMap recordOf(SandboxServer& server, const QString& accountId) {
  QVariantMap record = server.state().value(recordKey(accountId)).toMap();
  const QString day = today(server).toString(Qt::ISODate);
  // The reset is made only on the returned copy; it reaches state only when count() stores the
  // record, so a read on a new day does not write.
  if (record.value("day").toString() != day) {
    record.insert("day", day);
    record.insert("dayShakes", 0);
    record.insert("dayShares", 0);
    record.insert("dayJoins", 0);
  }
  return record;
}

void count(SandboxServer& server, const QString& accountId, const char* field, bool shake) {
  // An empty id counts nothing and creates no record.
  if (accountId.isEmpty()) return;
  QVariantMap record = recordOf(server, accountId);
  record.insert(QLatin1String(field), record.value(QLatin1String(field)).toInt() + 1);
  // The running total is never cleared with the day, and it is read as a 64-bit value to match
  // shakesInAll().
  if (shake) record.insert("shakes", record.value("shakes").toLongLong() + 1);
  server.state().insert(recordKey(accountId), record);
}

}  // namespace

QDate today(SandboxServer& server) {
  const qint64 now = server.http().now();
  QVariantMap anchor = server.state().value(kAnchorKey).toMap();
  // Only the first call stores the anchor; every later call reuses it. Example: if the anchor
  // reads 23:00 local time with clockMs 1000, then a clock of 3601000 gives the anchor's wall time
  // plus one hour, 00:00, so the date moves to the next day.
  if (anchor.isEmpty()) {
    anchor = {{"wallMs", QDateTime::currentMSecsSinceEpoch()}, {"clockMs", now}};
    server.state().insert(kAnchorKey, anchor);
  }
  const qint64 wall =
      anchor.value("wallMs").toLongLong() + (now - anchor.value("clockMs").toLongLong());
  // fromMSecsSinceEpoch gives local time, so days turn at local midnight.
  return QDateTime::fromMSecsSinceEpoch(wall).date();
}

void shook(SandboxServer& server, const QString& accountId) {
  count(server, accountId, "dayShakes", true);
}

void shared(SandboxServer& server, const QString& accountId) {
  count(server, accountId, "dayShares", false);
}

void joinedRoom(SandboxServer& server, const QString& accountId) {
  count(server, accountId, "dayJoins", false);
}

int shakesToday(SandboxServer& server, const QString& accountId) {
  return recordOf(server, accountId).value("dayShakes").toInt();
}

int sharesToday(SandboxServer& server, const QString& accountId) {
  return recordOf(server, accountId).value("dayShares").toInt();
}

int roomsJoinedToday(SandboxServer& server, const QString& accountId) {
  return recordOf(server, accountId).value("dayJoins").toInt();
}

// This reads state directly rather than through recordOf(), because the total does not depend on
// the day; an account with no record gives 0.
qint64 shakesInAll(SandboxServer& server, const QString& accountId) {
  return server.state().value(recordKey(accountId)).toMap().value("shakes").toLongLong();
}

}  // namespace SandboxActivity
