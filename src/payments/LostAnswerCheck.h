#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtGlobal>
#include <functional>
#include <optional>

#include "payments/WriteTrace.h"

// A write that spends coins or the bonus (a purchase, a recharge, a room
// join, phone credit or lottery bets paid in coins) may be carried out by the
// server even when its answer never comes back (ResultStatus::Unanswered: the
// request went out, no answer came), or when the app is ended before it came.
// Such a write is never told as failed on a guess, and never as done on
// anything but the trace the server keeps of that write itself: its rows in
// the account's histories (WriteTrace), or what its kind reads (a room join:
// the account's joins of the room). Figures another write could have moved
// (the coins, the bonus) decide nothing.
//
// 1. Right before the write goes out, behind the HUD, what it will be judged
//    against is read (readBefore): where each history it leaves a row in
//    stands. When that cannot be read the write is not sent and the user reads
//    why. The write is then kept (PendingWrites, on disk) until its answer
//    comes (answered).
// 2. When its answer is lost, the server is read again behind the HUD (run):
//    its rows newer than the read of step 1, unclaimed and not left by another
//    write of the app made since, show it done: the success step the answer
//    would have led to.
// 3. Otherwise (not shown, or the server unreadable or too slow) the result
//    is not known yet: the user is told so and where to look before trying
//    again (notKnownText), and the write stays kept for its account. Its trace
//    is read again a little later, a few times, without holding the screen; a
//    read that shows it done ends it and tells it (the write's tell, or its
//    kind's shownLater). A write kept when the app ends is judged the same way
//    at the account's next launch or sign-in (start()), unless it is older than
//    kMaxAgeHours.
// 4. The same write (the same key) tapped again while it is kept is first
//    judged: shown done, the caller tells it done and sends nothing; not shown,
//    the earlier one's checks end and the new one is sent as usual; its trace
//    unreadable, nothing is sent and the user reads why.
//
// Each read is bounded by its own time-out ([lost_answers] settings).
// What a trace cannot tell apart: the same write made elsewhere (another
// device of the account buying the same prize for the same price, say) between
// the read before and the read after stands in for it.
//
// What may run at once on one kept write, and what each pair does:
// - One judgement at a time: a judgement asked for while another of the same
//   write is under way (a later read, the launch's or a sign-in's, a retry's,
//   run()'s) joins it and takes its verdict. A write it shows done is ended
//   once and told once: by the retry or run() waiting on it when there is
//   one (its screen's success step), else by the later read.
// - The same write under way (from readBefore() until it is told, or, sent,
//   until its answer or run()'s verdict is in): another readBefore() of it (a
//   second tap) sends nothing and tells nothing; the first tells.
// - A write that left the kept list while a judgement read the server (its
//   answer came, another judgement ended it, it was dropped) is judged by how
//   it left, remembered for the run: made or shown done is done, and never
//   taken as not made by a judgement that began before.
// - Signed out, or another sign-in, while a judgement read the server: its
//   verdict says nothing (the write stays kept for its account's next
//   sign-in); a readBefore() under way sends nothing.
// - forgetPending(): every read and judgement under way says nothing after it.
namespace LostAnswerCheck {

// A write kept longer than this is no longer judged: everything the server
// does for a write (a payment it settles, an order it releases) is done
// within minutes, and the later reads of the run and of the next launches have
// had their say by then; the histories it would be looked for in have moved on.
inline constexpr int kMaxAgeHours = 24;

// What a later read that shows the write done tells the user, wherever they
// are: the notifications posted (the figures, the pool fetched again), then
// an outcome alert.
struct Tell {
  QString title = {};
  QString text = {};
  QString button = QStringLiteral("确定");
  QStringList posts = {};
};

// A write as the check knows it.
struct Write {
  // The same write tapped again has the same key (the recharge of 1,000
  // coins for 10.00 from the bonus, the seat of a room...).
  QString key = {};
  // A kind registered with registerKind(): what it reads before and after,
  // and what a later read that shows it done does. None: judged by `rows`,
  // and `tell` told.
  QString kind = {};
  QVariantMap what = {};  // the kind's own values (the room...)
  // What it leaves in the account's histories.
  QList<WriteTrace::Row> rows = {};
  Tell tell = {};
  // The HUD holds the screen while it is read before and judged after; a
  // write made without a screen (a seat joined from a later read) goes
  // without it.
  bool hud = true;
};

// A write on its way: given to `send` by readBefore(), handed back with its
// answer (answered()) or its answer lost (run()).
struct Sent {
  Write write = {};
  // Kept while its answer is awaited; 0 for a write that takes nothing by
  // itself (not read before, not kept).
  quint64 id = 0;
  // What it is judged against, as read right before it went out.
  QVariantMap before = {};
};

// Why a read came to nothing: the server's message when it refused the read
// (an account signed in elsewhere...), else the network failure text.
using BeforeRead =
    std::function<void(const std::optional<QVariantMap>& before, const QString& why)>;
using JudgeRead = std::function<void(std::optional<bool> shown, const QString& why)>;

// A kind of write that reads its own trace, or tells its own way.
struct Kind {
  // What the write is judged against, read right before it goes out (none:
  // unreadable). Empty: where the histories of its rows stand.
  std::function<void(const QVariantMap& what, BeforeRead told)> before = {};
  // Whether the server shows it done since `before` (none: unreadable).
  // Empty: its rows.
  std::function<void(const QVariantMap& what, const QVariantMap& before, JudgeRead told)> judge =
      {};
  // Whether a kept write holds what `judge` needs (a store damaged or edited
  // may not): one that does not is dropped, never judged, never told done.
  // Empty: anything will do.
  std::function<bool(const QVariantMap& what, const QVariantMap& before)> whole = {};
  // Runs once when a later read shows it done (`before`: what it was judged
  // against). Empty: the write's tell.
  std::function<void(const QVariantMap& what, const QVariantMap& before)> shownLater = {};
};
// Areas register their kinds once, at start.
void registerKind(const QString& name, Kind kind);

// The HUD's text while the server is read again.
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

// What the user reads when the server does not show the write done: the
// result of `action` ("购买", "充值", "参与", "支付") is not known yet, and
// where to look before trying again.
QString notKnownText(const QString& action, const QString& where);

// The settings: how long one read of the server may take, and when (seconds
// after the user was told the result is not known yet) it is read again.
int readTimeout();
QList<int> recheckAfter();

// Step 1 (and 4): shows the HUD (touches blocked). For a write that may
// spend by itself (`spends`: a money order with the bonus applied, say), what
// it is judged against is read and the write kept; `send` then runs with it,
// the HUD still up (the write shows it on). Unreadable within readTimeout():
// the HUD goes and `notSent` runs with why (nothing was sent). A write that
// does not spend by itself and is not kept goes out at once, unkept. When the
// same write is kept and shows done, the HUD goes and `earlierDone` runs in
// place of `send`. The same write still under way: nothing runs.
//
// A write kept here must be handed back: answered() with its answer (also
// when it never went out), or run() with its answer lost.
void readBefore(bool spends, const Write& write, std::function<void(const Sent& sent)> send,
                std::function<void(const QString& msg)> notSent, std::function<void()> earlierDone);

// The write's answer came: `made` when the server says it did what it leaves
// rows for (so they are its own), else refused. It is no longer kept.
void answered(const Sent& sent, bool made);

// Steps 2 and 3: shows `checking` in the HUD (touches blocked), judges the
// write and, with the HUD gone, calls `told` with whether it shows done. Not
// shown: it stays kept, and is judged again at recheckAfter(), while the same
// account is signed in, until it shows done (then its tell or its kind's
// shownLater runs, once), the times run out, or the same write is tapped again.
void run(const QString& checking, const Sent& sent, std::function<void(bool done)> told);

// At launch, once every area has registered its kinds: drops the kept writes
// older than kMaxAgeHours or without what they are judged against, judges the
// signed-in account's others now and at recheckAfter(), and does the same for
// the account of every later sign-in.
void start();

// Forgets every kept write and every check and read under way (tests).
void forgetPending();

}  // namespace LostAnswerCheck
