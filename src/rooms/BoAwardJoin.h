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
// the alert "已支付，但参与失败：%@" offers "稍后" and "重试"; the lobby offers
// the account's pending joins again with offerPendingJoins(). The result
// alert's room is always the room joined.
//
// A coin join, or a seat order with the balance used, reads the user's
// figures right before it goes out (LostAnswerCheck; unreadable: not sent,
// the message shows). Its answer lost, it is not told as failed on a guess:
// the figures are read again before the user can join again. The coins down
// by the room's price: joined (kJoinCheckedText, the room reloads); the bonus
// down by the seat's price: paid, and the join follows; otherwise the result
// is not known yet (LostAnswerCheck::notKnownText), and a later read that
// shows it done refreshes the figures and the room.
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

  // Offers the signed-in account's oldest pending join ("稍后" / "重试");
  // true when one was offered.
  bool offerPendingJoins();

  // Pushes the unopened room of `prizemessageid` on the host's navigation
  // (the shell's missing-page message until that screen exists).
  static void openUnopenedRoom(ViewController* host, const QString& prizemessageid);

  const BoAwardJoinRoom& room() const { return m_room; }
  BoAwardDiceView* diceView() const { return m_diceView; }
  BoAwardPayCodeForRMBAlartView* payView() const { return m_payView; }
  Origin origin() const { return m_origin; }

 private:
  friend class BoAwardPaymentRelay;
  // A paid join reads the room first, then sends; a coin join sends at once.
  void joinRoom(const BoAwardJoinRoom& room, bool useRMB);
  // `before`: the account's joins of the room (a paid join); `figures`: the
  // user's figures (a coin join), both read right before.
  void sendJoin(const BoAwardJoinRoom& room, bool useRMB, const BoAwardOwnJoins& before,
                const LostAnswerCheck::Figures& figures);
  static void sendSeatOrder(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                            bool useBalance, const LostAnswerCheck::Figures& before);
  // A paid join without success (`lost`: its answer lost, else refused or
  // never sent): told as the room read again shows.
  static void checkPaidJoin(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                            const QString& who, const BoAwardOwnJoins& before, const QString& msg,
                            bool lost);
  // A paid join whose answer was lost and that the room read again does not
  // show: its result is not known yet; kept and offered again as such.
  static void notKnownYet(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                          const QString& who);
  // The paid join has not gone through: kept, with `msg`, and offered again.
  static void notJoined(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                        const QString& who, const QString& msg);
  // A join accepted: the room's hook, then the throw of the reply's dice or
  // code, or, without them, `msg` and the room's reload.
  void accepted(const BoAwardJoinRoom& room, const BoAwardShakeResult& data, bool useRMB,
                const QString& msg);
  // A seat order paid from the balance: kept as a pending join, then joined.
  static void seatPaid(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                       const QString& orderId);
  void paidButNotJoined(const BoAwardJoinRoom& room, const QString& msg, bool processing);
  void throwFor(const BoAwardJoinRoom& room, const QString& dice, const QString& boCode,
                bool useRMB);
  void removeDiceView();

  QPointer<ViewController> m_host;
  Origin m_origin;
  BoAwardJoinRoom m_room;
  QPointer<BoAwardDiceView> m_diceView;
  QPointer<BoAwardPayCodeForRMBAlartView> m_payView;
};
