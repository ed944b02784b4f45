#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

// A write that spends coins or the bonus (a purchase, a recharge, a room
// join, phone credit or lottery bets paid in coins) may be carried out by the
// server even when its answer never comes back (ResultStatus::Unanswered: the
// request went out, no answer came). Such a write is never told as failed on
// a guess, and never as done on anything but what it did itself:
//
// 1. Right before the write goes out, behind the HUD, the user's record
//    (coins, bonus, the prizes held) is read from the server (readBefore).
//    When it cannot be read the write is not sent and the user reads why.
// 2. When its answer is lost, the server is read again behind the HUD (run).
//    A write the server keeps a trace of (a room join: the account's entries
//    of the room) is judged by that trace alone. Any other is done only when
//    every figure it moves has moved by exactly its amount since the read of
//    step 1: coins down by what it costs, coins up by what it buys, the bonus
//    down by what it paid, the prizes held up by the units it bought. A figure
//    that moved by less, or by more (another change of it meanwhile), does
//    not show it. Done: the success step the answer would have led to.
// 3. Otherwise (not shown, or the server unreadable or too slow) the result
//    is not known yet: the user is told so and where to look before trying
//    again (notKnownText), and the write stays pending for the signed-in
//    account. The server is read again a little later, a few times, without
//    holding the screen; a read that shows it done ends it and runs its
//    `shownLater` once (which tells the user and refreshes what shows it).
// 4. The same write (the same key) tapped again while it is pending is first
//    judged on the read made before it goes out: shown done, the caller tells
//    it done and sends nothing; otherwise the earlier one's checks end and the
//    new one is sent as usual.
//
// Each read is bounded by its own time-out ([lost_answers] settings).
// What the figures cannot tell apart: another change of exactly the same
// figures by exactly the same amounts between the two reads (the same write
// made from another device, say) stands in for the write.
namespace LostAnswerCheck {

// The figures of the signed-in user's record, in whole units: an unreadable
// figure counts as 0.
struct Figures {
  qint64 coins = 0;       // "allpoints"
  qint64 bonusCents = 0;  // "totalbonus" (yuan)
  qint64 prizes = 0;      // "prizecount": paid, not exchanged

  // The record as the app holds it now.
  static Figures ofUser();
};

// What a request does to the figures when the server carries it out. The
// fields left at 0 are not looked at; an effect with none set never shows.
struct Effect {
  qint64 coinsSpent = 0;
  qint64 coinsGained = 0;
  qint64 bonusSpentCents = 0;
  qint64 prizesGained = 0;

  // Every figure it names moved by exactly its amount from `before` to `after`.
  bool shownBetween(const Figures& before, const Figures& after) const;
};

// A read of a write's own trace on the server: whether it shows the write
// done, none when it could not be read. `told` is called once.
using TraceRead = std::function<void(std::function<void(std::optional<bool> shown)> told)>;

// A write whose answer was lost, as the check knows it.
struct Write {
  // The same write tapped again has the same key (the recharge of 1,000
  // coins for 10.00 from the bonus, the seat of a room...).
  QString key = {};
  // The figures read right before it went out, and what it does to them.
  Figures before = {};
  Effect effect = {};
  // Where the server keeps a trace of it: judged by that alone.
  TraceRead trace = {};
  // Runs once when a later read shows it done: tells the user what happened
  // and refreshes what shows it.
  std::function<void()> shownLater = {};
};

// The HUD's text while the record is read again.
extern const QString kCheckingPurchaseText;  // "正在确认购买结果"
extern const QString kCheckingRechargeText;  // "正在确认充值结果"
extern const QString kCheckingJoinText;      // "正在确认参与结果"

// Where the user sees what a write did.
extern const QString kSeePoolAndCoins;   // "我的奖池或我的摇币"
extern const QString kSeePoolAndBonus;   // "我的奖池或我的奖金"
extern const QString kSeeCoinsAndBonus;  // "我的摇币或我的奖金"
extern const QString kSeeCoins;          // "我的摇币"
extern const QString kSeeBonus;          // "我的奖金"
extern const QString kSeeRooms;          // "我的博奖"

// What the user reads when the figures cannot show the write done: the
// result of `action` ("购买", "充值", "参与", "支付") is not known yet, and
// where to look before trying again.
QString notKnownText(const QString& action, const QString& where);

// The settings: how long one read of the record may take, and when (seconds
// after the user was told the result is not known yet) it is read again.
int readTimeout();
QList<int> recheckAfter();

// Step 1: shows the HUD (touches blocked) and reads the user's record. With
// it read, `send` runs with its figures, the HUD still up (the write shows it
// on). When it cannot be read within readTimeout(), the HUD goes and
// `notSent` runs with the message (nothing was sent). When the write `key`
// is pending (step 4) and the record shows it done, the HUD goes and
// `earlierDone` runs in place of `send`.
void readBefore(const QString& key, std::function<void(const Figures& before)> send,
                std::function<void(const QString& msg)> notSent, std::function<void()> earlierDone);
// readBefore() for a write that may spend the figures (`spends`: a money
// order with the bonus applied, say). One that does not, and is not pending,
// is sent at once, with the HUD up and no figures.
void readBeforeIf(bool spends, const QString& key, std::function<void(const Figures& before)> send,
                  std::function<void(const QString& msg)> notSent,
                  std::function<void()> earlierDone);

// Step 4 on its own, for a write judged by its trace: when `key` is pending
// for the signed-in account, it is judged now (its trace read again, or the
// record against `figures` when given, else read). `then(true)`: it shows
// done (and is no longer pending); `then(false)`: not shown, or nothing
// pending, and its checks end. Shows no HUD of its own.
void judgeEarlier(const QString& key, const std::optional<Figures>& figures,
                  std::function<void(bool earlierDone)> then);
// Whether `key` is pending for the signed-in account.
bool isPending(const QString& key);

// Steps 2 and 3: shows `checking` in the HUD (touches blocked), judges the
// write and, with the HUD gone, calls `told` with whether it shows done. Not
// shown: it is pending, and judged again at recheckAfter(), while the same
// account is signed in, until it shows done (then its `shownLater` runs,
// once), the times run out, or the same write is tapped again.
void run(const QString& checking, const Write& write, std::function<void(bool done)> told);

// Forgets every pending write (tests).
void forgetPending();

}  // namespace LostAnswerCheck
