#include "rooms/BoAwardSeatOrder.h"

#include <QCoreApplication>
#include <algorithm>

#include "api/RMBTradeModel.h"
#include "core/model/SignedInUserWatch.h"
#include "core/ui/FLAlertView.h"
#include "payments/AliOrderManage.h"
#include "payments/Order.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ViewController.h"
#include "rooms/BoAwardJoinChecks.h"
#include "rooms/BoAwardPaidJoin.h"
#include "rooms/BoAwardPayCodeForRMBAlartView.h"
#include "rooms/BoAwardPendingJoins.h"
#include "rooms/BoAwardPendingOffer.h"
#include "rooms/RoomsLog.h"

namespace {

// Keeps a paid order's join until it goes through; `paid`: its payment is
// known to be done.
void keepPending(const BoAwardJoinRoom& room, const QString& orderId, const QString& msg,
                 bool paid) {
  BoAwardPendingJoins::add({SignedInUserWatch::account(), room.prizemessageid, room.prizename,
                            orderId, msg, std::nullopt, paid});
}

}  // namespace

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

void BoAwardSeatOrder::offer(BoAwardJoin* join, const BoAwardJoinRoom& room) {
  QPointer<BoAwardJoin> self(join);
  // A seat already paid is joined with, never paid for again.
  if (BoAwardPendingJoins::holdsPaidSeat(SignedInUserWatch::account(), room.prizemessageid)) {
    qCInfo(lcRooms) << "a seat of the room is paid already: joining with it";
    return join->joinRoom(room, true);
  }
  auto* pay = new BoAwardPayCodeForRMBAlartView;
  pay->setPrice(room.joinprice);
  pay->setBuyBoAwardCode([self, room](bool useBalance) {
    if (!self) return;
    self->m_room = room;
    self->creatRMBAwardOrder(useBalance);
  });
  join->m_payView = pay;
  pay->show();
}

void BoAwardSeatOrder::order(BoAwardJoin* join, const BoAwardJoinRoom& room, bool useBalance) {
  QPointer<BoAwardJoin> self(join);
  // Paid meanwhile (its order's answer, or its join accepted): joined, not
  // paid again.
  if (BoAwardPendingJoins::holdsPaidSeat(SignedInUserWatch::account(), room.prizemessageid))
    return join->joinRoom(room, true);
  // With the balance the server may pay the whole seat: what a lost answer
  // is judged by is read first. Without it the order takes nothing by itself,
  // unless a seat of the room still awaits its verdict: then it is judged
  // first, and a seat that may be paid is tried with a join.
  LostAnswerCheck::readBefore(
      useBalance, BoAwardJoinChecks::seatWrite(room),
      [self, room, useBalance](const LostAnswerCheck::Sent& sent) {
        send(self, room, useBalance, sent);
      },
      [self](const QString& msg) {
        if (self) FLAlertView::showOutcomeAlert(QString(), msg, {FLAlertView::kOk});
      },
      [self, room] { seatMayBePaid(self, room); });
}

void BoAwardSeatOrder::send(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                            bool useBalance, const LostAnswerCheck::Sent& sent) {
  RMBTradeModel::sharedModel().createOrder(
      useBalance ? QStringLiteral("1") : QStringLiteral("0"), QString(), QString(), QString(),
      QStringLiteral("博奖"), room.prizename, QStringLiteral("1"), QString(), room.prizemessageid,
      QString(),
      [self, room, useBalance, sent](const MoneyOrderItem& order, const QString& msg,
                                     ResultStatus status) {
        ProgressHUD::dismiss();
        if (status.is(ResultStatus::Unanswered) && useBalance) {
          // The balance may have paid the whole seat: its bonus row read
          // again prompts a join, whose answer says whether it was paid.
          LostAnswerCheck::run(LostAnswerCheck::kCheckingPurchaseText, sent,
                               [self, room](bool maybePaid) {
                                 if (maybePaid) return seatMayBePaid(self, room);
                                 if (self)
                                   FLAlertView::showOutcomeAlert(
                                       QString(),
                                       LostAnswerCheck::notKnownText(QStringLiteral("支付"),
                                                                     LostAnswerCheck::kSeeBonus),
                                       {FLAlertView::kOk});
                               });
          return;
        }
        LostAnswerCheck::answered(sent, status && order.paidFromBalance());
        if (!status) {
          if (self) FLAlertView::showOutcomeAlert(QString(), msg, {FLAlertView::kOk});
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

void BoAwardSeatOrder::seatPaid(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                                const QString& orderId) {
  // The server says the money has gone: keep the join until it goes through,
  // and join.
  keepPending(room, orderId, QString(), true);
  if (self) self->m_room = room;
  BoAwardPaidJoin::join(self, room);
}

void BoAwardSeatOrder::seatMayBePaid(const QPointer<BoAwardJoin>& self,
                                     const BoAwardJoinRoom& room) {
  qCInfo(lcRooms) << "a seat whose order's answer was lost may be paid: trying its join";
  // Kept while it is tried, not known to be paid: a join the server refuses
  // for want of a paid seat ends it.
  const QString who = SignedInUserWatch::account();
  const QList<BoAwardPendingJoins::Entry> held = BoAwardPendingJoins::of(who);
  const bool kept = std::any_of(held.cbegin(), held.cend(), [&](const auto& e) {
    return e.prizemessageid == room.prizemessageid && e.orderId.isEmpty();
  });
  if (!kept) keepPending(room, QString(), QString(), false);
  if (self) self->m_room = room;
  BoAwardPaidJoin::join(self, room);
}

void BoAwardSeatOrder::seatFoundPaid(const BoAwardJoinRoom& room) {
  // Its pay pop-up, if the user opened it again meanwhile, would pay twice.
  BoAwardJoin* shown = BoAwardJoin::onScreenFor(room.prizemessageid);
  if (shown && shown->m_payView) shown->m_payView->dismissnow();
  // On the screen the user is on, as a join from there; else without one.
  seatMayBePaid(shown, room);
}

void BoAwardSeatOrder::paymentAppResult(BoAwardJoin* join, const QString& msg,
                                        AliPayOutcome outcome) {
  QPointer<BoAwardJoin> self(join);
  switch (outcome) {
    case AliPayOutcome::Paid:
      join->getBoAwardData(true);
      return;
    case AliPayOutcome::Processing:
      // The money may still arrive: the join waits, kept, until tried again.
      BoAwardPendingOffer::offer(self, join->m_room, msg, BoAwardPendingOffer::Told::AsItStands);
      return;
    case AliPayOutcome::Failed:
      FLAlertView::showOutcomeAlert(QString(), msg, {FLAlertView::kOk});
      return;
  }
}
