/*
 * Registers the two lost-answer kinds, room join and room seat, with LostAnswerCheck, and builds
 * the Write records that the join flows submit. For a join, the room's own joins are read before
 * the join is sent and read again to judge it, and a count one higher means the join was made. The
 * seat kind only acts when a lost seat payment later shows as paid, and then it hands the room
 * back to the seat order. whatOf and roomOf turn a BoAwardJoinRoom into the record's map and back
 * again, so their keys have to match.
 */
#include "rooms/BoAwardJoinChecks.h"

#include "core/model/FLNotificationNames.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/FLAlertView.h"
#include "payments/PrizeMoney.h"
#include "payments/WriteTrace.h"
#include "platform/NotificationCenter.h"
#include "rooms/BoAwardFormat.h"
#include "rooms/BoAwardOwnJoins.h"
#include "rooms/BoAwardPendingJoins.h"
#include "rooms/BoAwardSeatOrder.h"
#include "rooms/RoomsLog.h"

namespace BoAwardJoinChecks {

const QString kJoinKind = QStringLiteral("room join");
const QString kSeatKind = QStringLiteral("room seat");

namespace {

// paidSeat marks a join made with a seat already paid for, and it picks the text joinShownLater
// shows.
QVariantMap whatOf(const BoAwardJoinRoom& room, bool paidSeat) {
  return {{"prizemessageid", room.prizemessageid},
          {"prizename", room.prizename},
          {"paid", room.paid},
          {"joinprice", room.joinprice},
          {"shakepoints", room.shakepoints},
          {"paidSeat", paidSeat}};
}

void readJoins(const QVariantMap& what,
               std::function<void(const std::optional<BoAwardOwnJoins>&, const QString&)> done) {
  BoAwardOwnJoins::read(what.value("prizemessageid").toString(), std::move(done));
}

// A join whose answer was lost, shown made by a later read: told wherever
// the user is (a paid join with its code when the room shows it), the
// figures fetched again, the room reloaded if it shows.
void joinShownLater(const QVariantMap& what, const QVariantMap& before) {
  const BoAwardJoinRoom room = roomOf(what);
  qCInfo(lcRooms) << "a join told not known yet shows made";
  QString text = BoAwardJoin::kJoinCheckedText;
  if (what.value("paidSeat").toBool()) {
    // A paid seat's join is marked done in the pending joins, and its code is the new one between
    // the stored before-read and the last read of the room.
    BoAwardPendingJoins::joined(UserInfoItem::sharedUser().accountId(), room.prizemessageid);
    const auto after = BoAwardOwnJoins::lastRead(room.prizemessageid);
    const QString code =
        after ? BoAwardOwnJoins::newCode(BoAwardOwnJoins::fromMap(before), *after) : QString();
    // With no last read or no new code, the generic paid text is shown instead of the code.
    text = code.isEmpty() ? BoAwardJoin::kPaidJoinCheckedText : BoAwardFormat::paidResult(code);
  }
  NotificationCenter::defaultCenter().post(kFLNotificationForUserInfoChanged);
  // The join on screen for the room, which may be the lobby's, gets its throwStarted hook, so a
  // room that shows reloads itself.
  if (BoAwardJoin* shown = BoAwardJoin::onScreenFor(room.prizemessageid);
      shown && shown->throwStarted)
    shown->throwStarted(room);
  // Told over whatever screen is up: under the room's name.
  FLAlertView::showOutcomeAlert(room.prizename, text, {QStringLiteral("确定")});
}

}  // namespace

void registerKinds() {
  LostAnswerCheck::registerKind(
      kJoinKind,
      {.before =
           [](const QVariantMap& what, LostAnswerCheck::BeforeRead told) {
             readJoins(what,
                       [told](const std::optional<BoAwardOwnJoins>& joins, const QString& why) {
                         // When the read fails, no before-state is stored and the reason is passed
                         // on.
                         if (!joins) return told(std::nullopt, why);
                         told(joins->toMap(), QString());
                       });
           },
       .judge =
           [](const QVariantMap& what, const QVariantMap& before, LostAnswerCheck::JudgeRead told) {
             readJoins(what, [before, told](const std::optional<BoAwardOwnJoins>& after,
                                            const QString& why) {
               if (!after) return told(std::nullopt, why);
               // The join counts as made only if the count is exactly one higher. For example, 2
               // before and 3 after means made, while 2 or 4 after does not.
               told(after->count == BoAwardOwnJoins::fromMap(before).count + 1, QString());
             });
           },
       // Judged by the count it went out with: without one, never.
       .whole =
           [](const QVariantMap& what, const QVariantMap& before) {
             return !what.value("prizemessageid").toString().isEmpty() &&
                    BoAwardOwnJoins::holdsCount(before);
           },
       .shownLater = joinShownLater});
  LostAnswerCheck::registerKind(kSeatKind,
                                {.shownLater = [](const QVariantMap& what, const QVariantMap&) {
                                  // The seat kind needs no reads and only reacts when the payment
                                  // later shows as made.
                                  BoAwardSeatOrder::seatFoundPaid(roomOf(what));
                                }});
}

LostAnswerCheck::Write joinWrite(const BoAwardJoinRoom& room, bool paidSeat) {
  // The key embeds the room id, for example "room join 42" for room "42".
  return {.key = QStringLiteral("room join %1").arg(room.prizemessageid),
          .kind = kJoinKind,
          .what = whatOf(room, paidSeat)};
}

LostAnswerCheck::Write seatWrite(const BoAwardJoinRoom& room) {
  return {.key = QStringLiteral("room seat %1").arg(room.prizemessageid),
          .kind = kSeatKind,
          .what = whatOf(room, false),
          .rows = {WriteTrace::bonusPaid(QStringLiteral("博奖"),
                                         PrizeMoney::centsFromYuan(room.joinprice).value_or(0))}};
}

BoAwardJoinRoom roomOf(const QVariantMap& what) {
  // Missing keys give empty strings and false, so a record without "paid" rebuilds as a coin room.
  return {what.value("prizemessageid").toString(), what.value("prizename").toString(),
          what.value("paid").toBool(), what.value("joinprice").toString(),
          what.value("shakepoints").toString()};
}

}  // namespace BoAwardJoinChecks
