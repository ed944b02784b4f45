#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "payments/AliOrderManageDelegate.h"
#include "payments/LostAnswerCheck.h"
#include "rooms/BoAwardDiceView.h"
#include "rooms/BoAwardOwnJoins.h"
#include "rooms/BoAwardPayCodeForRMBAlartView.h"

class BoAwardPrizeItem;
class BoAwardShakeResult;
class BoAwardRoomModel;
class ViewController;

// The room a join is for, as the lobby's prize or the room's record gives it.
struct BoAwardJoinRoom {
  QString prizemessageid;
  QString prizename;
  bool paid = false;  // a paid room ("jointype" 1): money buys a code
  QString joinprice;
  QString shakepoints;

  static BoAwardJoinRoom fromPrize(const BoAwardPrizeItem& prize);
  static BoAwardJoinRoom fromRoom(const BoAwardRoomModel& room, const QString& prizemessageid);
};

// Joining a room, from the lobby or again from the unopened room: the coin
// confirmation or the pay pop-up, the order ("博奖", ordertype "1", the room
// as "awardId") paid from the balance or in the payment app, the join
// request, the dice throw on the host's view and the result alert.
//
// A paid order whose join does not go through (a refused join, the payment
// app still processing) is kept as a pending join (BoAwardPendingJoins) and
// the alert offers "稍后" and "重试": "已支付，但参与失败：%@" when its
// payment is known to be done, else never as paid. The lobby offers the
// account's oldest pending join, and the unopened room its own, with
// offerPendingJoins(). A room with a seat known paid is joined with that seat
// (no pay pop-up): it is never paid for again. The result alert's room is
// always the room joined.
//
// A seat order with the balance used reads the user's figures right before
// it goes out (LostAnswerCheck; unreadable: not sent, the message shows).
// Its answer lost, the figures are read again before the user can join
// again: the bonus down by exactly the seat's price is paid, and the join
// follows; otherwise the result is not known yet, and a later read that shows
// the seat paid joins with it all the same (from the screen the user is on,
// else without one, the outcome told in an alert), or keeps it for the room
// and the lobby to offer. The same seat ordered again meanwhile is judged on
// the figures read before it: paid, it is joined with, not paid again.
//
// A coin join is judged by its own trace: the account's joins of the room,
// read right before it goes out (unreadable: not sent, the message shows).
// Its answer lost, exactly one join more in the room read again is joined
// (kJoinCheckedText, the room reloads); otherwise the result is not known
// yet, a later read that shows it made tells the user and reloads the room,
// and the same join tapped again is judged first (made: told joined, not
// sent again).
//
// A paid join spends no figure of the user's: the room's first page is read
// right before its request goes out, and the account's joins of the room it
// shows (BoAwardOwnJoins) are what its end is judged by (not the count the
// screen holds: the lobby is not reloaded after a join, so its count can be
// short). A room that cannot be read then: the join is not sent, and stays
// pending with the message. Its answer lost, the room is read again behind
// kCheckingJoinText: one join more is the join made (the code alert with the
// new code, or kPaidJoinCheckedText; the pending join goes), else (or the room
// unreadable) the pending join stays and the result is not known yet (the
// server may still be making it). Refused, the room is read again too: more
// joins than the pending joins of the room started from show one of them made
// earlier, its answer lost (told joined, it goes); a room that has ended can
// take none of them (they go, the server's message shows); else the pending
// join stays, as told. What the counts cannot tell apart: a join of the same
// room by the account made elsewhere between the two reads. With this join not
// made it stands for it (told made); with this join made it hides it (kept
// pending until a refused retry shows it made).
//
// The host owns the join (it is the join's parent). The throw covers the
// host's view until the result alert is answered.
class BoAwardJoin : public QObject, public AliOrderManageDelegate {
  Q_OBJECT
 public:
  // A coin join whose answer was lost, made as the user's coins read again
  // show: its dice are not known.
  static const QString kJoinCheckedText;  // "参与成功，点数请到房间里查看"
  // A paid join made, as the room read again shows, whose code is not known.
  static const QString kPaidJoinCheckedText;  // "参与成功，博奖码请到房间里查看"

  enum class Origin { Lobby, Room };
  BoAwardJoin(ViewController* host, Origin origin);
  ~BoAwardJoin() override;

  // The join was accepted (before the throw): the room lowers its repayJoin
  // and refreshes the user's area here.
  std::function<void(const BoAwardJoinRoom&)> joined;
  // The throw has started: the room reloads itself (with reset) here.
  std::function<void(const BoAwardJoinRoom&)> throwStarted;
  // From the lobby, the result alert's "进入房间"/"去查看": by default the
  // unopened room of the room joined is pushed (openUnopenedRoom).
  std::function<void(const BoAwardJoinRoom&)> openRoom;

  // Asks: the pay pop-up for a paid room, else the coin confirmation.
  void start(const BoAwardJoinRoom& room);
  // The steps start() leads to, for the room given last.
  void creatRMBAwardOrder(bool useBalance);
  void getBoAwardData(bool useRMB);
  void showBoAwardAnime(const QString& dice, const QString& boCode, bool useRMB);
  void AliPayPluginResult(const QVariantMap& result, const QString& msg,
                          AliPayOutcome outcome) override;

  // Offers the signed-in account's oldest pending join ("稍后" / "重试"),
  // of the room `prizemessageid` when given; true when one was offered.
  bool offerPendingJoins(const QString& prizemessageid = {});

  // Pushes the unopened room of `prizemessageid` on the host's navigation
  // (the shell's missing-page message until that screen exists).
  static void openUnopenedRoom(ViewController* host, const QString& prizemessageid);

  const BoAwardJoinRoom& room() const { return m_room; }
  BoAwardDiceView* diceView() const { return m_diceView; }
  BoAwardPayCodeForRMBAlartView* payView() const { return m_payView; }
  Origin origin() const { return m_origin; }

 private:
  friend class BoAwardPaymentRelay;
  // How a join that has not gone through is told: the text as it stands
  // (its result not known yet, or the payment still processing), paid
  // ("已支付，但参与失败：%@"), or its payment not known to be done.
  enum class Told { AsItStands, Paid, NotKnownPaid };

  // A paid join reads the room first, then sends (joinPaid); a coin join
  // judges the same join still awaiting its verdict, reads the room, then
  // sends (sendCoinJoin).
  void joinRoom(const BoAwardJoinRoom& room, bool useRMB);
  // `before`: the account's joins of the room read right before.
  void sendCoinJoin(const BoAwardJoinRoom& room, const BoAwardOwnJoins& before);
  static void sendSeatOrder(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                            bool useBalance, const LostAnswerCheck::Figures& before);
  // A seat paid (from the balance): kept as a paid pending join, then joined.
  static void seatPaid(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                       const QString& orderId);
  // A seat told not known yet that a later read shows paid: seatPaid(), from
  // the host when the user is on it, else without a screen.
  static void seatFoundPaid(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room);
  // The join of a paid seat. Without `self` (no screen) it goes out all the
  // same, behind no HUD, and what becomes of it is told in an alert.
  static void joinPaid(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room);
  static void sendPaidJoin(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                           const QString& who, const BoAwardOwnJoins& before);
  // A paid join without success (`lost`: its answer lost, else refused or
  // never sent): told as the room read again shows.
  static void checkPaidJoin(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                            const QString& who, const BoAwardOwnJoins& before, const QString& msg,
                            bool lost, bool withHUD);
  // A paid join whose answer was lost and that the room read again does not
  // show: its result is not known yet; kept and offered again as such.
  static void notKnownYet(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                          const QString& who);
  // The paid join has not gone through: kept, with `msg`, and offered again.
  static void notJoined(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                        const QString& who, const QString& msg);
  // A paid seat joined without a screen: the code told ("确定").
  static void joinedWithoutScreen(const QString& code);
  // A join accepted: the room's hook, then the throw of the reply's dice or
  // code, or, without them, `msg` and the room's reload.
  void accepted(const BoAwardJoinRoom& room, const BoAwardShakeResult& data, bool useRMB,
                const QString& msg);
  // "稍后" / "重试": the retry joins from `self`, or without a screen.
  static void paidButNotJoined(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                               const QString& msg, Told told);
  void throwFor(const BoAwardJoinRoom& room, const QString& dice, const QString& boCode,
                bool useRMB);
  void removeDiceView();

  QPointer<ViewController> m_host;
  Origin m_origin;
  BoAwardJoinRoom m_room;
  QPointer<BoAwardDiceView> m_diceView;
  QPointer<BoAwardPayCodeForRMBAlartView> m_payView;
};
