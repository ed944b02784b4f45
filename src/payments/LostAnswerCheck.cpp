#include "payments/LostAnswerCheck.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <algorithm>
#include <map>
#include <memory>

#include "core/model/FLNotificationNames.h"
#include "core/model/SignedInUserWatch.h"
#include "core/model/UserInfoItem.h"
#include "core/net/BaseAPI.h"
#include "core/net/ServerSettings.h"
#include "core/ui/FLAlertView.h"
#include "payments/PaymentsLog.h"
#include "payments/PendingWrites.h"
#include "payments/WalletHistory.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ProgressHUD.h"

namespace LostAnswerCheck {

const QString kCheckingPurchaseText = QStringLiteral("正在确认购买结果");
const QString kCheckingRechargeText = QStringLiteral("正在确认充值结果");
const QString kCheckingJoinText = QStringLiteral("正在确认参与结果");

const QString kSeePoolAndCoins = QStringLiteral("我的奖池或我的摇币");
const QString kSeePoolAndBonus = QStringLiteral("我的奖池或我的奖金");
const QString kSeeCoinsAndBonus = QStringLiteral("我的摇币或我的奖金");
const QString kSeeCoins = QStringLiteral("我的摇币");
const QString kSeeBonus = QStringLiteral("我的奖金");
const QString kSeeRooms = QStringLiteral("我的博奖");

namespace {

using PendingWrites::Entry;
using WriteTrace::Book;

constexpr int kDefaultReadTimeout = 10;
const QList<int> kDefaultRecheckAfter{15, 60, 180};
const QString kGroup = QStringLiteral("lost_answers");

std::map<QString, Kind>& kinds() {
  static std::map<QString, Kind> registered;
  return registered;
}

const Kind* kindOf(const QString& name) {
  if (name.isEmpty()) return nullptr;
  const auto it = kinds().find(name);
  return it == kinds().end() ? nullptr : &it->second;
}

// The session reads speak for: every sign-in gives a new sign, a sign-out none.
QString session() {
  return UserInfoItem::sharedUser().sign();
}

// The kept writes whose later reads run in this process, each with the token
// of its run of them: a run started again (a sign-in) or ended (the write
// judged, forgetPending()) stops the one before.
QHash<quint64, quint64>& checks() {
  static QHash<quint64, quint64> tokens;
  return tokens;
}
quint64& lastToken() {
  static quint64 value = 0;
  return value;
}
void stopChecks(quint64 id) {
  checks().remove(id);
}
// Moved on by forgetPending(): a read begun before it says nothing after it.
quint64& generation() {
  static quint64 value = 0;
  return value;
}

// The kept writes whose answer this process still awaits (until their answer
// comes, or run()'s verdict): their rows may be in the histories already, and
// count against the writes that went out before them.
QSet<quint64>& awaited() {
  static QSet<quint64> ids;
  return ids;
}

// The writes under way, by account and key: from readBefore() until the
// write is told, or, sent and kept, until its answer or run()'s verdict.
QSet<QString>& turns() {
  static QSet<QString> keys;
  return keys;
}
// The turn each kept write on its way holds.
QHash<quint64, QString>& turnsOfSent() {
  static QHash<quint64, QString> held;
  return held;
}
QString turnOf(const QString& who, const QString& key) {
  return who + QLatin1Char('\n') + key;
}
void endTurnOf(quint64 id) {
  const auto it = turnsOfSent().constFind(id);
  if (it == turnsOfSent().constEnd()) return;
  turns().remove(*it);
  turnsOfSent().erase(it);
}

// How each kept write of this run left the kept list, for the judgements
// that end after it left.
enum class Ending { Made, NotMade, ShownDone, Replaced, Dropped };
constexpr qsizetype kMaxEndings = 256;
struct Endings {
  QHash<quint64, Ending> how;
  QList<quint64> order;
};
Endings& endings() {
  static Endings kept;
  return kept;
}
void noteEnding(quint64 id, Ending how) {
  Endings& e = endings();
  if (!e.how.contains(id)) e.order.append(id);
  e.how.insert(id, how);
  while (e.order.size() > kMaxEndings)
    e.how.remove(e.order.takeFirst());
}
std::optional<Ending> endingOf(quint64 id) {
  const auto it = endings().how.constFind(id);
  if (it == endings().how.constEnd()) return std::nullopt;
  return *it;
}
bool endedDone(quint64 id) {
  const auto how = endingOf(id);
  return how == Ending::Made || how == Ending::ShownDone;
}

// `done` called once: with what `read` gives within readTimeout(), else with
// nothing and the network failure text. A late answer is dropped.
template <class T>
using Told = std::function<void(const std::optional<T>&, const QString& why)>;
template <class T>
void bounded(std::function<void(Told<T>)> read, Told<T> done) {
  struct Wait {
    bool over = false;
    MainQueue::TaskId timer = 0;
  };
  auto wait = std::make_shared<Wait>();
  wait->timer = MainQueue::main().postAfter(readTimeout(), [wait, done] {
    if (std::exchange(wait->over, true)) return;
    qCInfo(lcPayments) << "the server did not answer in time";
    done(std::nullopt, BaseAPI::kNetworkFailureText);
  });
  read([wait, done](const std::optional<T>& value, const QString& why) {
    if (std::exchange(wait->over, true)) return;
    MainQueue::main().cancel(wait->timer);
    done(value, value ? QString() : why);
  });
}

QList<Book> booksOf(const QList<WriteTrace::Row>& rows) {
  QList<Book> books;
  for (const WriteTrace::Row& row : rows)
    if (!books.contains(row.book)) books << row.book;
  return books;
}

// Where each of `books` stands now, one after the other.
void readMarks(QList<Book> books, QVariantMap marks, Told<QVariantMap> done) {
  if (books.isEmpty()) return done(marks, QString());
  const Book book = books.takeFirst();
  WalletHistory::readMark(book,
                          [book, books, marks, done](const auto& mark, const QString& why) mutable {
                            if (!mark) return done(std::nullopt, why);
                            marks.insert(WriteTrace::bookName(book), *mark);
                            readMarks(books, marks, done);
                          });
}

// The rows of `books` newer than their marks in `before`, newest first.
void readFresh(QList<Book> books, QVariantMap before, QList<WriteTrace::Seen> fresh,
               Told<QList<WriteTrace::Seen>> done) {
  if (books.isEmpty()) return done(fresh, QString());
  const Book book = books.takeFirst();
  if (!before.contains(WriteTrace::bookName(book)))
    return done(std::nullopt, BaseAPI::kNetworkFailureText);
  WalletHistory::readSince(
      book, before.value(WriteTrace::bookName(book)).toString(),
      [books, before, fresh, done](const auto& rows, const QString& why) mutable {
        if (!rows) return done(std::nullopt, why);
        fresh += *rows;
        readFresh(books, before, fresh, done);
      });
}

// What `write` is judged against, read now.
void readBaseline(const Write& write, Told<QVariantMap> done) {
  const Kind* kind = kindOf(write.kind);
  bounded<QVariantMap>(
      [write, kind](Told<QVariantMap> told) {
        if (kind && kind->before) return kind->before(write.what, told);
        readMarks(booksOf(write.rows), {}, told);
      },
      std::move(done));
}

// Whether a kept write holds what it is judged against: a kind this app
// knows, and what the kind reads or a mark for each history of its rows.
bool judgeable(const Entry& entry) {
  const Kind* kind = kindOf(entry.kind);
  if (!entry.kind.isEmpty() && !kind) return false;
  if (kind && kind->judge) return !kind->whole || kind->whole(entry.what, entry.before);
  if (entry.rows.isEmpty()) return false;
  const QList<Book> books = booksOf(entry.rows);
  return std::all_of(books.cbegin(), books.cend(),
                     [&](Book book) { return entry.before.contains(WriteTrace::bookName(book)); });
}

// A judgement: shown done, and the history rows it takes.
struct Verdict {
  bool shown = false;
  QStringList claims;
};

void judge(const Entry& entry, Told<Verdict> done) {
  const Kind* kind = kindOf(entry.kind);
  bounded<Verdict>(
      [entry, kind](Told<Verdict> told) {
        if (kind && kind->judge)
          return kind->judge(entry.what, entry.before,
                             [told](std::optional<bool> shown, const QString& why) {
                               if (!shown) return told(std::nullopt, why);
                               told(Verdict{*shown, {}}, QString());
                             });
        readFresh(booksOf(entry.rows), entry.before, {},
                  [entry, told](const auto& fresh, const QString& why) {
                    if (!fresh) return told(std::nullopt, why);
                    QList<WriteTrace::Row> own = PendingWrites::madeAfter(entry.account, entry.seq);
                    for (const Entry& other : PendingWrites::of(entry.account))
                      if (other.seq > entry.seq && awaited().contains(other.id)) own += other.rows;
                    const auto found = WriteTrace::find(entry.rows, *fresh,
                                                        PendingWrites::claimed(entry.account), own);
                    told(found ? Verdict{true, *found} : Verdict{}, QString());
                  });
      },
      std::move(done));
}

// The write shows done: its rows are its own, and it is no longer kept. Its
// later reads, finding it gone, stop.
void ended(const Entry& entry, const Verdict& verdict) {
  PendingWrites::claim(entry.account, verdict.claims);
  PendingWrites::remove(entry.id);
  noteEnding(entry.id, Ending::ShownDone);
}

// The write is no longer kept, its result unknown (too old, or without what
// it is judged against).
void drop(const Entry& entry) {
  PendingWrites::remove(entry.id);
  noteEnding(entry.id, Ending::Dropped);
  stopChecks(entry.id);
}

// A later read showed it done: told wherever the user is.
void tellLater(const Entry& entry) {
  if (const Kind* kind = kindOf(entry.kind); kind && kind->shownLater)
    return kind->shownLater(entry.what, entry.before);
  NotificationCenter& center = NotificationCenter::defaultCenter();
  for (const QVariant& name : entry.tell.value("posts").toList())
    center.post(name.toString());
  FLAlertView::showOutcomeAlert(entry.tell.value("title").toString(),
                                entry.tell.value("text").toString(),
                                {entry.tell.value("button").toString()});
}

QVariantMap tellMap(const Tell& tell) {
  return {{"title", tell.title},
          {"text", tell.text},
          {"button", tell.button},
          {"posts", QVariant(tell.posts)}};
}

// What a judgement found, as each of those waiting on it takes it.
enum class Outcome {
  Done,        // shown done (ended now, or it had left the list done)
  NotShown,    // still kept, not shown done
  Unreadable,  // still kept, the server could not be read (`why`)
  Gone,        // no longer kept, and not done
  Switched,    // signed out or another sign-in meanwhile: says nothing
};
struct Found {
  Outcome outcome = Outcome::Unreadable;
  Entry entry = {};            // as it was judged
  QString why = {};            // for Unreadable
  bool endedBefore = false;    // Done: it had left the list done (its teller told it)
  bool toldElsewhere = false;  // Done: another waiting on the judgement tells it
  bool joined = false;         // it joined a judgement begun before it asked
};
using Waiter = std::function<void(const Found& found)>;

// A judgement under way, and those waiting on it: `tells` when the waiter
// tells the user the write done itself (a retry, run()).
struct Judgement {
  Entry entry;
  QString session;
  struct Waiting {
    bool tells = false;
    Waiter waiter;
  };
  QList<Waiting> waiting;
};
QHash<quint64, std::shared_ptr<Judgement>>& judgements() {
  static QHash<quint64, std::shared_ptr<Judgement>> underWay;
  return underWay;
}

// What the judgement's verdict says of the write now.
Found conclude(const Judgement& j, const std::optional<Verdict>& verdict, const QString& why) {
  Found found{.entry = j.entry, .why = why};
  const bool switched = session() != j.session || SignedInUserWatch::account() != j.entry.account;
  const auto kept = PendingWrites::find(j.entry.id);
  // It left the list done while the server was read (its answer came, or
  // another judgement ended it): done, whatever this read says.
  if (!kept && endedDone(j.entry.id) && !switched) {
    found.outcome = Outcome::Done;
    found.endedBefore = true;
    return found;
  }
  // The server could not be read (its refusal may be what ended the session).
  if (!verdict) return found;
  // Signed out or switched while it was read: it says nothing of the write.
  if (switched) {
    found.outcome = Outcome::Switched;
    return found;
  }
  if (!kept) {
    // Refused, or replaced by the same write sent again: not made. Dropped
    // meanwhile (too many kept): as it reads.
    const auto how = endingOf(j.entry.id);
    if (how != Ending::NotMade && how != Ending::Replaced && verdict->shown) {
      PendingWrites::claim(j.entry.account, verdict->claims);
      noteEnding(j.entry.id, Ending::ShownDone);
      found.outcome = Outcome::Done;
    } else {
      found.outcome = Outcome::Gone;
    }
    return found;
  }
  if (verdict->shown) {
    qCInfo(lcPayments) << "the server shows the write done";
    ended(*kept, *verdict);
    found.outcome = Outcome::Done;
  } else {
    found.outcome = Outcome::NotShown;
  }
  return found;
}

// Judges the kept write `entry`, one judgement at a time: asked for while
// one of the same write (and session) is under way, it joins that one.
void judgeOnce(const Entry& entry, bool tells, Waiter waiter) {
  QHash<quint64, std::shared_ptr<Judgement>>& underWay = judgements();
  if (const auto it = underWay.constFind(entry.id);
      it != underWay.constEnd() && (*it)->session == session()) {
    qCInfo(lcPayments) << "a judgement of the write is under way: its verdict is taken";
    (*it)->waiting.append({tells, std::move(waiter)});
    return;
  }
  if (!judgeable(entry)) {
    qCWarning(lcPayments) << "a kept write lacks what it is judged against: dropped";
    drop(entry);
    return waiter(Found{.outcome = Outcome::Gone, .entry = entry});
  }
  auto judgement =
      std::make_shared<Judgement>(Judgement{entry, session(), {{tells, std::move(waiter)}}});
  underWay.insert(entry.id, judgement);
  const quint64 gen = generation();
  judge(entry, [judgement, gen](const std::optional<Verdict>& verdict, const QString& why) {
    if (gen != generation()) return;
    if (judgements().value(judgement->entry.id) == judgement)
      judgements().remove(judgement->entry.id);
    const Found found = conclude(*judgement, verdict, why);
    const bool teller = std::any_of(judgement->waiting.cbegin(), judgement->waiting.cend(),
                                    [](const Judgement::Waiting& w) { return w.tells; });
    for (qsizetype i = 0; i < judgement->waiting.size(); ++i) {
      const Judgement::Waiting& w = judgement->waiting.at(i);
      Found each = found;
      each.toldElsewhere = teller && !w.tells;
      each.joined = i > 0;
      w.waiter(each);
    }
  });
}

// The kept write `id` judged again at `times` (seconds from now, ascending),
// until it shows done; only while its account is signed in, it is kept and
// this run of its checks (`token`) is its latest.
void recheck(quint64 id, quint64 token, QList<int> times, int from) {
  auto current = [id, token] { return checks().value(id) == token; };
  if (times.isEmpty()) {
    qCInfo(lcPayments) << "the write never showed done in the reads that followed";
    if (current()) stopChecks(id);
    return;
  }
  const int at = times.takeFirst();
  MainQueue::main().postAfter(at - from, [=] {
    if (!current()) return;
    const auto entry = PendingWrites::find(id);
    // Gone, or another account signed in: its next sign-in judges it again.
    if (!entry || SignedInUserWatch::account() != entry->account) return stopChecks(id);
    judgeOnce(*entry, false, [=](const Found& found) {
      if (!current()) return;
      switch (found.outcome) {
        case Outcome::Done:
          stopChecks(id);
          // Told by whoever ended it, or by the retry waiting on this read.
          if (found.endedBefore || found.toldElsewhere) return;
          qCInfo(lcPayments) << "a later read shows the write done";
          return tellLater(found.entry);
        case Outcome::Gone:
        case Outcome::Switched:
          return stopChecks(id);
        case Outcome::NotShown:
        case Outcome::Unreadable:
          return recheck(id, token, times, at);
      }
    });
  });
}

// A retry's judgement of the earlier write: one under way is joined; when
// that one, begun before the tap, could not read the server in its time, the
// retry reads once for itself.
void judgeEarlier(const Entry& earlier, bool mayAskAgain, Waiter done) {
  judgeOnce(earlier, true, [earlier, mayAskAgain, done](const Found& found) {
    if (found.outcome == Outcome::Unreadable && found.joined && mayAskAgain)
      if (const auto kept = PendingWrites::find(earlier.id))
        return judgeEarlier(*kept, false, done);
    done(found);
  });
}

void startChecks(quint64 id, QList<int> times) {
  const quint64 token = ++lastToken();
  checks().insert(id, token);
  recheck(id, token, std::move(times), 0);
}

bool tooOld(const Entry& entry) {
  const qint64 oldest = QDateTime::currentMSecsSinceEpoch() - qint64(kMaxAgeHours) * 3600 * 1000;
  return entry.wentOutMs < oldest;
}

// Judges the signed-in account's kept writes whose answer is not awaited in
// this run: now, then at recheckAfter().
void resume() {
  const QString who = SignedInUserWatch::account();
  if (who.isEmpty()) return;
  for (const Entry& entry : PendingWrites::of(who)) {
    if (awaited().contains(entry.id)) continue;
    if (tooOld(entry)) {
      qCInfo(lcPayments) << "a kept write is too old to judge: dropped";
      drop(entry);
      continue;
    }
    qCInfo(lcPayments) << "a kept write is judged again";
    startChecks(entry.id, QList<int>{0} + recheckAfter());
  }
}

// The object the sign-in observer belongs to.
QObject& observer() {
  static QObject owner;
  return owner;
}

}  // namespace

void registerKind(const QString& name, Kind kind) {
  kinds()[name] = std::move(kind);
}

QString notKnownText(const QString& action, const QString& where) {
  return QStringLiteral("%1结果暂未确认，请稍后到%2查看，确认未%1再重试").arg(action, where);
}

int readTimeout() {
  return ServerSettings::shared().plainSeconds(kGroup, QStringLiteral("read_timeout"),
                                               kDefaultReadTimeout);
}

QList<int> recheckAfter() {
  const QString text =
      ServerSettings::shared().plainValue(kGroup, QStringLiteral("recheck_after")).simplified();
  if (text.isEmpty()) return kDefaultRecheckAfter;
  QList<int> times;
  for (const QString& part : text.split(QLatin1Char(' '))) {
    bool ok = false;
    const int seconds = part.toInt(&ok);
    if (!ok || seconds < 1 || (!times.isEmpty() && seconds <= times.last())) {
      qCWarning(lcPayments).noquote()
          << "settings: [lost_answers] recheck_after must be ascending whole seconds from 1;"
          << "using the defaults";
      return kDefaultRecheckAfter;
    }
    times << seconds;
  }
  return times;
}

void readBefore(bool spends, const Write& write, std::function<void(const Sent& sent)> send,
                std::function<void(const QString& msg)> notSent,
                std::function<void()> earlierDone) {
  const QString who = SignedInUserWatch::account();
  const QString turn = turnOf(who, write.key);
  if (turns().contains(turn)) {
    // A second tap: the first tells what became of the write.
    qCInfo(lcPayments) << "the same write is under way: nothing more is sent";
    return;
  }
  const bool hud = write.hud;
  if (hud) ProgressHUD::show();
  const auto earlier = PendingWrites::find(who, write.key);
  if (!spends && !earlier) return send(Sent{write, 0});

  turns().insert(turn);
  auto fail = [notSent, hud, turn](const char* what, const QString& msg) {
    qCInfo(lcPayments).noquote() << what << ": the write is not sent";
    turns().remove(turn);
    if (hud) ProgressHUD::dismiss();
    if (notSent) notSent(msg);
  };
  // The write itself: what it is judged against, then kept and sent.
  const quint64 gen = generation();
  auto go = [spends, write, who, send, fail, gen, turn] {
    if (!spends) {
      turns().remove(turn);
      return send(Sent{write, 0});
    }
    readBaseline(write, [write, who, send, fail, gen, turn](
                            const std::optional<QVariantMap>& before, const QString& why) {
      if (gen != generation()) return;
      if (!before) return fail("what the write is judged against could not be read", why);
      if (SignedInUserWatch::account() != who)
        return fail("the account changed", BaseAPI::kNetworkFailureText);
      const Entry kept = PendingWrites::add({.account = who,
                                             .key = write.key,
                                             .kind = write.kind,
                                             .what = write.what,
                                             .rows = write.rows,
                                             .tell = tellMap(write.tell),
                                             .before = *before,
                                             .wentOutMs = QDateTime::currentMSecsSinceEpoch()});
      awaited().insert(kept.id);
      turnsOfSent().insert(kept.id, turn);
      send(Sent{write, kept.id, *before});
    });
  };
  if (!earlier) return go();

  qCInfo(lcPayments) << "the same write again while its result is not known: judging it first";
  const quint64 id = earlier->id;
  judgeEarlier(*earlier, true, [id, go, fail, earlierDone, hud, turn](const Found& found) {
    switch (found.outcome) {
      case Outcome::Done:
        qCInfo(lcPayments) << "the earlier write shows done: nothing is sent";
        turns().remove(turn);
        if (hud) ProgressHUD::dismiss();
        if (earlierDone) earlierDone();
        return;
      case Outcome::NotShown:
        // The write about to go out takes its place.
        qCInfo(lcPayments) << "the earlier write does not show done";
        PendingWrites::remove(id);
        noteEnding(id, Ending::Replaced);
        stopChecks(id);
        return go();
      case Outcome::Gone:
        return go();
      case Outcome::Unreadable:
        return fail("the earlier write could not be judged", found.why);
      case Outcome::Switched:
        return fail("the account changed", BaseAPI::kNetworkFailureText);
    }
  });
}

void answered(const Sent& sent, bool made) {
  if (!sent.id) return;
  awaited().remove(sent.id);
  endTurnOf(sent.id);
  noteEnding(sent.id, made ? Ending::Made : Ending::NotMade);
  const auto entry = PendingWrites::find(sent.id);
  if (!entry) return;
  if (made) PendingWrites::made(entry->account, entry->seq, entry->rows);
  PendingWrites::remove(sent.id);
  stopChecks(sent.id);
}

void run(const QString& checkingText, const Sent& sent, std::function<void(bool done)> told) {
  qCInfo(lcPayments) << "no answer came back: reading the server again";
  const auto entry = sent.id ? PendingWrites::find(sent.id) : std::nullopt;
  if (!entry) {
    // Not kept (it took nothing by itself, or left the list meanwhile).
    awaited().remove(sent.id);
    endTurnOf(sent.id);
    if (told) told(sent.id && endedDone(sent.id));
    return;
  }
  const bool hud = sent.write.hud;
  if (hud) ProgressHUD::showWithStatus(checkingText);
  const quint64 id = sent.id;
  const QString who = entry->account;
  judgeOnce(*entry, true, [id, who, hud, told = std::move(told)](const Found& found) {
    awaited().remove(id);
    endTurnOf(id);
    if (hud) ProgressHUD::dismiss();
    const bool done = found.outcome == Outcome::Done;
    qCInfo(lcPayments) << "the server read again" << (done ? "shows it done" : "does not");
    const bool kept = found.outcome == Outcome::NotShown || found.outcome == Outcome::Unreadable;
    if (kept && PendingWrites::find(id) && SignedInUserWatch::account() == who)
      startChecks(id, recheckAfter());
    if (told) told(done);
  });
}

void start() {
  for (const Entry& entry : PendingWrites::all()) {
    if (tooOld(entry) || !judgeable(entry)) {
      qCInfo(lcPayments) << "a kept write too old or without what it is judged against: dropped";
      drop(entry);
    }
  }
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.removeObserver(&observer());
  center.addObserver(&observer(), kFLNotificationForUserLogin, [](const Notification&) {
    // After the sign-in's own handlers: the record is the new account's.
    MainQueue::main().post([] { resume(); });
  });
  resume();
}

void forgetPending() {
  ++generation();
  checks().clear();
  awaited().clear();
  turns().clear();
  turnsOfSent().clear();
  judgements().clear();
  endings() = {};
  PendingWrites::clear();
}

}  // namespace LostAnswerCheck
