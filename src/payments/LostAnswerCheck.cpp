#include "payments/LostAnswerCheck.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "api/UserInfoModel.h"
#include "api/WalletValues.h"
#include "core/model/UserInfoItem.h"
#include "core/net/BaseAPI.h"
#include "core/net/ServerSettings.h"
#include "payments/PaymentsLog.h"
#include "payments/PrizeMoney.h"
#include "platform/MainQueue.h"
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

constexpr int kDefaultReadTimeout = 10;
const QList<int> kDefaultRecheckAfter{15, 60, 180};
const QString kGroup = QStringLiteral("lost_answers");

// A figure read: what the record shows, or why it could not be read.
using FiguresRead = std::function<void(const std::optional<Figures>& figures, const QString& msg)>;

// Reads the signed-in user's record, for at most readTimeout(): an answer
// later than that is not waited for (it still refreshes the record).
void readFigures(FiguresRead done) {
  struct Wait {
    bool over = false;
    MainQueue::TaskId timer = 0;
  };
  auto wait = std::make_shared<Wait>();
  wait->timer = MainQueue::main().postAfter(readTimeout(), [wait, done] {
    if (std::exchange(wait->over, true)) return;
    qCInfo(lcPayments) << "the user's figures did not come in time";
    done(std::nullopt, BaseAPI::kNetworkFailureText);
  });
  const QString account = UserInfoItem::sharedUser().accountId();
  UserInfoModel::sharedModel().queryUserDetail(
      [wait, done, account](const QString& msg, ResultStatus status) {
        if (std::exchange(wait->over, true)) return;
        MainQueue::main().cancel(wait->timer);
        // Figures of another account (signed out or switched meanwhile) say
        // nothing of this write.
        if (status && UserInfoItem::sharedUser().accountId() != account)
          return done(std::nullopt, BaseAPI::kNetworkFailureText);
        if (!status) return done(std::nullopt, msg);
        done(Figures::ofUser(), msg);
      });
}

// A write whose result is not known yet, for one account.
struct Pending {
  quint64 id = 0;
  QString account;
  Write write;
};

// The pending writes, oldest first; a few at most.
constexpr int kMaxPending = 16;
std::vector<Pending>& pendingWrites() {
  static std::vector<Pending> writes;
  return writes;
}

std::vector<Pending>::iterator findPending(const QString& account, const QString& key) {
  auto& writes = pendingWrites();
  return std::find_if(writes.begin(), writes.end(),
                      [&](const Pending& p) { return p.account == account && p.write.key == key; });
}

std::vector<Pending>::iterator findPending(quint64 id) {
  auto& writes = pendingWrites();
  return std::find_if(writes.begin(), writes.end(), [&](const Pending& p) { return p.id == id; });
}

// Keeps `write` pending for `account` (in place of the same write kept
// before); returns its id.
quint64 keepPending(const QString& account, const Write& write) {
  static quint64 nextId = 0;
  auto& writes = pendingWrites();
  if (auto it = findPending(account, write.key); it != writes.end()) writes.erase(it);
  if (writes.size() >= kMaxPending) writes.erase(writes.begin());
  writes.push_back({++nextId, account, write});
  return nextId;
}

// Whether the server shows `write` done: its trace, or the record read now
// (or `figures`, read just before) against the one read before it.
void judge(const Write& write, const std::optional<Figures>& figures,
           std::function<void(std::optional<bool> shown)> told) {
  if (write.trace) return write.trace(std::move(told));
  if (figures) return told(write.effect.shownBetween(write.before, *figures));
  readFigures([write, told = std::move(told)](const std::optional<Figures>& after, const QString&) {
    if (!after) return told(std::nullopt);
    told(write.effect.shownBetween(write.before, *after));
  });
}

// The pending write `id` judged again at `times` (seconds from now,
// ascending), until it shows done; only while its account is signed in and
// it is still pending.
void recheck(quint64 id, QList<int> times, int from) {
  if (times.isEmpty()) {
    qCInfo(lcPayments) << "the write never showed done in the reads that followed";
    return;
  }
  const int at = times.takeFirst();
  MainQueue::main().postAfter(at - from, [=] {
    auto it = findPending(id);
    if (it == pendingWrites().end()) return;
    if (UserInfoItem::sharedUser().accountId() != it->account) return;
    judge(it->write, std::nullopt, [=](std::optional<bool> shown) {
      auto found = findPending(id);
      if (found == pendingWrites().end()) return;
      // Signed out or switched while it was read: it says nothing of the write.
      if (UserInfoItem::sharedUser().accountId() != found->account) return;
      if (shown.value_or(false)) {
        qCInfo(lcPayments) << "a later read shows the write done";
        const Write write = found->write;
        pendingWrites().erase(found);
        if (write.shownLater) write.shownLater();
        return;
      }
      recheck(id, times, at);
    });
  });
}

}  // namespace

Figures Figures::ofUser() {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  return {WalletValues::intValue(user.allpoints()),
          PrizeMoney::centsFromYuan(user.totalbonus()).value_or(0),
          WalletValues::intValue(user.prizecount())};
}

bool Effect::shownBetween(const Figures& before, const Figures& after) const {
  if (coinsSpent <= 0 && coinsGained <= 0 && bonusSpentCents <= 0 && prizesGained <= 0)
    return false;
  const qint64 coinsMoved = after.coins - before.coins;
  if ((coinsSpent > 0 || coinsGained > 0) && coinsMoved != coinsGained - coinsSpent) return false;
  if (bonusSpentCents > 0 && before.bonusCents - after.bonusCents != bonusSpentCents) return false;
  if (prizesGained > 0 && after.prizes - before.prizes != prizesGained) return false;
  return true;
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

void readBefore(const QString& key, std::function<void(const Figures& before)> send,
                std::function<void(const QString& msg)> notSent,
                std::function<void()> earlierDone) {
  readBeforeIf(true, key, std::move(send), std::move(notSent), std::move(earlierDone));
}

void readBeforeIf(bool spends, const QString& key, std::function<void(const Figures& before)> send,
                  std::function<void(const QString& msg)> notSent,
                  std::function<void()> earlierDone) {
  ProgressHUD::show();
  if (!spends && !isPending(key)) return send({});
  readFigures([key, send = std::move(send), notSent = std::move(notSent),
               earlierDone = std::move(earlierDone)](const std::optional<Figures>& figures,
                                                     const QString& msg) {
    if (!figures) {
      qCInfo(lcPayments) << "the user's figures could not be read: the write is not sent";
      ProgressHUD::dismiss();
      if (notSent) notSent(msg);
      return;
    }
    judgeEarlier(key, figures, [send, earlierDone, before = *figures](bool done) {
      if (!done) return send(before);
      ProgressHUD::dismiss();
      if (earlierDone) earlierDone();
    });
  });
}

void judgeEarlier(const QString& key, const std::optional<Figures>& figures,
                  std::function<void(bool earlierDone)> then) {
  const QString account = UserInfoItem::sharedUser().accountId();
  auto it = findPending(account, key);
  if (it == pendingWrites().end()) return then(false);
  const quint64 id = it->id;
  qCInfo(lcPayments) << "the same write again while its result is not known: judging it first";
  judge(it->write, figures, [id, then = std::move(then)](std::optional<bool> shown) {
    // Judged: shown done, or superseded by the write about to go out.
    if (auto found = findPending(id); found != pendingWrites().end()) pendingWrites().erase(found);
    const bool done = shown.value_or(false);
    qCInfo(lcPayments) << (done ? "the earlier write shows done: nothing is sent"
                                : "the earlier write does not show done");
    then(done);
  });
}

bool isPending(const QString& key) {
  return findPending(UserInfoItem::sharedUser().accountId(), key) != pendingWrites().end();
}

void run(const QString& checking, const Write& write, std::function<void(bool done)> told) {
  qCInfo(lcPayments) << "no answer came back: reading the server again";
  ProgressHUD::showWithStatus(checking);
  const QString account = UserInfoItem::sharedUser().accountId();
  judge(write, std::nullopt, [write, account, told = std::move(told)](std::optional<bool> shown) {
    ProgressHUD::dismiss();
    const bool done = shown.value_or(false);
    if (!shown)
      qCInfo(lcPayments) << "the server could not be read again";
    else
      qCInfo(lcPayments) << "the server read again" << (done ? "shows it done" : "does not");
    if (!done && UserInfoItem::sharedUser().accountId() == account)
      recheck(keepPending(account, write), recheckAfter(), 0);
    if (told) told(done);
  });
}

void forgetPending() {
  pendingWrites().clear();
}

}  // namespace LostAnswerCheck
