#include "rooms/BoAwardPaidJoin.h"

#include <optional>

#include "api/BoAwardModel.h"
#include "api/BoAwardRecords.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/FLAlertView.h"
#include "payments/LostAnswerCheck.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ProgressHUD.h"
#include "rooms/BoAwardFormat.h"
#include "rooms/BoAwardPendingJoins.h"
#include "rooms/BoAwardPendingOffer.h"
#include "rooms/RoomsLog.h"

namespace {

const QString kOk = QStringLiteral("确定");

QString account() {
  return UserInfoItem::sharedUser().accountId();
}

}  // namespace

void BoAwardPaidJoin::join(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room) {
  // What a lost answer is judged by: the account's joins of the room now.
  // Without a screen the join goes out all the same, behind no HUD.
  const bool withHUD = !self.isNull();
  if (withHUD) ProgressHUD::show();
  const QString who = account();
  BoAwardOwnJoins::read(
      room.prizemessageid,
      [self, room, who, withHUD](const std::optional<BoAwardOwnJoins>& before, const QString& msg) {
        if (!before) {
          // Not sent: the paid order stays unused.
          if (withHUD) ProgressHUD::dismiss();
          return notJoined(self, room, who, msg);
        }
        BoAwardPendingJoins::noteJoins(who, room.prizemessageid, before->count);
        // Signed out meanwhile: the seat waits for its account.
        if (account() != who) {
          if (withHUD) ProgressHUD::dismiss();
          return;
        }
        // The screen gone meanwhile: the join goes out without it.
        if (withHUD && !self) ProgressHUD::dismiss();
        send(self, room, who, *before);
      });
}

void BoAwardPaidJoin::send(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                           const QString& who, const BoAwardOwnJoins& before) {
  const bool withHUD = !self.isNull();
  if (withHUD) ProgressHUD::show();
  BoAwardModel::shareModel().getBoAwardShakeGoRoom(
      room.prizemessageid,
      [self, room, who, before, withHUD](const BoAwardShakeResult& data, const QString& msg,
                                         ResultStatus status) {
        if (withHUD) ProgressHUD::dismiss();
        if (!status)
          return check(self, room, who, before, msg, status.is(ResultStatus::Unanswered), withHUD);
        BoAwardPendingJoins::joined(who, room.prizemessageid);
        if (self) return self->accepted(room, data, true, msg);
        joinedWithoutScreen(data.bocode());
      });
}

void BoAwardPaidJoin::check(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                            const QString& who, const BoAwardOwnJoins& before, const QString& msg,
                            bool lost, bool withHUD) {
  qCInfo(lcRooms) << (lost ? "a paid join's answer was lost" : "a paid join was not made")
                  << ": reading the room again";
  if (withHUD && lost)
    ProgressHUD::showWithStatus(LostAnswerCheck::kCheckingJoinText);
  else if (withHUD)
    ProgressHUD::show();
  const QString id = room.prizemessageid;
  BoAwardOwnJoins::read(id, [self, room, who, before, msg, lost, id, withHUD](
                                const std::optional<BoAwardOwnJoins>& after, const QString&) {
    if (withHUD) ProgressHUD::dismiss();
    if (!after) return lost ? notKnownYet(self, room, who) : notJoined(self, room, who, msg);
    const std::optional<qint64> pendingFrom = BoAwardPendingJoins::joinsBefore(who, id);
    // Lost: this join made. Refused: one of the pending joins made before.
    const bool made =
        lost ? after->count == before.count + 1 : pendingFrom && after->count > *pendingFrom;
    qCInfo(lcRooms) << "the room read again shows" << (made ? "the join made" : "no join made")
                    << (after->ended ? "and has ended" : "");
    if (made) {
      BoAwardPendingJoins::joined(who, id);
      const QString code = lost ? BoAwardOwnJoins::newCode(before, *after) : QString();
      if (self) {
        const QVariantMap data{{QStringLiteral("bocode"), code}};
        self->accepted(room, BoAwardShakeResult::initWithDataDic(data), true,
                       BoAwardJoin::kPaidJoinCheckedText);
      } else {
        joinedWithoutScreen(code);
      }
      return;
    }
    if (!lost && after->ended) {
      // Its unused seats go back to their buyers: nothing is left to join.
      BoAwardPendingJoins::roomEnded(who, id);
      FLAlertView::showOutcomeAlert(QString(), msg, {kOk});
      return;
    }
    if (!lost) return notJoined(self, room, who, msg);
    notKnownYet(self, room, who);
  });
}

void BoAwardPaidJoin::joinedWithoutScreen(const QString& code) {
  qCInfo(lcRooms) << "a paid seat joined without its screen";
  NotificationCenter::defaultCenter().post(kFLNotificationForUserInfoChanged);
  FLAlertView::showOutcomeAlert(
      QString(),
      code.isEmpty() ? BoAwardJoin::kPaidJoinCheckedText : BoAwardFormat::paidResult(code), {kOk});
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
