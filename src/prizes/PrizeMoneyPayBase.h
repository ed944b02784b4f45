#pragma once

#include <QPointer>
#include <QStringList>
#include <functional>

#include "api/PaymentRecords.h"
#include "core/net/ApiEndpoint.h"
#include "payments/AliOrderManageDelegate.h"
#include "payments/LostAnswerCheck.h"
#include "payments/PrizeMoney.h"
#include "payments/VexaPayPluginDelegate.h"
#include "prizes/PrizePayFlow.h"
#include "prizes/PrizePayScreenBase.h"

#include "platform/ui/ActionSheet.h"
class PrizeAmountLabel;

// The money part of the purchase screens: the balance rows and their check
// box, the pay-mode sheet ("支付方式选择": "支付宝", "维克付", "稍后"), the
// payment-app order (createOrder.do, then AliOrderManage) and the card-plugin
// order (then VexaPayPlugin), and the result of either. Amounts are in cents.
class PrizeMoneyPayBase : public PrizePayScreenBase,
                          public AliOrderManageDelegate,
                          public VexaPayPluginDelegate {
  Q_OBJECT
 public:
  bool useBalance() const { return m_useBalance; }
  Button* balanceUseBtn() const { return m_balanceUseBtn; }
  PrizeAmountLabel* balanceLabel() const { return m_balanceLabel; }
  PrizeAmountLabel* factPayLabel() const { return m_factPayLabel; }
  View* balanceBackground() const { return m_balanceBackground; }
  View* factPayRMBbackground() const { return m_factPayRMBbackground; }
  // The pay-mode sheet while it is up.
  ActionSheet* payModeSheet() const { return m_sheet; }
  // The balance split of the current total.
  PrizeMoney::BalanceSplit balanceSplit() const;

  void useBalanceAction();
  // "支付宝" (0), "维克付" (1), "稍后" (2).
  void actionSheetClicked(int index);
  void creatOrder();
  void payRMBWithVexa();

  void AliPayPluginResult(const QVariantMap& result, const QString& msg,
                          AliPayOutcome outcome) override;
  void VexaPayPluginResult(const QVariantMap& result) override;

 protected:
  // The amount of the order in cents.
  virtual qint64 totalCents() const = 0;
  // The payment-app order's fields that differ by screen.
  struct AliOrderArgs {
    QString buycount;  // null: the model's default
    QString buytype;
    QString productid;
    QString payid;
  };
  virtual AliOrderArgs aliOrderArgs() const = 0;
  // Creates the card-plugin order.
  virtual void requestPluginOrder(const QString& isreduce,
                                  TypedResultBlock<TradeOrderItem> block) = 0;
  // Posted on success, in order.
  virtual QStringList successPosts() const = 0;

  // The balance card and the card of the amount still to pay.
  void addBalanceCards();
  void updateTotalbonusViews();
  // The money pay button: the balance covers the total, or the sheet.
  void payWithMoney();
  void choosePayMode();
  // Shows the outcome of a payment (the posts are the relay's).
  void showOutcome(PrizePayFlow::Outcome outcome, const QString& msg);
  // A paid order: the posts always, the success alert while `screen` lives.
  static void settlePaid(const QPointer<PrizeMoneyPayBase>& screen, const QStringList& posts,
                         const QString& msg);
  QString isreduce() const { return m_useBalance ? QStringLiteral("1") : QStringLiteral("0"); }
  // What makes two orders the same: the prize, its count and the total.
  QString orderKey() const;
  // The order as the lost-answer check knows it: with the balance used, its
  // trace is the bonus row of the prize paid for ("奖金支付：<name>", the total).
  LostAnswerCheck::Write orderWrite() const;
  // What an order request whose answer was lost does. With the balance used
  // the server is read again (LostAnswerCheck: the order's trace) and, when it
  // shows the order paid, it settles as paid; otherwise `refused` shows that
  // the result is not known yet (a later read that shows it posts the success
  // posts and tells the user). Without the balance, the order takes nothing
  // by itself: `refused` shows the message.
  std::function<void(const QString& msg)> unansweredOrder(
      const LostAnswerCheck::Sent& sent, std::function<void(const QString& msg)> refused);
  // The orders themselves, the HUD up.
  void sendOrder(const LostAnswerCheck::Sent& sent,
                 std::function<void(const QString& msg)> unanswered);
  void sendPluginOrder(const LostAnswerCheck::Sent& sent,
                       std::function<void(const QString& msg)> unanswered);
  // Sends an order with `send`: with the balance used, once what it is judged
  // against is read (LostAnswerCheck::readBefore); what stops it shows under
  // `title`. The same order still awaiting its verdict is judged first: shown
  // paid, it settles as paid and nothing is sent.
  using OrderSender = void (PrizeMoneyPayBase::*)(const LostAnswerCheck::Sent&,
                                                  std::function<void(const QString& msg)>);
  void placeOrder(const QString& title, OrderSender send);

  bool m_useBalance = false;
  Button* m_balanceUseBtn = nullptr;
  PrizeAmountLabel* m_balanceLabel = nullptr;
  PrizeAmountLabel* m_factPayLabel = nullptr;
  View* m_balanceBackground = nullptr;
  View* m_factPayRMBbackground = nullptr;

 private:
  class PrizePaymentRelay* newRelay();
  QPointer<ActionSheet> m_sheet;
};
