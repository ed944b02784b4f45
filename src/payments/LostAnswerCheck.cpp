#include "payments/LostAnswerCheck.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <map>
#include <memory>

#include "core/model/FLNotificationNames.h"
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

QString account() {
  return UserInfoItem::sharedUser().accountId();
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

// The kept writes whose answer this process still awaits: their rows may be
// in the histories already, and count against the writes that went out
// before them.
QSet<quint64>& awaited() {
  static QSet<quint64> ids;
  return ids;
}

// `done` called once: with what `read` gives within readTimeout(), else with
// nothing. A late answer is dropped.
template <class T>
void bounded(std::function<void(std::function<void(const std::optional<T>&)>)> read,
             std::function<void(const std::optional<T>&)> done) {
  struct Wait {
    bool over = false;
    MainQueue::TaskId timer = 0;
  };
  auto wait = std::make_shared<Wait>();
  wait->timer = MainQueue::main().postAfter(readTimeout(), [wait, done] {
    if (std::exchange(wait->over, true)) return;
    qCInfo(lcPayments) << "the server did not answer in time";
    done(std::nullopt);
  });
  read([wait, done](const std::optional<T>& value) {
    if (std::exchange(wait->over, true)) return;
    MainQueue::main().cancel(wait->timer);
    done(value);
  });
}

QList<Book> booksOf(const QList<WriteTrace::Row>& rows) {
  QList<Book> books;
  for (const WriteTrace::Row& row : rows)
    if (!books.contains(row.book)) books << row.book;
  return books;
}

// Where each of `books` stands now, one after the other.
void readMarks(QList<Book> books, QVariantMap marks,
               std::function<void(const std::optional<QVariantMap>&)> done) {
  if (books.isEmpty()) return done(marks);
  const Book book = books.takeFirst();
  WalletHistory::readMark(book, [book, books, marks, done](const auto& mark) mutable {
    if (!mark) return done(std::nullopt);
    marks.insert(WriteTrace::bookName(book), *mark);
    readMarks(books, marks, done);
  });
}

// The rows of `books` newer than their marks in `before`, newest first.
void readFresh(QList<Book> books, QVariantMap before, QList<WriteTrace::Seen> fresh,
               std::function<void(const std::optional<QList<WriteTrace::Seen>>&)> done) {
  if (books.isEmpty()) return done(fresh);
  const Book book = books.takeFirst();
  if (!before.contains(WriteTrace::bookName(book))) return done(std::nullopt);
  WalletHistory::readSince(book, before.value(WriteTrace::bookName(book)).toString(),
                           [books, before, fresh, done](const auto& rows) mutable {
                             if (!rows) return done(std::nullopt);
                             fresh += *rows;
                             readFresh(books, before, fresh, done);
                           });
}

// What `write` is judged against, read now.
void readBaseline(const Write& write, std::function<void(const std::optional<QVariantMap>&)> done) {
  const Kind* kind = kindOf(write.kind);
  bounded<QVariantMap>(
      [write, kind](auto told) {
        if (kind && kind->before) return kind->before(write.what, told);
        readMarks(booksOf(write.rows), {}, told);
      },
      std::move(done));
}

// A judgement: shown done, and the history rows it takes.
struct Verdict {
  bool shown = false;
  QStringList claims;
};

void judge(const Entry& entry, std::function<void(const std::optional<Verdict>&)> done) {
  const Kind* kind = kindOf(entry.kind);
  bounded<Verdict>(
      [entry, kind](auto told) {
        if (kind && kind->judge)
          return kind->judge(entry.what, entry.before, [told](std::optional<bool> shown) {
            if (!shown) return told(std::nullopt);
            told(Verdict{*shown, {}});
          });
        readFresh(booksOf(entry.rows), entry.before, {}, [entry, told](const auto& fresh) {
          if (!fresh) return told(std::nullopt);
          QList<WriteTrace::Row> own = PendingWrites::madeAfter(entry.account, entry.seq);
          for (const Entry& other : PendingWrites::of(entry.account))
            if (other.seq > entry.seq && awaited().contains(other.id)) own += other.rows;
          const auto found =
              WriteTrace::find(entry.rows, *fresh, PendingWrites::claimed(entry.account), own);
          told(found ? Verdict{true, *found} : Verdict{});
        });
      },
      std::move(done));
}

// The write shows done: its rows are its own, and it is no longer kept.
void ended(const Entry& entry, const Verdict& verdict) {
  PendingWrites::claim(entry.account, verdict.claims);
  PendingWrites::remove(entry.id);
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
    if (!entry || account() != entry->account) return stopChecks(id);
    judge(*entry, [=](const std::optional<Verdict>& verdict) {
      if (!current()) return;
      const auto found = PendingWrites::find(id);
      // Signed out or switched while it was read: it says nothing of the write.
      if (!found || account() != found->account) return stopChecks(id);
      if (verdict && verdict->shown) {
        qCInfo(lcPayments) << "a later read shows the write done";
        ended(*found, *verdict);
        tellLater(*found);
        return;
      }
      recheck(id, token, times, at);
    });
  });
}

void startChecks(quint64 id, QList<int> times) {
  const quint64 token = ++lastToken();
  checks().insert(id, token);
  recheck(id, token, std::move(times), 0);
}

// Judges the signed-in account's kept writes whose answer is not awaited in
// this run: now, then at recheckAfter().
void resume() {
  const QString who = account();
  if (who.isEmpty()) return;
  const qint64 oldest = QDateTime::currentMSecsSinceEpoch() - qint64(kMaxAgeHours) * 3600 * 1000;
  for (const Entry& entry : PendingWrites::of(who)) {
    if (awaited().contains(entry.id)) continue;
    if (entry.wentOutMs < oldest) {
      qCInfo(lcPayments) << "a kept write is too old to judge: dropped";
      PendingWrites::remove(entry.id);
      stopChecks(entry.id);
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
  const bool hud = write.hud;
  if (hud) ProgressHUD::show();
  const QString who = account();
  const auto earlier = PendingWrites::find(who, write.key);
  if (!spends && !earlier) return send(Sent{write, 0});

  auto fail = [notSent, hud](const QString& why) {
    qCInfo(lcPayments).noquote() << why << ": the write is not sent";
    if (hud) ProgressHUD::dismiss();
    if (notSent) notSent(BaseAPI::kNetworkFailureText);
  };
  // The write itself: what it is judged against, then kept and sent.
  const quint64 gen = generation();
  auto go = [spends, write, who, send, fail, gen] {
    if (!spends) return send(Sent{write, 0});
    readBaseline(write, [write, who, send, fail, gen](const std::optional<QVariantMap>& before) {
      if (gen != generation()) return;
      if (!before) return fail("what the write is judged against could not be read");
      if (account() != who) return fail("the account changed");
      const Entry kept = PendingWrites::add({.account = who,
                                             .key = write.key,
                                             .kind = write.kind,
                                             .what = write.what,
                                             .rows = write.rows,
                                             .tell = tellMap(write.tell),
                                             .before = *before,
                                             .wentOutMs = QDateTime::currentMSecsSinceEpoch()});
      awaited().insert(kept.id);
      send(Sent{write, kept.id, *before});
    });
  };
  if (!earlier) return go();

  qCInfo(lcPayments) << "the same write again while its result is not known: judging it first";
  const quint64 id = earlier->id;
  judge(*earlier, [id, go, fail, earlierDone, hud, gen](const std::optional<Verdict>& verdict) {
    if (gen != generation()) return;
    const auto entry = PendingWrites::find(id);
    if (!verdict) return fail("the earlier write could not be judged");
    if (entry && verdict->shown) {
      qCInfo(lcPayments) << "the earlier write shows done: nothing is sent";
      ended(*entry, *verdict);
      if (hud) ProgressHUD::dismiss();
      if (earlierDone) earlierDone();
      return;
    }
    // Not shown: the write about to go out takes its place.
    qCInfo(lcPayments) << "the earlier write does not show done";
    PendingWrites::remove(id);
    stopChecks(id);
    go();
  });
}

void answered(const Sent& sent, bool made) {
  if (!sent.id) return;
  awaited().remove(sent.id);
  const auto entry = PendingWrites::find(sent.id);
  if (!entry) return;
  if (made) PendingWrites::made(entry->account, entry->seq, entry->rows);
  PendingWrites::remove(sent.id);
  stopChecks(sent.id);
}

void run(const QString& checkingText, const Sent& sent, std::function<void(bool done)> told) {
  qCInfo(lcPayments) << "no answer came back: reading the server again";
  awaited().remove(sent.id);
  const auto entry = sent.id ? PendingWrites::find(sent.id) : std::nullopt;
  if (!entry) {
    // Not kept (it took nothing by itself, or was superseded meanwhile).
    if (told) told(false);
    return;
  }
  const bool hud = sent.write.hud;
  if (hud) ProgressHUD::showWithStatus(checkingText);
  const quint64 id = sent.id;
  const QString who = entry->account;
  const quint64 gen = generation();
  judge(*entry, [id, who, hud, gen, told = std::move(told)](const std::optional<Verdict>& verdict) {
    if (gen != generation()) return;
    if (hud) ProgressHUD::dismiss();
    if (!verdict)
      qCInfo(lcPayments) << "the server could not be read again";
    else
      qCInfo(lcPayments) << "the server read again"
                         << (verdict->shown ? "shows it done" : "does not");
    const auto found = PendingWrites::find(id);
    const bool done = verdict && verdict->shown && found;
    if (done) ended(*found, *verdict);
    if (!done && found && account() == who) startChecks(id, recheckAfter());
    if (told) told(done);
  });
}

bool isPending(const QString& key) {
  return PendingWrites::find(account(), key).has_value();
}

void start() {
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
  PendingWrites::clear();
}

}  // namespace LostAnswerCheck
