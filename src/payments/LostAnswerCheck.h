#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

// A write that spends coins or the bonus (a purchase, a recharge, a room
// join, phone credit or lottery bets paid in coins) whose answer was lost
// (ResultStatus::Unanswered: the request went out, no answer came back) may
// have been carried out. The screen does not tell it as failed: before the
// user can try again it says the result is being checked, reads the user's
// record again (coins, bonus, the prizes held) and tells what the figures
// show: done, with the success step the answer would have led to, or the
// network text.
//
// How "the figures show it" is judged: the record as the app held it when
// the request went out (before) against the record read again (after). The
// request counts as done only when every figure it moves has moved at least
// the whole way: coins down by what it costs (price x count), coins up by
// what it buys, the bonus down by what it paid, the prizes held up by the
// units it bought. A figure unchanged, or moved part of the way, counts as
// not done, and so does a record that cannot be read again. What this cannot
// see, and errs on:
// - a change the app had not read before the request went out (its own
//   refresh still on the way, another device): it can hide the request, or,
//   only when every figure moved by as much at once, stand in for it;
// - a request the server is still carrying out when the record is read
//   (a server slower than the app's time-out) shows nothing yet.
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

// Shows `checking` in the HUD (touches blocked), reads the user's record
// again and, with the HUD gone, calls `told` with whether it shows `effect`
// against `before`. The refresh updates every screen that shows the figures.
void run(const QString& checking, const Figures& before, const Effect& effect,
         std::function<void(bool done)> told);

}  // namespace LostAnswerCheck
