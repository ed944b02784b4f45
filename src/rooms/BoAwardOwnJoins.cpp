#include "rooms/BoAwardOwnJoins.h"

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
      [room, done = std::move(done)](BoAwardRoomModel* loaded, const QString& msg,
                                     ResultStatus status) {
        if (!done) return;
        if (!status || !loaded) return done(std::nullopt, msg);
        done(of(*loaded), msg);
      });
}
