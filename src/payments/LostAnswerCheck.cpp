#include "payments/LostAnswerCheck.h"

#include "api/UserInfoModel.h"
#include "api/WalletValues.h"
#include "core/model/UserInfoItem.h"
#include "payments/PaymentsLog.h"
#include "payments/PrizeMoney.h"
#include "platform/ui/ProgressHUD.h"

namespace LostAnswerCheck {

const QString kCheckingPurchaseText = QStringLiteral("正在确认购买结果");
const QString kCheckingRechargeText = QStringLiteral("正在确认充值结果");
const QString kCheckingJoinText = QStringLiteral("正在确认参与结果");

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

void run(const QString& checking, const Figures& before, const Effect& effect,
         std::function<void(bool done)> told) {
  qCInfo(lcPayments) << "no answer came back: reading the user's figures again";
  ProgressHUD::showWithStatus(checking);
  UserInfoModel::sharedModel().queryUserDetail(
      [before, effect, told = std::move(told)](const QString&, ResultStatus status) {
        ProgressHUD::dismiss();
        const bool done = status && effect.shownBetween(before, Figures::ofUser());
        if (!status)
          qCInfo(lcPayments) << "the figures could not be read again";
        else
          qCInfo(lcPayments) << "the figures read again" << (done ? "show it done" : "do not");
        if (told) told(done);
      });
}

}  // namespace LostAnswerCheck
