#include "rooms/BoAwardOwnJoins.h"

#include <QHash>
#include <memory>

#include "api/BoAwardModel.h"
#include "api/BoAwardRecords.h"

BoAwardOwnJoins BoAwardOwnJoins::of(const BoAwardRoomModel& room) {
  BoAwardOwnJoins joins;
  if (room.selfItem) joins.codes = room.selfItem->bocodeArray();
  bool number = false;
  const qint64 count = room.joincount.toLongLong(&number);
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
  return added.size() == 1 ? added.first() : QString();
}

void BoAwardOwnJoins::read(const QString& prizemessageid, Block done) {
  // The model holds the record weakly: the block keeps it until the reply.
  auto room = std::make_shared<BoAwardRoomModel>();
  BoAwardModel::shareModel().getBoAwardRoomInfo(
      room.get(), true, prizemessageid,
      [room, prizemessageid, done = std::move(done)](BoAwardRoomModel* loaded, const QString& msg,
                                                     ResultStatus status) {
        if (!done) return;
        if (!status || !loaded) return done(std::nullopt, msg);
        const BoAwardOwnJoins joins = of(*loaded);
        lastReads().insert(prizemessageid, joins);
        done(joins, msg);
      });
}
