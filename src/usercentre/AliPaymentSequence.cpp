/*
 * Runs one money payment. The HUD shows while the order is created. The answer then ends the
 * lost-answer check and, while the screen lives, goes to the unanswered callback, a refusal alert,
 * the balance-paid callback, or a new order manager with the screen as its delegate.
 */
#include "usercentre/AliPaymentSequence.h"

#include <QPointer>

#include "api/RMBTradeModel.h"
#include "core/ui/FLAlertView.h"
#include "payments/AliOrderManage.h"
#include "platform/ui/ProgressHUD.h"
#include "usercentre/UserCentreLog.h"

void AliPaymentSequence::start(const Values& values, QObject* screen,
                               std::function<void()> paidFromBalance,
                               std::function<void(const QString& msg)> unanswered,
                               const LostAnswerCheck::Sent& sent) {
  ProgressHUD::show();
  QPointer<QObject> self(screen);
  RMBTradeModel::sharedModel().createOrder(
      values.isreduce, values.price, QString(), QString(), values.subject, values.body,
      values.ordertype, QString(), QString(), QString(),
      [self, paid = std::move(paidFromBalance), unanswered = std::move(unanswered), sent](
          const MoneyOrderItem& order, const QString& msg, ResultStatus status) {
        ProgressHUD::dismiss();
        // Any answer that did arrive ends the lost-answer check, even after the screen is gone.
        if (!status.is(ResultStatus::Unanswered))
          LostAnswerCheck::answered(sent, status && order.paidFromBalance());
        if (!self) return;
        // Without an unanswered handler, a lost answer falls through to the refusal alert below.
        if (status.is(ResultStatus::Unanswered) && unanswered) return unanswered(msg);
        if (!status) {
          // The order was refused, or its answer lost: the payment ends here.
          FLAlertView::showOutcomeAlert(QString(), msg, {FLAlertView::kOk});
          return;
        }
        if (order.paidFromBalance()) {
          qCInfo(lcUserCentre) << "order paid from the balance";
          if (paid) paid();
          return;
        }
        // The manager lives until the payment app has answered.
        auto* manager = new AliOrderManage;
        // The weakly held screen becomes the manager's delegate and receives the payment app's
        // outcome.
        manager->setDelegate(self);
        manager->manageOrder(Order(order));
      });
}
