/*
 * The entry points that the lobby and room screens call, such as start, creatRMBAwardOrder,
 * getBoAwardData and joinRoom, hand off to the separate coin, seat-order, paid-join and
 * pending-offer flows. Those flows call back into accepted, which runs the joined hook and then
 * either shows the server's message or throws the dice through throwFor. m_room keeps the room
 * given last, for the steps that take no room. A function-static registry of live joins lets
 * onScreenFor find the visible join for a room.
 */
#include "rooms/BoAwardJoin.h"

#include "api/BoAwardRecords.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/ui/FLAlertView.h"
#include "payments/LostAnswerCheck.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "rooms/BoAwardCoinJoin.h"
#include "rooms/BoAwardDiceView.h"
#include "rooms/BoAwardFormat.h"
#include "rooms/BoAwardNotOpendViewController.h"
#include "rooms/BoAwardPaidJoin.h"
#include "rooms/BoAwardPayCodeForRMBAlartView.h"
#include "rooms/BoAwardPendingOffer.h"
#include "rooms/BoAwardSeatOrder.h"
#include "rooms/RoomsLog.h"

namespace {

// A paid join throws this fixed six-dice string, because its reply carries a code rather than
// dice.
const QString kSixSixes = QStringLiteral("6,6,6,6,6,6");

}  // namespace

const QString BoAwardJoin::kJoinCheckedText = QStringLiteral("参与成功，点数请到房间里查看");
const QString BoAwardJoin::kPaidJoinCheckedText = QStringLiteral("参与成功，博奖码请到房间里查看");

// The room counts as paid only when "jointype" is present and isPaidRoom accepts it; a prize
// without the field is a coin room.
BoAwardJoinRoom BoAwardJoinRoom::fromPrize(const BoAwardPrizeItem& prize) {
  return {prize.prizemessageid(), prize.prizename(),
          prize.isSet(QStringLiteral("jointype")) && BoAwardFormat::isPaidRoom(prize.jointype()),
          prize.joinprice(), prize.shakepoints()};
}

BoAwardJoinRoom BoAwardJoinRoom::fromRoom(const BoAwardRoomModel& room,
                                          const QString& prizemessageid) {
  return {prizemessageid, room.prizename, room.jointype == 1, room.joinprice, room.shakepoints};
}

namespace {
// Every join of a screen that is there (shown or not).
QList<BoAwardJoin*>& joinsAlive() {
  // The list holds raw pointers; each join adds itself in its constructor and removes itself in
  // its destructor.
  static QList<BoAwardJoin*> joins;
  return joins;
}
}  // namespace

BoAwardJoin::BoAwardJoin(ViewController* host, Origin origin)
    : QObject(host), m_host(host), m_origin(origin) {
  joinsAlive().append(this);
}

BoAwardJoin::~BoAwardJoin() {
  joinsAlive().removeOne(this);
  // An open pay pop-up is dismissed so it does not outlast its join.
  if (m_payView) m_payView->dismissnow();
}

BoAwardJoin* BoAwardJoin::onScreenFor(const QString& prizemessageid) {
  BoAwardJoin* lobby = nullptr;
  // A visible room join showing the room wins at once, and otherwise the last visible lobby join
  // in the list is used. For example, with a lobby shown and a room showing "42",
  // onScreenFor("42") gives the room's join and onScreenFor("7") gives the lobby's.
  for (BoAwardJoin* join : joinsAlive()) {
    if (!join->m_host || !join->m_host->isVisible()) continue;
    if (join->m_origin == Origin::Lobby) lobby = join;
    if (join->m_origin == Origin::Room && join->roomShown && join->roomShown() == prizemessageid)
      return join;
  }
  return lobby;
}

QString BoAwardJoin::joinNotKnownText() {
  return LostAnswerCheck::notKnownText(QStringLiteral("参与"), LostAnswerCheck::kSeeRooms);
}

void BoAwardJoin::start(const BoAwardJoinRoom& room) {
  m_room = room;
  // start stores m_room first, because the later steps creatRMBAwardOrder and getBoAwardData read
  // it.
  if (room.paid) return BoAwardSeatOrder::offer(this, room);
  BoAwardCoinJoin::confirm(this, room);
}

void BoAwardJoin::creatRMBAwardOrder(bool useBalance) {
  const BoAwardJoinRoom room = m_room;
  BoAwardSeatOrder::order(this, room, useBalance);
}

void BoAwardJoin::AliPayPluginResult(const QVariantMap&, const QString& msg,
                                     AliPayOutcome outcome) {
  BoAwardSeatOrder::paymentAppResult(this, msg, outcome);
}

void BoAwardJoin::getBoAwardData(bool useRMB) {
  joinRoom(m_room, useRMB);
}

void BoAwardJoin::joinRoom(const BoAwardJoinRoom& room, bool useRMB) {
  QPointer<BoAwardJoin> self(this);
  // The flows get a QPointer, so their asynchronous replies can tell when the join has been
  // destroyed.
  if (useRMB) return BoAwardPaidJoin::join(self, room);
  BoAwardCoinJoin::join(self, room);
}

bool BoAwardJoin::offerPendingJoins(const QString& prizemessageid) {
  return BoAwardPendingOffer::offerOldest(this, prizemessageid);
}

void BoAwardJoin::accepted(const BoAwardJoinRoom& room, const BoAwardShakeResult& data, bool useRMB,
                           const QString& msg) {
  // m_room becomes the room accepted, so a later showBoAwardAnime throws for that room.
  m_room = room;
  if (joined) joined(room);
  const QString dice = data.dice();
  const QString code = data.bocode();
  // A paid join needs a code and a coin join needs dice. For example, a coin reply with empty dice
  // takes the message path.
  if (useRMB ? code.isEmpty() : dice.isEmpty()) {
    // Joined without dice or code (the server said so, or the room read
    // again after a lost answer): the message shows, nothing is thrown, the
    // room's reload shows the entry.
    qCInfo(lcRooms) << "joined without dice or code";
    // The rooms badge goes up only for joins made from the lobby.
    if (m_origin == Origin::Lobby) {
      FLClient& client = FLClient::currentClient();
      client.setBoAwardRoomTipCount(client.boAwardRoomTipCount() + 1);
    }
    NotificationCenter::defaultCenter().post(kFLNotificationForUserInfoChanged);
    if (throwStarted) throwStarted(room);
    FLAlertView::showOutcomeAlert(QString(), msg, {FLAlertView::kOk});
    return;
  }
  // A paid join throws six sixes and shows the code; a coin join throws the reply's dice without a
  // code.
  throwFor(room, useRMB ? kSixSixes : dice, useRMB ? code : QString(), useRMB);
}

void BoAwardJoin::showBoAwardAnime(const QString& dice, const QString& boCode, bool useRMB) {
  throwFor(m_room, dice, boCode, useRMB);
}

void BoAwardJoin::throwFor(const BoAwardJoinRoom& room, const QString& dice, const QString& boCode,
                           bool useRMB) {
  // Without a host nothing is thrown, and neither the badge nor the hooks are updated.
  if (!m_host) return;
  // Only one dice view is kept at a time, so an earlier throw is removed first.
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
      // The dice view always goes away. A room opens only from the lobby: on the paid alert's
      // single button, or on a coin alert's second button, index 1, "去查看".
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
  // The badge, the notification and throwStarted fire when the throw starts, not after the alert
  // is answered.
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
  // Without a host or a navigation controller, nothing is pushed.
  if (!host || !host->navigationController()) return;
  auto* screen = new BoAwardNotOpendViewController;
  screen->setPrizemessageid(prizemessageid);
  host->navigationController()->pushViewController(screen, true);
}
