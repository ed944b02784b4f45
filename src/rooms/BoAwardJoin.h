#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "payments/AliOrderManageDelegate.h"
#include "rooms/BoAwardDiceView.h"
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
// Each way of joining is a flow of its own:
// - BoAwardCoinJoin: the coin confirmation and the coin join, judged by the
//   room's joins when its answer is lost;
// - BoAwardSeatOrder: the seat order of a paid room (the pay pop-up, the
//   order, paid from the balance or in the payment app);
// - BoAwardPaidJoin: the join of a paid seat (the room read before it, and
//   again when it does not go through);
// - BoAwardPendingOffer: a paid join not made offered again ("稍后" / "重试").
// This class holds what they share: the entry points the screens call, the
// room given last, the join accepted, the throw and the result alert.
//
// A paid order whose join does not go through (a refused join, the payment
// app still processing) is kept as a pending join (BoAwardPendingJoins) and
// offered again. The lobby offers the account's oldest pending join, and the
// unopened room its own, with offerPendingJoins(). A room with a seat known
// paid is joined with that seat (no pay pop-up): it is never paid for again.
// The result alert's room is always the room joined.
//
// The host owns the join (it is the join's parent). The throw covers the
// host's view until the result alert is answered.
class BoAwardJoin : public QObject, public AliOrderManageDelegate {
  Q_OBJECT
 public:
  // A coin join whose answer was lost, made as the room read again shows:
  // its dice are not known.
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
  // The room's screen: the room it shows.
  std::function<QString()> roomShown;

  // The join of the screen the user is on for the room `prizemessageid`:
  // that room's unopened room, else the lobby; none when neither shows.
  static BoAwardJoin* onScreenFor(const QString& prizemessageid);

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
  friend class BoAwardCoinJoin;
  friend class BoAwardSeatOrder;
  friend class BoAwardPaidJoin;
  friend class BoAwardPendingOffer;
  friend class BoAwardPaymentRelay;

  // A join whose answer was lost and that the room read again does not
  // show (yet): the server may still be making it.
  static QString joinNotKnownText();

  // A paid join reads the room first, then sends (BoAwardPaidJoin); a coin
  // join judges the same join still awaiting its verdict, reads the room,
  // then sends (BoAwardCoinJoin).
  void joinRoom(const BoAwardJoinRoom& room, bool useRMB);
  // A join accepted: the room's hook, then the throw of the reply's dice or
  // code, or, without them, `msg` and the room's reload.
  void accepted(const BoAwardJoinRoom& room, const BoAwardShakeResult& data, bool useRMB,
                const QString& msg);
  void throwFor(const BoAwardJoinRoom& room, const QString& dice, const QString& boCode,
                bool useRMB);
  void removeDiceView();

  QPointer<ViewController> m_host;
  Origin m_origin;
  BoAwardJoinRoom m_room;
  QPointer<BoAwardDiceView> m_diceView;
  QPointer<BoAwardPayCodeForRMBAlartView> m_payView;
};
