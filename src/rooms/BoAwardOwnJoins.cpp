/*
 * Reads the signed-in account's joins of one room and keeps them for judging a paid join whose
 * answer went missing. of() turns a loaded room model into a count, the own codes and the ended
 * flag. toMap() and fromMap() carry that record with a pending write, and holdsCount() tells a
 * real count from a missing one. read() asks BoAwardModel for the room's first page and races the
 * reply against a main-queue timer. It stores each successful result in a per-process table keyed
 * by prizemessageid, so that lastRead() and newCode() can compare it with the earlier record.
 */
#include "rooms/BoAwardOwnJoins.h"

#include <QHash>
#include <memory>
#include <utility>

#include "api/BoAwardModel.h"
#include "api/BoAwardRecords.h"
#include "core/net/BaseAPI.h"
#include "payments/LostAnswerCheck.h"
#include "platform/MainQueue.h"
#include "rooms/RoomsLog.h"

BoAwardOwnJoins BoAwardOwnJoins::of(const BoAwardRoomModel& room) {
  BoAwardOwnJoins joins;
  if (room.selfItem) joins.codes = room.selfItem->bocodeArray();
  bool number = false;
  const qint64 count = room.joincount.toLongLong(&number);
  // A joincount that is not a number falls back to the codes held: with three own codes and a
  // non-numeric joincount, count is 3.
  joins.count = number ? count : joins.codes.size();
  joins.ended = room.isopen != 0;
  return joins;
}

QVariantMap BoAwardOwnJoins::toMap() const {
  return {{"count", count}, {"codes", QVariant(codes)}, {"ended", ended}};
}

BoAwardOwnJoins BoAwardOwnJoins::fromMap(const QVariantMap& map) {
  return {map.value("count").toLongLong(), map.value("codes").toStringList(),
          map.value("ended").toBool()};
}

bool BoAwardOwnJoins::holdsCount(const QVariantMap& map) {
  bool number = false;
  const qint64 count = map.value("count").toLongLong(&number);
  // A negative count counts as missing, like an absent or non-numeric one.
  return number && count >= 0;
}

namespace {
// The last read of each room, while the app runs (a few rooms at most).
QHash<QString, BoAwardOwnJoins>& lastReads() {
  static QHash<QString, BoAwardOwnJoins> reads;
  return reads;
}
}  // namespace

std::optional<BoAwardOwnJoins> BoAwardOwnJoins::lastRead(const QString& prizemessageid) {
  const auto it = lastReads().constFind(prizemessageid);
  if (it == lastReads().constEnd()) return std::nullopt;
  return *it;
}

QString BoAwardOwnJoins::newCode(const BoAwardOwnJoins& before, const BoAwardOwnJoins& after) {
  QStringList added;
  for (const QString& code : after.codes)
    if (!before.codes.contains(code)) added << code;
  // With no new code, or with several, the result is empty, so no single code is claimed as the
  // one the join made.
  return added.size() == 1 ? added.first() : QString();
}

void BoAwardOwnJoins::read(const QString& prizemessageid, Block done) {
  if (!done) return;
  // Bounded by the lost-answer read time-out, not the transfer's: an answer
  // later than that is not waited for.
  struct Wait {
    bool over = false;
    MainQueue::TaskId timer = 0;
  };
  auto wait = std::make_shared<Wait>();
  wait->timer = MainQueue::main().postAfter(LostAnswerCheck::readTimeout(), [wait, done] {
    // Whichever of the timer and the reply comes first sets over; the later one returns here, so
    // done runs once.
    if (std::exchange(wait->over, true)) return;
    qCInfo(lcRooms) << "the room's joins did not come in time";
    done(std::nullopt, BaseAPI::kNetworkFailureText);
  });
  // The model holds the record weakly: the block keeps it until the reply.
  auto room = std::make_shared<BoAwardRoomModel>();
  BoAwardModel::shareModel().getBoAwardRoomInfo(
      room.get(), true, prizemessageid,
      [room, wait, prizemessageid, done](BoAwardRoomModel* loaded, const QString& msg,
                                         ResultStatus status) {
        if (std::exchange(wait->over, true)) return;
        // The over flag already keeps the timer from calling done; cancelling only stops it
        // firing.
        MainQueue::main().cancel(wait->timer);
        if (!status || !loaded) return done(std::nullopt, msg);
        const BoAwardOwnJoins joins = of(*loaded);
        // Only successful reads are stored, so after a failure or time-out lastRead() still gives
        // the previous good record.
        lastReads().insert(prizemessageid, joins);
        done(joins, msg);
      });
}
