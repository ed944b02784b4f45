#include "rooms/BoAwardCoinJoin.h"

#include "api/BoAwardModel.h"
#include "api/BoAwardRecords.h"
#include "core/model/FLNotificationNames.h"
#include "core/ui/FLAlertView.h"
#include "payments/LostAnswerCheck.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ProgressHUD.h"
#include "rooms/BoAwardFormat.h"
#include "rooms/BoAwardJoinChecks.h"

void BoAwardCoinJoin::confirm(BoAwardJoin* join, const BoAwardJoinRoom& room) {
  QPointer<BoAwardJoin> self(join);
  const bool lobby = join->m_origin == BoAwardJoin::Origin::Lobby;
  FLAlertView::showAlertTitle(
      QString(),
      lobby ? BoAwardFormat::coinJoinQuestion(room.shakepoints)
            : BoAwardFormat::coinAgainQuestion(room.shakepoints),
      lobby ? QStringList{QStringLiteral("下一次"), QStringLiteral("参与博奖")}
            : QStringList{QStringLiteral("下次吧"), QStringLiteral("再来一发")},
      [self, room](int index) {
        if (!self || index != 1) return;
        self->m_room = room;
        self->getBoAwardData(false);
      });
}

void BoAwardCoinJoin::join(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room) {
  // The same join still awaiting its verdict is judged first: made, it is
  // told joined and not sent again. Then what a lost answer is judged by:
  // the account's joins of the room now (unreadable: not sent).
  LostAnswerCheck::readBefore(
      true, BoAwardJoinChecks::joinWrite(room, false),
      [self, room](const LostAnswerCheck::Sent& sent) {
        if (self) return send(self, room, sent);
        LostAnswerCheck::answered(sent, false);
        ProgressHUD::dismiss();
      },
      [self](const QString& msg) {
        if (self) FLAlertView::showOutcomeAlert(QString(), msg, {FLAlertView::kOk});
      },
      [self, room] {
        if (self) self->accepted(room, {}, false, BoAwardJoin::kJoinCheckedText);
      });
}

void BoAwardCoinJoin::send(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                           const LostAnswerCheck::Sent& sent) {
  BoAwardModel::shareModel().getBoAwardShakeGoRoom(
      room.prizemessageid,
      [self, room, sent](const BoAwardShakeResult& data, const QString& msg, ResultStatus status) {
        ProgressHUD::dismiss();
        if (status.is(ResultStatus::Unanswered)) {
          // It may have been made: joined when the room read again holds one
          // join of the account more. Its dice are not known.
          LostAnswerCheck::run(LostAnswerCheck::kCheckingJoinText, sent, [self, room](bool joined) {
            if (!self) return;
            if (joined) return self->accepted(room, {}, false, BoAwardJoin::kJoinCheckedText);
            FLAlertView::showOutcomeAlert(QString(), BoAwardJoin::joinNotKnownText(),
                                          {FLAlertView::kOk});
          });
          return;
        }
        LostAnswerCheck::answered(sent, bool(status));
        if (!status) {
          if (self) FLAlertView::showOutcomeAlert(QString(), msg, {FLAlertView::kOk});
          return;
        }
        if (self) self->accepted(room, data, false, msg);
      });
}
