#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <map>
#include <optional>

class SandboxServer;

// The server's book of money: every money order (the payment app's) and card
// trade (the gateway's) it opened, in integer cents, with what paying it
// buys. An entry settles at most once, whichever way its payment arrives (the
// payment page's answer, its notification, the gateway's status query, the
// balance at once); a repeat is answered as already paid and credits
// nothing. A failed, cancelled, released or replaced entry never settles, and
// the bonus (and the prize stock) it held goes back. An entry still waiting
// for its payment kUnpaidLifetimeMs after it was opened (on the server's
// clock) is released; one whose payment is under way is not.
//
// A payment delivers what it bought or takes nothing: an entry whose goods
// are gone (its unpaid prize deleted, sold or released, its purchase no
// longer waiting, its room drawn or closed) cannot start a payment, and one
// whose payment was already taken settles as Refunded: the money goes back
// to the payer ("refundedCents"), the bonus it held to the bonus balance.
//
// An unpaid prize order is paid through one entry at a time: a new payment of
// it replaces the entries still open (their trade or page can no longer be
// paid) and is refused while one is being paid or once one is settled.
//
// Tests read it in-process (SandboxLedger::of(server).entries()); the
// "/sandbox/ledger" route serves the same to a client on this machine.
class SandboxLedger {
 public:
  enum class Kind {
    CoinRecharge,  // coins to the account ("coins")
    BonusTopUp,    // the cash bonus balance goes up by "bonusCents"
    Prize,         // the prize purchase waiting under the entry's id is granted
    UnpaidPrize,   // the unpaid prize order waiting under the entry's id is paid
    RoomSeat,      // the money order becomes paid: one seat of its room
    Plain,         // paid and nothing more (the try-out order of "--try-payment")
  };
  enum class Status { Open, Processing, Settled, Failed, Cancelled, Released, Replaced, Refunded };
  // Who takes the entry's money: the payment app's page, the card gateway, or
  // the bonus alone (settled when it is opened).
  enum class Road { PaymentApp, Card, Balance };

  struct Entry {
    QString id = {};  // the money order or trade number
    QString accountId = {};
    Kind kind = Kind::RoomSeat;
    qint64 amountCents = 0;  // what the payment brings
    qint64 heldCents = 0;    // taken from the bonus balance when the order was made
    qint64 coins = 0;        // CoinRecharge
    qint64 bonusCents = 0;   // BonusTopUp
    QString payid = {};      // UnpaidPrize: the unpaid order it pays
    Road road = Road::PaymentApp;
    QString subject = {};
    Status status = Status::Open;
    int settlements = 0;       // 0 or 1
    int repeats = 0;           // settlements refused as already paid
    QString settledBy = {};    // "page", "notify", "gateway", "balance"
    qint64 refundedCents = 0;  // Refunded: the money given back to the payer
    qint64 openedAtMs = 0;     // on the server's clock
  };

  // An order waiting this long for its payment ends unpaid.
  static constexpr qint64 kUnpaidLifetimeMs = 30 * 60 * 1000;

  // The book of one server, empty at first. Each time it is asked for, the
  // orders whose time to be paid is over end first.
  static SandboxLedger& of(SandboxServer& server);

  // Opens an entry, taking its heldCents from the account's bonus; false
  // (nothing changed) for an empty id, one already in the book or a bonus
  // that does not hold heldCents.
  bool open(const Entry& entry);

  // Before a new payment of the account's unpaid order `payid`: the message
  // that refuses it while a payment of the order is under way or done;
  // otherwise nothing, and the order's open entries are replaced.
  std::optional<QString> beginPaymentOf(const QString& accountId, const QString& payid);
  static const QString kPaymentUnderWayText;  // "该订单正在支付中，请稍后再试"
  static const QString kPaidText;             // "订单不存在或已支付"
  // Whether a payment of the account's unpaid order `payid` is being paid
  // (the payer's side took the money and is finishing): the prize is then
  // not to be deleted, sold, given or claimed.
  bool paymentUnderWay(const QString& accountId, const QString& payid);
  // The order's entries still waiting for a payment end with `status`
  // (Cancelled when its prize changed hands or left, Released when it went
  // unpaid): what they held goes back and they can no longer be paid.
  void closeOpenPaymentsOf(const QString& accountId, const QString& payid, Status status);

  // Why the open or processing entry can no longer deliver what it bought
  // (its goods are gone); nothing while it can, or for an unknown entry.
  std::optional<QString> undeliverable(const QString& id);

  enum class Settlement { Settled, AlreadySettled, NotPayable, Refunded };
  // Settles the entry and credits what it bought, once. AlreadySettled for a
  // repeat, NotPayable for an unknown, failed, cancelled, released or
  // refunded entry; Refunded when its goods are gone (nothing credited, the
  // payment given back).
  Settlement settle(const QString& id, const QString& by);
  // The goods of a settled entry are taken back (a treasure room's code that
  // did not win, a seat of a room that ended): its whole price, what its
  // payment brought and the bonus it held, goes to the account's bonus
  // balance with a row named `name`, once. The entry then reads Refunded with
  // its settlement kept (settlements 1, "refundedCents" the whole price); one
  // refunded when it settled has none, its payment having gone back the way
  // it came. False when the entry is not settled.
  bool refundToBonus(const QString& id, const QString& name);
  // Open -> Processing (a payment the payer's side still processes).
  void markProcessing(const QString& id);
  // An open or processing entry ends without money: Failed, Cancelled,
  // Released or Replaced. The bonus it held goes back and its card trade
  // closes. False when it was not open.
  bool close(const QString& id, Status status);

  // The entry, or nullptr. (Each look-up first ends the entries whose time
  // to be paid is over.)
  const Entry* find(const QString& id);
  // Every entry, in the order they were opened.
  QList<Entry> entries();
  // The entries as the "/sandbox/ledger" route sends them.
  QVariantList toVariant();

  static QString statusName(Status status);
  static QString kindName(Kind kind);
  static QString roadName(Road road);

 private:
  explicit SandboxLedger(SandboxServer& server) : m_server(server) {}
  void credit(const Entry& entry);
  std::optional<QString> goodsGone(const Entry& entry);
  // Releases the open entries older than kUnpaidLifetimeMs.
  void expireUnpaid();
  static QString payKey(const QString& accountId, const QString& payid) {
    return accountId + QLatin1Char('\n') + payid;
  }

  SandboxServer& m_server;
  std::map<QString, Entry> m_entries;
  QStringList m_order;
  qsizetype m_expiredUpTo = 0;  // m_order before it has had its time
  bool m_expiring = false;
  QHash<QString, QStringList> m_byPayment;  // payKey() -> the entries paying it
};
