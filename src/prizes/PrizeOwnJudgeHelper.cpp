/*
 * Asks UserPrizeModel whether the user already holds the prize unexchanged and, if so, asks before
 * letting the purchase go on. Each async callback captures shared_from_this, so the helper lives
 * through the server reply and the alert's answer. It must be made through create, because
 * shared_from_this needs an owning shared_ptr.
 */
#include "prizes/PrizeOwnJudgeHelper.h"

#include "api/UserPrizeModel.h"
#include "core/ui/FLAlertView.h"
#include "platform/ui/ProgressHUD.h"
#include "prizes/PrizeScreens.h"

const QString PrizeOwnJudgeHelper::kTitle = QStringLiteral("温馨提示");
const QString PrizeOwnJudgeHelper::kHint =
    QStringLiteral("你的奖池中已有该奖品了且还未兑换，确定要以原价再次购买么？");

std::shared_ptr<PrizeOwnJudgeHelper> PrizeOwnJudgeHelper::create(ViewController* root) {
  return std::shared_ptr<PrizeOwnJudgeHelper>(new PrizeOwnJudgeHelper(root));
}

void PrizeOwnJudgeHelper::judgePrizeOwnedWithPrizeID(const QString& prizeId,
                                                     std::function<void()> buygoing) {
  // The clear-mask HUD blocks touches until the reply comes. The callback dismisses it first.
  ProgressHUD::showWithMaskType(ProgressHUD::MaskType::Clear);
  UserPrizeModel::shareModel().queryAccountUnExchangePrizeWithPrizeid(
      prizeId,
      [self = shared_from_this(), buygoing](bool holds, const QString&, ResultStatus status) {
        ProgressHUD::dismiss();
        // Only a successful reply that says the prize is held shows the warning. A failed check
        // lets the purchase go on.
        if (status && holds) {
          self->showPrizeOwnedHint(buygoing);
          return;
        }
        if (buygoing) buygoing();
      });
}

void PrizeOwnJudgeHelper::showPrizeOwnedHint(std::function<void()> buygoing) {
  showPrizeOwnedHintWithTitle(kTitle, kHint, std::move(buygoing));
}

void PrizeOwnJudgeHelper::showPrizeOwnedHintWithTitle(const QString& title, const QString& hint,
                                                      std::function<void()> buygoing) {
  FLAlertView* alert = FLAlertView::showAlertTitle(
      title, hint, {QStringLiteral("查看奖池"), QStringLiteral("继续购买")},
      [self = shared_from_this(), buygoing](int index) {
        // Any index other than 0 continues the purchase.
        if (index != 0) {
          if (buygoing) buygoing();
          return;
        }
        // m_root is a QPointer, so a root that is gone makes the first button do nothing.
        if (!self->m_root) return;
        if (ViewController* pool = PrizeScreens::instantiateOrReport("PrizePool", "PrizePoolNav"))
          self->m_root->presentViewController(pool, true);
      });
  // showAlertTitle may return null, so the cancel button is added only when an alert exists.
  if (alert) alert->showCancelButton();
}
