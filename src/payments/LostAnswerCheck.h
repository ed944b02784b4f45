#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>

// A write that spends coins or the bonus (a purchase, a recharge, a room
// join, phone credit or lottery bets paid in coins) may be carried out by the
// server even when its answer never comes back (ResultStatus::Unanswered: the
// request went out, no answer came). Such a write is never told as failed on
// a guess, and never as done on figures the app merely remembered:
//
// 1. Right before the write goes out, behind the HUD, the user's record
//    (coins, bonus, the prizes held) is read from the server (readBefore).
//    When it cannot be read the write is not sent and the user reads why.
// 2. When its answer is lost, the record is read again behind the HUD (run).
//    The write counts as done only when every figure it moves has moved at
//    least the whole way since the read of step 1: coins down by what it
//    costs, coins up by what it buys, the bonus down by what it paid, the
//    prizes held up by the units it bought. Done: the success step the answer
//    would have led to.
// 3. Otherwise (a figure unchanged or moved part of the way, the record
//    unreadable or too slow) the result is not known yet: the user is told so
//    and where to look before trying again (notKnownText), and the record is
//    read again a little later, a few times, without holding the screen. A
//    server slower than the app's time-out shows the write done this way; the
//    read refreshes every screen showing the figures, and the caller's
//    `shownLater` runs once.
//
// Both reads are bounded by their own time-out ([lost_answers] settings).
// What the figures cannot tell apart: another change of the same figures
// between the two reads (another device of the same account, a refund landing
// then). It can only make a write done look not known (a figure moved less),
// or, when it moves every figure by as much at once, stand in for it.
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

  bool shownBetween(const Figures& before, const Figures& after) const;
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
// `notSent` runs with the message (nothing was sent).
void readBefore(std::function<void(const Figures& before)> send,
                std::function<void(const QString& msg)> notSent);
// readBefore() for a write that may spend the figures (`spends`: a money
// order with the bonus applied, say); one that does not is sent at once,
// with the HUD up and no figures.
void readBeforeIf(bool spends, std::function<void(const Figures& before)> send,
                  std::function<void(const QString& msg)> notSent);

// Steps 2 and 3: shows `checking` in the HUD (touches blocked), reads the
// user's record again and, with the HUD gone, calls `told` with whether it
// shows `effect` against `before`. Not shown: the record is read again at
// recheckAfter(), while the same account is signed in, until it shows the
// effect (then `shownLater` runs, once) or the times run out.
void run(const QString& checking, const Figures& before, const Effect& effect,
         std::function<void(bool done)> told, std::function<void()> shownLater = {});

}  // namespace LostAnswerCheck
