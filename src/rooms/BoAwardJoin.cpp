#include "rooms/BoAwardJoin.h"

#include <QCoreApplication>
#include <algorithm>

#include "api/BoAwardModel.h"
#include "api/BoAwardRecords.h"
#include "api/RMBTradeModel.h"
#include "api/WalletValues.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/FLAlertView.h"
#include "payments/AliOrderManage.h"
#include "payments/LostAnswerCheck.h"
#include "payments/Order.h"
#include "payments/PrizeMoney.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ViewController.h"
#include "rooms/BoAwardDiceView.h"
#include "rooms/BoAwardFormat.h"
#include "rooms/BoAwardNotOpendViewController.h"
#include "rooms/BoAwardPayCodeForRMBAlartView.h"
#include "rooms/BoAwardPendingJoins.h"
#include "rooms/RoomsLog.h"

namespace {

const QString kOk = QStringLiteral("确定");
const QString kLater = QStringLiteral("稍后");
const QString kRetry = QStringLiteral("重试");
const QString kSixSixes = QStringLiteral("6,6,6,6,6,6");

QString account() {
  return UserInfoItem::sharedUser().accountId();
}

// A paid join whose answer was lost and that the room read again does not
// show (yet): the server may still be making it.
QString joinNotKnownText() {
  return LostAnswerCheck::notKnownText(QStringLiteral("参与"), LostAnswerCheck::kSeeRooms);
}

// Keeps a paid order's join until it goes through; `paid`: its payment is
// known to be done.
void keepPending(const BoAwardJoinRoom& room, const QString& orderId, const QString& msg,
                 bool paid) {
  BoAwardPendingJoins::add(
      {account(), room.prizemessageid, room.prizename, orderId, msg, std::nullopt, paid});
}

// What makes two writes of a join the same (LostAnswerCheck): the seat
// order of a room, and a coin join of a room.
QString seatKey(const BoAwardJoinRoom& room) {
  return QStringLiteral("room seat %1").arg(room.prizemessageid);
}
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

const QString BoAwardJoin::kJoinCheckedText = QStringLiteral("参与成功，点数请到房间里查看");
const QString BoAwardJoin::kPaidJoinCheckedText = QStringLiteral("参与成功，博奖码请到房间里查看");

// Hears the payment app's one result for a paid join. It outlives the host:
// a paid order is kept as a pending join even when the screen has gone, so
// the lobby can offer it again; only the join itself needs the screen.
class BoAwardPaymentRelay : public QObject, public AliOrderManageDelegate {
 public:
  BoAwardPaymentRelay(BoAwardJoin* join, BoAwardJoinRoom room, QString orderId)
      : QObject(QCoreApplication::instance()),
        m_join(join),
        m_room(std::move(room)),
        m_orderId(std::move(orderId)) {}

  void AliPayPluginResult(const QVariantMap& result, const QString& msg,
                          AliPayOutcome outcome) override {
    if (m_done) return;
    m_done = true;
    deleteLater();
    if (outcome != AliPayOutcome::Failed) {
      const bool paid = outcome == AliPayOutcome::Paid;
      keepPending(m_room, m_orderId, paid ? QString() : msg, paid);
    }
    if (!m_join) return;
    m_join->m_room = m_room;
    m_join->AliPayPluginResult(result, msg, outcome);
  }

 private:
  QPointer<BoAwardJoin> m_join;
  BoAwardJoinRoom m_room;
  QString m_orderId;
  bool m_done = false;
};

BoAwardJoinRoom BoAwardJoinRoom::fromPrize(const BoAwardPrizeItem& prize) {
  return {prize.prizemessageid(), prize.prizename(),
          prize.isSet(QStringLiteral("jointype")) && BoAwardFormat::isPaidRoom(prize.jointype()),
          prize.joinprice(), prize.shakepoints()};
}

BoAwardJoinRoom BoAwardJoinRoom::fromRoom(const BoAwardRoomModel& room,
                                          const QString& prizemessageid) {
  return {prizemessageid, room.prizename, room.jointype == 1, room.joinprice, room.shakepoints};
}

BoAwardJoin::BoAwardJoin(ViewController* host, Origin origin)
    : QObject(host), m_host(host), m_origin(origin) {}

BoAwardJoin::~BoAwardJoin() {
  if (m_payView) m_payView->dismissnow();
}

void BoAwardJoin::start(const BoAwardJoinRoom& room) {
  m_room = room;
  QPointer<BoAwardJoin> self(this);
  if (room.paid) {
    // A seat already paid is joined with, never paid for again.
    if (BoAwardPendingJoins::holdsPaidSeat(account(), room.prizemessageid)) {
      qCInfo(lcRooms) << "a seat of the room is paid already: joining with it";
      return joinRoom(room, true);
    }
    auto* pay = new BoAwardPayCodeForRMBAlartView;
    pay->setPrice(room.joinprice);
    pay->setBuyBoAwardCode([self, room](bool useBalance) {
      if (!self) return;
      self->m_room = room;
      self->creatRMBAwardOrder(useBalance);
    });
    m_payView = pay;
    pay->show();
    return;
  }
  const bool lobby = m_origin == Origin::Lobby;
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

void BoAwardJoin::creatRMBAwardOrder(bool useBalance) {
  QPointer<BoAwardJoin> self(this);
  const BoAwardJoinRoom room = m_room;
  // Paid meanwhile (a later read found the seat paid): joined, not paid again.
  if (BoAwardPendingJoins::holdsPaidSeat(account(), room.prizemessageid))
    return joinRoom(room, true);
  auto send = [self, room, useBalance](const LostAnswerCheck::Figures& before) {
    sendSeatOrder(self, room, useBalance, before);
  };
  // With the balance the server may pay the whole seat: what a lost answer
  // is judged by is read first. Without it the order takes nothing by itself,
  // unless a seat of the room still awaits its verdict: then it is judged
  // first, and a seat shown paid is joined with.
  LostAnswerCheck::readBeforeIf(
      useBalance, seatKey(room), std::move(send),
      [self](const QString& msg) {
        if (self) FLAlertView::showOutcomeAlert(QString(), msg, {kOk});
      },
      [self, room] { seatPaid(self, room, QString()); });
}

void BoAwardJoin::sendSeatOrder(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                                bool useBalance, const LostAnswerCheck::Figures& before) {
  RMBTradeModel::sharedModel().createOrder(
      useBalance ? QStringLiteral("1") : QStringLiteral("0"), QString(), QString(), QString(),
      QStringLiteral("博奖"), room.prizename, QStringLiteral("1"), QString(), room.prizemessageid,
      QString(),
      [self, room, useBalance, before](const MoneyOrderItem& order, const QString& msg,
                                       ResultStatus status) {
        ProgressHUD::dismiss();
        if (status.is(ResultStatus::Unanswered) && useBalance) {
          // The balance may have paid the whole seat: paid when the bonus
          // read again is down by the price (nothing else shows a seat).
          LostAnswerCheck::Write write{
              .key = seatKey(room),
              .before = before,
              .effect = {.bonusSpentCents = PrizeMoney::centsFromYuan(room.joinprice).value_or(0)}};
          write.shownLater = [self, room] { seatFoundPaid(self, room); };
          LostAnswerCheck::run(LostAnswerCheck::kCheckingPurchaseText, write,
                               [self, room](bool paid) {
                                 if (paid) return seatPaid(self, room, QString());
                                 if (self)
                                   FLAlertView::showOutcomeAlert(
                                       QString(),
                                       LostAnswerCheck::notKnownText(QStringLiteral("支付"),
                                                                     LostAnswerCheck::kSeeBonus),
                                       {kOk});
                               });
          return;
        }
        if (!status) {
          if (self) FLAlertView::showOutcomeAlert(QString(), msg, {kOk});
          return;
        }
        const QString orderId = order.orderId();
        if (order.paidFromBalance()) return seatPaid(self, room, orderId);
        if (!self) return;
        auto* manager = new AliOrderManage;
        manager->setDelegate(new BoAwardPaymentRelay(self, room, orderId));
        manager->manageOrder(Order(order));
      });
}

void BoAwardJoin::seatPaid(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                           const QString& orderId) {
  // The money has gone: keep the join until it goes through, and join.
  keepPending(room, orderId, QString(), true);
  if (self) self->m_room = room;
  joinPaid(self, room);
}

void BoAwardJoin::seatFoundPaid(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room) {
  qCInfo(lcRooms) << "a seat told not known yet shows paid: joining with it";
  // Its pay pop-up, if the user opened it again meanwhile, would pay twice.
  if (self && self->m_payView) self->m_payView->dismissnow();
  // On the screen the user is on, as a join from there; else without one.
  const bool onScreen = self && self->m_host && self->m_host->isVisible();
  seatPaid(onScreen ? self : QPointer<BoAwardJoin>(), room, QString());
}

void BoAwardJoin::AliPayPluginResult(const QVariantMap&, const QString& msg,
                                     AliPayOutcome outcome) {
  QPointer<BoAwardJoin> self(this);
  switch (outcome) {
    case AliPayOutcome::Paid:
      getBoAwardData(true);
      return;
    case AliPayOutcome::Processing:
      // The money may still arrive: the join waits, kept, until tried again.
      paidButNotJoined(self, m_room, msg, Told::AsItStands);
      return;
    case AliPayOutcome::Failed:
      FLAlertView::showOutcomeAlert(QString(), msg, {kOk});
      return;
  }
}

void BoAwardJoin::getBoAwardData(bool useRMB) {
  joinRoom(m_room, useRMB);
}

void BoAwardJoin::joinRoom(const BoAwardJoinRoom& room, bool useRMB) {
  QPointer<BoAwardJoin> self(this);
  if (useRMB) return joinPaid(self, room);
  // The same join still awaiting its verdict is judged first: made, it is
  // told joined and not sent again. Then what a lost answer is judged by:
  // the account's joins of the room now.
  ProgressHUD::show();
  LostAnswerCheck::judgeEarlier(coinJoinKey(room), std::nullopt, [self, room](bool earlierDone) {
    if (!self) return ProgressHUD::dismiss();
    if (earlierDone) {
      ProgressHUD::dismiss();
      return self->accepted(room, {}, false, kJoinCheckedText);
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
          self->sendCoinJoin(room, *before);
        });
  });
}

void BoAwardJoin::sendCoinJoin(const BoAwardJoinRoom& room, const BoAwardOwnJoins& before) {
  ProgressHUD::show();
  QPointer<BoAwardJoin> self(this);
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
            FLAlertView::showOutcomeAlert(QString(), kJoinCheckedText, {kOk});
          };
          LostAnswerCheck::run(
              LostAnswerCheck::kCheckingJoinText, write, [self, room](bool joined) {
                if (!self) return;
                if (joined) return self->accepted(room, {}, false, kJoinCheckedText);
                FLAlertView::showOutcomeAlert(QString(), joinNotKnownText(), {kOk});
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

void BoAwardJoin::joinPaid(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room) {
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
        sendPaidJoin(self, room, who, *before);
      });
}

void BoAwardJoin::sendPaidJoin(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                               const QString& who, const BoAwardOwnJoins& before) {
  const bool withHUD = !self.isNull();
  if (withHUD) ProgressHUD::show();
  BoAwardModel::shareModel().getBoAwardShakeGoRoom(
      room.prizemessageid,
      [self, room, who, before, withHUD](const BoAwardShakeResult& data, const QString& msg,
                                         ResultStatus status) {
        if (withHUD) ProgressHUD::dismiss();
        if (!status)
          return checkPaidJoin(self, room, who, before, msg, status.is(ResultStatus::Unanswered),
                               withHUD);
        BoAwardPendingJoins::joined(who, room.prizemessageid);
        if (self) return self->accepted(room, data, true, msg);
        joinedWithoutScreen(data.bocode());
      });
}

void BoAwardJoin::checkPaidJoin(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                                const QString& who, const BoAwardOwnJoins& before,
                                const QString& msg, bool lost, bool withHUD) {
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
        self->accepted(room, BoAwardShakeResult::initWithDataDic(data), true, kPaidJoinCheckedText);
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

void BoAwardJoin::joinedWithoutScreen(const QString& code) {
  qCInfo(lcRooms) << "a paid seat joined without its screen";
  NotificationCenter::defaultCenter().post(kFLNotificationForUserInfoChanged);
  FLAlertView::showOutcomeAlert(
      QString(), code.isEmpty() ? kPaidJoinCheckedText : BoAwardFormat::paidResult(code), {kOk});
}

void BoAwardJoin::notKnownYet(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                              const QString& who) {
  // The server may still be making it: kept pending (a retry the server
  // refuses reads the room again and finds it made).
  BoAwardPendingJoins::setMessage(who, room.prizemessageid, joinNotKnownText());
  paidButNotJoined(self, room, joinNotKnownText(), Told::AsItStands);
}

void BoAwardJoin::notJoined(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                            const QString& who, const QString& msg) {
  BoAwardPendingJoins::setMessage(who, room.prizemessageid, msg);
  const bool paid = BoAwardPendingJoins::holdsPaidSeat(who, room.prizemessageid);
  paidButNotJoined(self, room, msg, paid ? Told::Paid : Told::NotKnownPaid);
}

void BoAwardJoin::accepted(const BoAwardJoinRoom& room, const BoAwardShakeResult& data, bool useRMB,
                           const QString& msg) {
  m_room = room;
  if (joined) joined(room);
  const QString dice = data.dice();
  const QString code = data.bocode();
  if (useRMB ? code.isEmpty() : dice.isEmpty()) {
    // Joined without dice or code (the server said so, or the figures read
    // again after a lost answer): the message shows, nothing is thrown, the
    // room's reload shows the entry.
    qCInfo(lcRooms) << "joined without dice or code";
    if (m_origin == Origin::Lobby) {
      FLClient& client = FLClient::currentClient();
      client.setBoAwardRoomTipCount(client.boAwardRoomTipCount() + 1);
    }
    NotificationCenter::defaultCenter().post(kFLNotificationForUserInfoChanged);
    if (throwStarted) throwStarted(room);
    FLAlertView::showOutcomeAlert(QString(), msg, {kOk});
    return;
  }
  throwFor(room, useRMB ? kSixSixes : dice, useRMB ? code : QString(), useRMB);
}

void BoAwardJoin::paidButNotJoined(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                                   const QString& msg, Told told) {
  QString text = msg;
  if (told == Told::Paid) text = BoAwardFormat::paidNotJoined(msg);
  if (told == Told::NotKnownPaid) text = BoAwardFormat::unpaidNotJoined(msg);
  // Without a screen "重试" joins without one too.
  const bool withScreen = !self.isNull();
  FLAlertView::showOutcomeAlert(QString(), text, {kLater, kRetry},
                                [self, room, withScreen](int index) {
                                  if (index != 1) return;
                                  if (self) return self->joinRoom(room, true);
                                  if (!withScreen) joinPaid(nullptr, room);
                                });
}

bool BoAwardJoin::offerPendingJoins(const QString& prizemessageid) {
  if (account().isEmpty()) return false;
  const QList<BoAwardPendingJoins::Entry> pending = BoAwardPendingJoins::of(account());
  const auto it = std::find_if(pending.cbegin(), pending.cend(), [&](const auto& e) {
    return prizemessageid.isEmpty() || e.prizemessageid == prizemessageid;
  });
  if (it == pending.cend()) return false;
  const BoAwardPendingJoins::Entry& e = *it;
  BoAwardJoinRoom room;
  room.prizemessageid = e.prizemessageid;
  room.prizename = e.prizename;
  room.paid = true;
  // A join whose result is not known yet is told so, not as failed; one
  // whose payment is not known to be done, never as paid.
  const QString msg = e.msg.isEmpty() ? e.prizename : e.msg;
  const Told told = e.msg == joinNotKnownText() ? Told::AsItStands
                    : e.paid                    ? Told::Paid
                                                : Told::NotKnownPaid;
  paidButNotJoined(this, room, msg, told);
  return true;
}

void BoAwardJoin::showBoAwardAnime(const QString& dice, const QString& boCode, bool useRMB) {
  throwFor(m_room, dice, boCode, useRMB);
}

void BoAwardJoin::throwFor(const BoAwardJoinRoom& room, const QString& dice, const QString& boCode,
                           bool useRMB) {
  if (!m_host) return;
  removeDiceView();
  auto* diceView = new BoAwardDiceView;
  m_diceView = diceView;
  m_host->view()->addSubview(diceView);

  QPointer<BoAwardJoin> self(this);
  diceView->startBoAwardDiceAnimation(dice, [self, room, boCode, useRMB](qint64 points) {
    if (!self) return;
    const bool lobby = self->m_origin == Origin::Lobby;
    // The room shown is the room joined, whatever page the lobby is on now.
    auto answered = [self, room, lobby, useRMB](int index) {
      if (!self) return;
      self->removeDiceView();
      if (!lobby || (!useRMB && index != 1)) return;
      if (self->openRoom)
        self->openRoom(room);
      else
        openUnopenedRoom(self->m_host, room.prizemessageid);
    };
    if (useRMB)
      FLAlertView::showOutcomeAlert(QString(), BoAwardFormat::paidResult(boCode),
                                    {QStringLiteral("进入房间")}, answered);
    else
      FLAlertView::showOutcomeAlert(QString(), BoAwardFormat::coinResult(points),
                                    {QStringLiteral("取消"), QStringLiteral("去查看")}, answered);
  });
  if (m_origin == Origin::Lobby) {
    FLClient& client = FLClient::currentClient();
    client.setBoAwardRoomTipCount(client.boAwardRoomTipCount() + 1);
  }
  NotificationCenter::defaultCenter().post(kFLNotificationForUserInfoChanged);
  if (throwStarted) throwStarted(room);
}

void BoAwardJoin::removeDiceView() {
  if (m_diceView) m_diceView->dispose();
  m_diceView = nullptr;
}

void BoAwardJoin::openUnopenedRoom(ViewController* host, const QString& prizemessageid) {
  if (!host || !host->navigationController()) return;
  auto* screen = new BoAwardNotOpendViewController;
  screen->setPrizemessageid(prizemessageid);
  host->navigationController()->pushViewController(screen, true);
}
