#include "payments/LostAnswerCheck.h"

#include <memory>
#include <optional>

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

// The record read again at `times` (seconds from now, ascending), until it
// shows `effect` against `before`; only while `account` is signed in.
void recheck(const Figures& before, const Effect& effect, QList<int> times, int from,
             const QString& account, std::function<void()> shownLater) {
  if (times.isEmpty()) {
    qCInfo(lcPayments) << "the figures never showed the write done";
    return;
  }
  const int at = times.takeFirst();
  MainQueue::main().postAfter(at - from, [=] {
    if (UserInfoItem::sharedUser().accountId() != account) return;
    readFigures([=](const std::optional<Figures>& after, const QString&) {
      if (after && effect.shownBetween(before, *after)) {
        qCInfo(lcPayments) << "the figures read later show the write done";
        if (shownLater) shownLater();
        return;
      }
      recheck(before, effect, times, at, account, shownLater);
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
  if (coinsSpent > 0 && before.coins - after.coins < coinsSpent) return false;
  if (coinsGained > 0 && after.coins - before.coins < coinsGained) return false;
  if (bonusSpentCents > 0 && before.bonusCents - after.bonusCents < bonusSpentCents) return false;
  if (prizesGained > 0 && after.prizes - before.prizes < prizesGained) return false;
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

void readBefore(std::function<void(const Figures& before)> send,
                std::function<void(const QString& msg)> notSent) {
  readBeforeIf(true, std::move(send), std::move(notSent));
}

void readBeforeIf(bool spends, std::function<void(const Figures& before)> send,
                  std::function<void(const QString& msg)> notSent) {
  ProgressHUD::show();
  if (!spends) return send({});
  readFigures([send = std::move(send), notSent = std::move(notSent)](
                  const std::optional<Figures>& figures, const QString& msg) {
    if (figures) return send(*figures);
    qCInfo(lcPayments) << "the user's figures could not be read: the write is not sent";
    ProgressHUD::dismiss();
    if (notSent) notSent(msg);
  });
}

void run(const QString& checking, const Figures& before, const Effect& effect,
         std::function<void(bool done)> told, std::function<void()> shownLater) {
  qCInfo(lcPayments) << "no answer came back: reading the user's figures again";
  ProgressHUD::showWithStatus(checking);
  const QString account = UserInfoItem::sharedUser().accountId();
  readFigures([before, effect, account, told = std::move(told), shownLater = std::move(shownLater)](
                  const std::optional<Figures>& after, const QString&) {
    ProgressHUD::dismiss();
    const bool done = after && effect.shownBetween(before, *after);
    if (!after)
      qCInfo(lcPayments) << "the figures could not be read again";
    else
      qCInfo(lcPayments) << "the figures read again" << (done ? "show it done" : "do not");
    if (!done) recheck(before, effect, recheckAfter(), 0, account, shownLater);
    if (told) told(done);
  });
}

}  // namespace LostAnswerCheck
