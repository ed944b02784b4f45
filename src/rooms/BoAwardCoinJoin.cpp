#include "rooms/BoAwardCoinJoin.h"

#include <functional>
#include <optional>

#include "api/BoAwardModel.h"
#include "api/BoAwardRecords.h"
#include "core/model/FLNotificationNames.h"
#include "core/ui/FLAlertView.h"
#include "payments/LostAnswerCheck.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ProgressHUD.h"
#include "rooms/BoAwardFormat.h"

namespace {

const QString kOk = QStringLiteral("确定");

// What makes two writes of a join the same (LostAnswerCheck): a coin join of
// a room.
QString coinJoinKey(const BoAwardJoinRoom& room) {
  return QStringLiteral("room join %1").arg(room.prizemessageid);
}

// A coin join's own trace: exactly one join of the account more in the room
// than `before` holds.
LostAnswerCheck::TraceRead oneJoinMore(const QString& prizemessageid,
                                       const BoAwardOwnJoins& before) {
  return [prizemessageid, before](std::function<void(std::optional<bool>)> told) {
    BoAwardOwnJoins::read(
        prizemessageid,
        [before, told](const std::optional<BoAwardOwnJoins>& after, const QString&) {
          if (!after) return told(std::nullopt);
          told(after->count == before.count + 1);
        });
  };
}

}  // namespace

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
  // the account's joins of the room now.
  ProgressHUD::show();
  LostAnswerCheck::judgeEarlier(coinJoinKey(room), std::nullopt, [self, room](bool earlierDone) {
    if (!self) return ProgressHUD::dismiss();
    if (earlierDone) {
      ProgressHUD::dismiss();
      return self->accepted(room, {}, false, BoAwardJoin::kJoinCheckedText);
    }
    BoAwardOwnJoins::read(
        room.prizemessageid,
        [self, room](const std::optional<BoAwardOwnJoins>& before, const QString& msg) {
          if (!before || !self) {
            // Not sent.
            ProgressHUD::dismiss();
            if (self) FLAlertView::showOutcomeAlert(QString(), msg, {kOk});
            return;
          }
          send(self, room, *before);
        });
  });
}

void BoAwardCoinJoin::send(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                           const BoAwardOwnJoins& before) {
  ProgressHUD::show();
  BoAwardModel::shareModel().getBoAwardShakeGoRoom(
      room.prizemessageid, [self, room, before](const BoAwardShakeResult& data, const QString& msg,
                                                ResultStatus status) {
        ProgressHUD::dismiss();
        if (status.is(ResultStatus::Unanswered)) {
          // It may have been made: joined when the room read again holds one
          // join of the account more. Its dice are not known.
          LostAnswerCheck::Write write{.key = coinJoinKey(room),
                                       .trace = oneJoinMore(room.prizemessageid, before)};
          write.shownLater = [self, room] {
            // Made after all: the figures and the room show it, and the user
            // is told wherever they are.
            NotificationCenter::defaultCenter().post(kFLNotificationForUserInfoChanged);
            if (self && self->throwStarted) self->throwStarted(room);
            FLAlertView::showOutcomeAlert(QString(), BoAwardJoin::kJoinCheckedText, {kOk});
          };
          LostAnswerCheck::run(
              LostAnswerCheck::kCheckingJoinText, write, [self, room](bool joined) {
                if (!self) return;
                if (joined) return self->accepted(room, {}, false, BoAwardJoin::kJoinCheckedText);
                FLAlertView::showOutcomeAlert(QString(), BoAwardJoin::joinNotKnownText(), {kOk});
              });
          return;
        }
        if (!status) {
          if (self) FLAlertView::showOutcomeAlert(QString(), msg, {kOk});
          return;
        }
        if (self) self->accepted(room, data, false, msg);
      });
}
