#include "rooms/BoAwardJoin.h"

#include <QCoreApplication>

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

// Keeps a paid order's join until it goes through.
void keepPending(const BoAwardJoinRoom& room, const QString& orderId, const QString& msg) {
  BoAwardPendingJoins::add({account(), room.prizemessageid, room.prizename, orderId, msg});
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
    if (outcome != AliPayOutcome::Failed)
      keepPending(m_room, m_orderId, outcome == AliPayOutcome::Processing ? msg : QString());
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
  auto send = [self, room, useBalance](const LostAnswerCheck::Figures& before) {
    sendSeatOrder(self, room, useBalance, before);
  };
  // With the balance the server may pay the whole seat: what a lost answer
  // is judged by is read first. Without it the order takes nothing by itself.
  LostAnswerCheck::readBeforeIf(useBalance, std::move(send), [self](const QString& msg) {
    if (self) FLAlertView::showOutcomeAlert(QString(), msg, {kOk});
  });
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
          LostAnswerCheck::run(
              LostAnswerCheck::kCheckingPurchaseText, before,
              {.bonusSpentCents = PrizeMoney::centsFromYuan(room.joinprice).value_or(0)},
              [self, room](bool paid) {
                if (paid) return seatPaid(self, room, QString());
                if (self)
                  FLAlertView::showOutcomeAlert(
                      QString(),
                      LostAnswerCheck::notKnownText(QStringLiteral("支付"),
                                                    LostAnswerCheck::kSeeBonus),
                      {kOk});
              },
              [] { NotificationCenter::defaultCenter().post(kFLNotificationForUserInfoChanged); });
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
  // The money has gone: keep the join until it goes through.
  keepPending(room, orderId, QString());
  if (!self) return;
  self->m_room = room;
  self->getBoAwardData(true);
}

void BoAwardJoin::AliPayPluginResult(const QVariantMap&, const QString& msg,
                                     AliPayOutcome outcome) {
  switch (outcome) {
    case AliPayOutcome::Paid:
      getBoAwardData(true);
      return;
    case AliPayOutcome::Processing:
      // The money may still arrive: the join waits, kept, until tried again.
      paidButNotJoined(m_room, msg, true);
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
  if (!useRMB) {
    // What a lost answer is judged by: the user's coins now.
    LostAnswerCheck::readBefore(
        [self, room](const LostAnswerCheck::Figures& figures) {
          if (!self) return ProgressHUD::dismiss();
          self->sendJoin(room, false, {}, figures);
        },
        [self](const QString& msg) {
          if (self) FLAlertView::showOutcomeAlert(QString(), msg, {kOk});
        });
    return;
  }
  // What a lost answer is judged by: the account's joins of the room now.
  ProgressHUD::show();
  const QString who = account();
  BoAwardOwnJoins::read(
      room.prizemessageid,
      [self, room, who](const std::optional<BoAwardOwnJoins>& before, const QString& msg) {
        if (!before) {
          // Not sent: the paid order stays unused.
          ProgressHUD::dismiss();
          return notJoined(self, room, who, msg);
        }
        BoAwardPendingJoins::noteJoins(who, room.prizemessageid, before->count);
        if (!self) return ProgressHUD::dismiss();
        self->sendJoin(room, true, *before, {});
      });
}

void BoAwardJoin::sendJoin(const BoAwardJoinRoom& room, bool useRMB, const BoAwardOwnJoins& before,
                           const LostAnswerCheck::Figures& figures) {
  ProgressHUD::show();
  QPointer<BoAwardJoin> self(this);
  const QString who = account();
  BoAwardModel::shareModel().getBoAwardShakeGoRoom(
      room.prizemessageid,
      [self, room, useRMB, who, figures, before](const BoAwardShakeResult& data, const QString& msg,
                                                 ResultStatus status) {
        ProgressHUD::dismiss();
        if (!status && useRMB)
          return checkPaidJoin(self, room, who, before, msg, status.is(ResultStatus::Unanswered));
        if (status.is(ResultStatus::Unanswered)) {
          // A coin join may have been made: joined when the coins read again
          // are down by the room's price. Its dice are not known.
          LostAnswerCheck::run(
              LostAnswerCheck::kCheckingJoinText, figures,
              {.coinsSpent = WalletValues::intValue(room.shakepoints)},
              [self, room](bool joined) {
                if (!self) return;
                if (joined) return self->accepted(room, {}, false, kJoinCheckedText);
                FLAlertView::showOutcomeAlert(QString(), joinNotKnownText(), {kOk});
              },
              [self, room] {
                // Made after all: the figures and the room show it.
                NotificationCenter::defaultCenter().post(kFLNotificationForUserInfoChanged);
                if (self && self->throwStarted) self->throwStarted(room);
              });
          return;
        }
        if (!status) {
          if (self) FLAlertView::showOutcomeAlert(QString(), msg, {kOk});
          return;
        }
        if (useRMB) BoAwardPendingJoins::joined(who, room.prizemessageid);
        if (self) self->accepted(room, data, useRMB, msg);
      });
}

void BoAwardJoin::checkPaidJoin(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                                const QString& who, const BoAwardOwnJoins& before,
                                const QString& msg, bool lost) {
  qCInfo(lcRooms) << (lost ? "a paid join's answer was lost" : "a paid join was not made")
                  << ": reading the room again";
  if (lost)
    ProgressHUD::showWithStatus(LostAnswerCheck::kCheckingJoinText);
  else
    ProgressHUD::show();
  const QString id = room.prizemessageid;
  BoAwardOwnJoins::read(id, [self, room, who, before, msg, lost, id](
                                const std::optional<BoAwardOwnJoins>& after, const QString&) {
    ProgressHUD::dismiss();
    if (!after) return lost ? notKnownYet(self, room, who) : notJoined(self, room, who, msg);
    const std::optional<qint64> pendingFrom = BoAwardPendingJoins::joinsBefore(who, id);
    // Lost: this join made. Refused: one of the pending joins made before.
    const bool made =
        lost ? after->count == before.count + 1 : pendingFrom && after->count > *pendingFrom;
    qCInfo(lcRooms) << "the room read again shows" << (made ? "the join made" : "no join made")
                    << (after->ended ? "and has ended" : "");
    if (made) {
      BoAwardPendingJoins::joined(who, id);
      if (!self) return;
      const QString code = lost ? BoAwardOwnJoins::newCode(before, *after) : QString();
      const QVariantMap data{{QStringLiteral("bocode"), code}};
      self->accepted(room, BoAwardShakeResult::initWithDataDic(data), true, kPaidJoinCheckedText);
      return;
    }
    if (!lost && after->ended) {
      // Its unused seats go back to their buyers: nothing is left to join.
      BoAwardPendingJoins::roomEnded(who, id);
      if (self) FLAlertView::showOutcomeAlert(QString(), msg, {kOk});
      return;
    }
    if (!lost) return notJoined(self, room, who, msg);
    notKnownYet(self, room, who);
  });
}

void BoAwardJoin::notKnownYet(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                              const QString& who) {
  // The server may still be making it: kept pending (a retry the server
  // refuses reads the room again and finds it made).
  BoAwardPendingJoins::setMessage(who, room.prizemessageid, joinNotKnownText());
  if (self) self->paidButNotJoined(room, joinNotKnownText(), true);
}

void BoAwardJoin::notJoined(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                            const QString& who, const QString& msg) {
  BoAwardPendingJoins::setMessage(who, room.prizemessageid, msg);
  if (self) self->paidButNotJoined(room, msg, false);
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

void BoAwardJoin::paidButNotJoined(const BoAwardJoinRoom& room, const QString& msg,
                                   bool processing) {
  QPointer<BoAwardJoin> self(this);
  FLAlertView::showOutcomeAlert(QString(), processing ? msg : BoAwardFormat::paidNotJoined(msg),
                                {kLater, kRetry}, [self, room](int index) {
                                  if (self && index == 1) self->joinRoom(room, true);
                                });
}

bool BoAwardJoin::offerPendingJoins() {
  const QList<BoAwardPendingJoins::Entry> pending = BoAwardPendingJoins::of(account());
  if (pending.isEmpty() || account().isEmpty()) return false;
  const BoAwardPendingJoins::Entry& e = pending.first();
  BoAwardJoinRoom room;
  room.prizemessageid = e.prizemessageid;
  room.prizename = e.prizename;
  room.paid = true;
  // A join whose result is not known yet is told so, not as failed.
  paidButNotJoined(room, e.msg.isEmpty() ? e.prizename : e.msg, e.msg == joinNotKnownText());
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
