#include "rooms/BoAwardPaidJoin.h"

#include <algorithm>
#include <optional>

#include "api/BoAwardModel.h"
#include "api/BoAwardRecords.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/SignedInUserWatch.h"
#include "core/ui/FLAlertView.h"
#include "payments/LostAnswerCheck.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ProgressHUD.h"
#include "rooms/BoAwardFormat.h"
#include "rooms/BoAwardJoinChecks.h"
#include "rooms/BoAwardPendingJoins.h"
#include "rooms/BoAwardPendingOffer.h"
#include "rooms/RoomsLog.h"

const QString BoAwardPaidJoin::kNoPaidSeatText = QStringLiteral("请先支付博奖费用");

void BoAwardPaidJoin::join(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room) {
  // What a lost answer is judged by: the account's joins of the room now
  // (unreadable: not sent, the paid order stays unused). The same join still
  // awaiting its verdict is judged first. Without a screen the join goes out
  // all the same, behind no HUD.
  const bool withHUD = !self.isNull();
  const QString who = SignedInUserWatch::account();
  LostAnswerCheck::Write write = BoAwardJoinChecks::joinWrite(room, true);
  write.hud = withHUD;
  LostAnswerCheck::readBefore(
      true, write,
      [self, room, who, withHUD](const LostAnswerCheck::Sent& sent) {
        BoAwardPendingJoins::noteJoins(who, room.prizemessageid,
                                       BoAwardOwnJoins::fromMap(sent.before).count);
        // The screen gone meanwhile: the join goes out without it.
        if (withHUD && !self) ProgressHUD::dismiss();
        send(self, room, who, sent);
      },
      [self, room, who](const QString& msg) { notJoined(self, room, who, msg); },
      [self, room, who] { joined(self, room, who, QString()); });
}

void BoAwardPaidJoin::send(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                           const QString& who, const LostAnswerCheck::Sent& sent) {
  const bool withHUD = sent.write.hud;
  BoAwardModel::shareModel().getBoAwardShakeGoRoom(
      room.prizemessageid,
      [self, room, who, sent, withHUD](const BoAwardShakeResult& data, const QString& msg,
                                       ResultStatus status) {
        if (withHUD) ProgressHUD::dismiss();
        if (status.is(ResultStatus::Unanswered)) return lost(self, room, who, sent);
        LostAnswerCheck::answered(sent, bool(status));
        if (!status) return refused(self, room, who, msg, withHUD);
        BoAwardPendingJoins::joined(who, room.prizemessageid);
        if (self) return self->accepted(room, data, true, msg);
        joinedWithoutScreen(room, data.bocode());
      });
}

void BoAwardPaidJoin::lost(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                           const QString& who, const LostAnswerCheck::Sent& sent) {
  qCInfo(lcRooms) << "a paid join's answer was lost: reading the room again";
  LostAnswerCheck::run(
      LostAnswerCheck::kCheckingJoinText, sent, [self, room, who, before = sent.before](bool made) {
        if (!made) return notKnownYet(self, room, who);
        const auto after = BoAwardOwnJoins::lastRead(room.prizemessageid);
        joined(
            self, room, who,
            after ? BoAwardOwnJoins::newCode(BoAwardOwnJoins::fromMap(before), *after) : QString());
      });
}

void BoAwardPaidJoin::refused(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                              const QString& who, const QString& msg, bool withHUD) {
  qCInfo(lcRooms) << "a paid join was not made: reading the room again";
  if (withHUD) ProgressHUD::show();
  const QString id = room.prizemessageid;
  BoAwardOwnJoins::read(id, [self, room, who, msg, id, withHUD](
                                const std::optional<BoAwardOwnJoins>& after, const QString&) {
    if (withHUD) ProgressHUD::dismiss();
    if (!after) return notJoined(self, room, who, msg);
    // More joins than the pending joins of the room started from: one of
    // them was made earlier, its answer lost.
    const std::optional<qint64> pendingFrom = BoAwardPendingJoins::joinsBefore(who, id);
    if (pendingFrom && after->count > *pendingFrom) {
      qCInfo(lcRooms) << "the room read again shows a pending join made";
      return joined(self, room, who, QString());
    }
    if (after->ended) {
      // Its unused seats go back to their buyers: nothing is left to join.
      BoAwardPendingJoins::roomEnded(who, id);
      FLAlertView::showOutcomeAlert(self ? QString() : room.prizename, msg, {FLAlertView::kOk});
      return;
    }
    if (msg == kNoPaidSeatText) {
      // The server holds no paid seat of the account for the room: none is
      // believed paid any more, and one with no order behind it goes.
      qCInfo(lcRooms) << "no paid seat of the room: the pay pop-up is offered again";
      BoAwardPendingJoins::notPaid(who, id);
      const QList<BoAwardPendingJoins::Entry> left = BoAwardPendingJoins::of(who);
      if (std::none_of(left.cbegin(), left.cend(),
                       [&](const auto& e) { return e.prizemessageid == id; })) {
        FLAlertView::showOutcomeAlert(self ? QString() : room.prizename, msg, {FLAlertView::kOk});
        return;
      }
    }
    notJoined(self, room, who, msg);
  });
}

void BoAwardPaidJoin::joined(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                             const QString& who, const QString& code) {
  BoAwardPendingJoins::joined(who, room.prizemessageid);
  if (!self) return joinedWithoutScreen(room, code);
  const QVariantMap data{{QStringLiteral("bocode"), code}};
  self->accepted(room, BoAwardShakeResult::initWithDataDic(data), true,
                 BoAwardJoin::kPaidJoinCheckedText);
}

void BoAwardPaidJoin::joinedWithoutScreen(const BoAwardJoinRoom& room, const QString& code) {
  qCInfo(lcRooms) << "a paid seat joined without its screen";
  NotificationCenter::defaultCenter().post(kFLNotificationForUserInfoChanged);
  // Told over whatever screen is up: under the room's name.
  FLAlertView::showOutcomeAlert(
      room.prizename,
      code.isEmpty() ? BoAwardJoin::kPaidJoinCheckedText : BoAwardFormat::paidResult(code),
      {FLAlertView::kOk});
}

void BoAwardPaidJoin::notKnownYet(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                                  const QString& who) {
  // The server may still be making it: kept pending (a retry the server
  // refuses reads the room again and finds it made).
  BoAwardPendingJoins::setMessage(who, room.prizemessageid, BoAwardJoin::joinNotKnownText());
  BoAwardPendingOffer::offer(self, room, BoAwardJoin::joinNotKnownText(),
                             BoAwardPendingOffer::Told::AsItStands);
}

void BoAwardPaidJoin::notJoined(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                                const QString& who, const QString& msg) {
  BoAwardPendingJoins::setMessage(who, room.prizemessageid, msg);
  const bool paid = BoAwardPendingJoins::holdsPaidSeat(who, room.prizemessageid);
  BoAwardPendingOffer::offer(
      self, room, msg,
      paid ? BoAwardPendingOffer::Told::Paid : BoAwardPendingOffer::Told::NotKnownPaid);
}
