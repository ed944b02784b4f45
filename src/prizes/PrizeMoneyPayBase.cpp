/*
 * Runs the money payment of the purchase screens. The balance rows show PrizeMoney::splitBalance
 * of the subclass's total and the user's bonus. payWithMoney either places the order at once, when
 * the ticked balance covers the total, or offers the pay-mode sheet. Every order goes through
 * placeOrder, which has LostAnswerCheck read first when the balance is used, then sends either the
 * payment-app order or the card-plugin order. Replies paid from the balance settle at once; the
 * others pass to AliOrderManage or the plugin with a PrizePaymentRelay that reports back through
 * showOutcome.
 */
#include "prizes/PrizeMoneyPayBase.h"

#include "api/RMBTradeModel.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/UIColorHexBinary.h"
#include "payments/AliOrderManage.h"
#include "payments/LostAnswerCheck.h"
#include "payments/Order.h"
#include "payments/PrizeAmountLabel.h"
#include "payments/VexaPayPluginKeys.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "prizes/PrizeLog.h"
#include "prizes/PrizePaymentRelay.h"

namespace {
namespace st {
constexpr double kRowHeight = 44;
constexpr double kInset = 15;
constexpr double kBoxSize = 22;
constexpr double kAmountWidth = 120;
}  // namespace st

const QString kTip = QStringLiteral("提示");
}  // namespace

void PrizeMoneyPayBase::addBalanceCards() {
  m_balanceBackground = addCard(st::kRowHeight);
  // The check box is centred vertically: (44 - 22) / 2 = 11 from the top.
  m_balanceUseBtn = new Button(
      QRectF(st::kInset, (st::kRowHeight - st::kBoxSize) / 2, st::kBoxSize, st::kBoxSize));
  m_balanceUseBtn->setImage(Image::named(QStringLiteral("login_clause_no")));
  m_balanceUseBtn->addAction([this](Button*) { useBalanceAction(); });
  m_balanceBackground->addSubview(m_balanceUseBtn);
  addLabel(m_balanceBackground, QRectF(st::kInset + st::kBoxSize + 8, 0, 120, st::kRowHeight),
           QStringLiteral("使用账户余额"), 14);
  // Right-aligned in the card: x = cardWidth - 15 - 120.
  m_balanceLabel = new PrizeAmountLabel(
      QRectF(cardWidth() - st::kInset - st::kAmountWidth, 0, st::kAmountWidth, st::kRowHeight));
  m_balanceBackground->addSubview(m_balanceLabel);

  m_factPayRMBbackground = addCard(st::kRowHeight, 1);
  addLabel(m_factPayRMBbackground, QRectF(st::kInset, 0, 120, st::kRowHeight),
           QStringLiteral("还需支付"), 14, UIColorHexBinary::secondaryTextGrayColor());
  m_factPayLabel = new PrizeAmountLabel(
      QRectF(cardWidth() - st::kInset - st::kAmountWidth, 0, st::kAmountWidth, st::kRowHeight));
  m_factPayRMBbackground->addSubview(m_factPayLabel);
}

PrizeMoney::BalanceSplit PrizeMoneyPayBase::balanceSplit() const {
  // The bonus is read from the shared user on each call, so the rows and the pay decision follow
  // the latest balance.
  return PrizeMoney::splitBalance(totalCents(), UserInfoItem::sharedUser().totalbonus());
}

void PrizeMoneyPayBase::updateTotalbonusViews() {
  const PrizeMoney::BalanceSplit split = balanceSplit();
  // A balance that cannot be read counts as none: the row goes.
  m_balanceBackground->setHidden(!split.hasBalance);
  if (split.hasBalance) {
    m_balanceLabel->setAmount(split.fromBalanceText, UIColorHexBinary::darkTextGrayColor());
    m_factPayLabel->setAmount(split.toPayText, UIColorHexBinary::defineLightOrangeColor());
  }
  // The still-to-pay row follows the check box alone, not hasBalance.
  m_factPayRMBbackground->setHidden(!m_useBalance);
}

void PrizeMoneyPayBase::useBalanceAction() {
  m_useBalance = !m_useBalance;
  m_balanceUseBtn->setImage(Image::named(m_useBalance ? QStringLiteral("login_clause_yes")
                                                      : QStringLiteral("login_clause_no")));
  updateTotalbonusViews();
}

void PrizeMoneyPayBase::payWithMoney() {
  // Decided on the amount itself, not on the text shown for it.
  const PrizeMoney::BalanceSplit split = balanceSplit();
  // Only with the box ticked, the balance readable and toPayCents at 0 or below does the order
  // skip the sheet; it then goes through creatOrder with isreduce "1".
  if (m_useBalance && split.hasBalance && split.toPayCents <= 0) {
    creatOrder();
    return;
  }
  choosePayMode();
}

void PrizeMoneyPayBase::choosePayMode() {
  auto* sheet =
      new ActionSheet(QStringLiteral("支付方式选择"),
                      {QStringLiteral("支付宝"), QStringLiteral("维克付")}, QStringLiteral("稍后"));
  // Index 0, the payment app, is drawn as the destructive button.
  sheet->setDestructiveButtonIndex(0);
  // The sheet can outlive the screen; the QPointer drops a click that arrives after the screen has
  // gone.
  sheet->clicked = [self = QPointer(this)](int index) {
    if (self) self->actionSheetClicked(index);
  };
  // Held as a QPointer, so payModeSheet reads null once the sheet object is destroyed.
  m_sheet = sheet;
  sheet->show();
}

void PrizeMoneyPayBase::actionSheetClicked(int index) {
  // Index 2, "稍后", and any other index do nothing.
  if (index == 0) creatOrder();
  if (index == 1) payRMBWithVexa();
}

PrizePaymentRelay* PrizeMoneyPayBase::newRelay() {
  // Each call makes a new relay holding the current success posts; its outcome reaches showOutcome
  // only while the screen lives.
  return new PrizePaymentRelay(this, successPosts(),
                               [self = QPointer(this)](PrizePayFlow::Outcome o, const QString& m) {
                                 if (self) self->showOutcome(o, m);
                               });
}

void PrizeMoneyPayBase::settlePaid(const QPointer<PrizeMoneyPayBase>& screen,
                                   const QStringList& posts, const QString& msg) {
  PrizePaymentRelay::settle(
      screen, posts,
      [screen](PrizePayFlow::Outcome o, const QString& m) {
        if (screen) screen->showOutcome(o, m);
      },
      PrizePayFlow::Outcome::Paid, msg);
}

QString PrizeMoneyPayBase::orderKey() const {
  const AliOrderArgs args = aliOrderArgs();
  // The four strings fill %1 to %4 in one call and totalCents then fills %5: name A, product 7,
  // pay 3, count 1 and 500 cents give "money order A 7 3 1 500".
  return QStringLiteral("money order %1 %2 %3 %4 %5")
      .arg(m_prizeInfo.name(), args.productid, args.payid, args.buycount)
      .arg(totalCents());
}

LostAnswerCheck::Write PrizeMoneyPayBase::orderWrite() const {
  return {.key = orderKey(),
          .kind = PrizePayFlow::kBoughtKind,
          .what = PrizePayFlow::boughtWhat(successPosts(), QString()),
          .rows = {WriteTrace::bonusPaid(m_prizeInfo.name(), totalCents())}};
}

std::function<void(const QString& msg)> PrizeMoneyPayBase::unansweredOrder(
    const LostAnswerCheck::Sent& sent, std::function<void(const QString& msg)> refused) {
  // Without the balance the order takes nothing by itself.
  if (!m_useBalance) return refused;
  // The posts are captured now, so a later settle posts what this order was for even when the
  // screen has gone.
  return [self = QPointer(this), posts = successPosts(), sent,
          refused = std::move(refused)](const QString& msg) {
    LostAnswerCheck::run(LostAnswerCheck::kCheckingPurchaseText, sent,
                         [self, posts, refused, msg](bool paid) {
                           // Paid, it settles with the order's own message; otherwise refused
                           // shows that the result is not known yet, pointing to the pool and the
                           // bonus.
                           if (paid) return settlePaid(self, posts, msg);
                           refused(LostAnswerCheck::notKnownText(
                               QStringLiteral("购买"), LostAnswerCheck::kSeePoolAndBonus));
                         });
  };
}

void PrizeMoneyPayBase::placeOrder(const QString& title, OrderSender send) {
  // refused shows msg under title with an OK button; it serves both the stops before sending and
  // the replies that never came.
  auto refused = [title](const QString& msg) {
    FLAlertView::showOutcomeAlert(title, msg, {FLAlertView::kOk});
  };
  // With the balance used the server may pay the whole order from it: what a
  // lost answer is judged by is read first. The same order still awaiting
  // its verdict is judged first: paid, it is not placed again.
  LostAnswerCheck::readBefore(
      m_useBalance, orderWrite(),
      [self = QPointer(this), refused, send](const LostAnswerCheck::Sent& sent) {
        if (!self) {
          // The screen went before it was sent: it never goes out.
          LostAnswerCheck::answered(sent, false);
          // The HUD is taken down here, since no reply will come to do it.
          return ProgressHUD::dismiss();
        }
        (self.data()->*send)(sent, self->unansweredOrder(sent, refused));
      },
      refused,
      [self = QPointer(this), posts = successPosts()] { settlePaid(self, posts, QString()); });
}

void PrizeMoneyPayBase::creatOrder() {
  // An empty title: failures of this path show with no title.
  placeOrder(QString(), &PrizeMoneyPayBase::sendOrder);
}

void PrizeMoneyPayBase::sendOrder(const LostAnswerCheck::Sent& sent,
                                  std::function<void(const QString& msg)> unanswered) {
  const AliOrderArgs args = aliOrderArgs();
  const QStringList posts = successPosts();
  RMBTradeModel::sharedModel().createOrder(
      isreduce(), QString(), args.buycount, args.buytype, m_prizeInfo.name(), m_prizeInfo.note(),
      QStringLiteral("2"), args.productid, QString(), args.payid,
      [self = QPointer(this), posts, sent, unanswered = std::move(unanswered)](
          const MoneyOrderItem& order, const QString& msg, ResultStatus status) {
        // The HUD goes on every reply, before anything else.
        ProgressHUD::dismiss();
        // A lost answer goes to unanswered and returns before answered, so sent stays awaiting its
        // verdict.
        if (status.is(ResultStatus::Unanswered)) return unanswered(msg);
        // Its bonus row is its own only when the balance paid it all.
        LostAnswerCheck::answered(sent, status && order.paidFromBalance());
        if (!status) {
          FLAlertView::showOutcomeAlert(QString(), msg, {FLAlertView::kOk});
          return;
        }
        // Paid from the balance, the payment app is not needed; the posts go out and the alert
        // shows only while the screen lives.
        if (order.paidFromBalance()) {
          settlePaid(self, posts, msg);
          return;
        }
        // The screen is needed from here on to make the relay; if it has gone, nothing more
        // happens.
        if (!self) return;
        // The relay, not the screen, is the manager's delegate, so the payment-app result reaches
        // showOutcome through it.
        auto* manager = new AliOrderManage;
        manager->setDelegate(self->newRelay());
        manager->manageOrder(Order(order));
      });
}

void PrizeMoneyPayBase::payRMBWithVexa() {
  // Failures on the plugin path show under "提示".
  placeOrder(kTip, &PrizeMoneyPayBase::sendPluginOrder);
}

void PrizeMoneyPayBase::sendPluginOrder(const LostAnswerCheck::Sent& sent,
                                        std::function<void(const QString& msg)> unanswered) {
  const QStringList posts = successPosts();
  requestPluginOrder(
      isreduce(), [self = QPointer(this), posts, sent, unanswered = std::move(unanswered)](
                      const TradeOrderItem& order, const QString& msg, ResultStatus status) {
        ProgressHUD::dismiss();
        if (status.is(ResultStatus::Unanswered)) return unanswered(msg);
        // As in sendOrder, the bonus row counts as this order's own only when the reply succeeded
        // and the balance paid it all.
        LostAnswerCheck::answered(sent, status && order.paidFromBalance());
        if (!status) {
          FLAlertView::showOutcomeAlert(kTip, msg, {FLAlertView::kOk});
          return;
        }
        const QString trade = order.trade();
        if (order.paidFromBalance()) {
          settlePaid(self, posts, msg);
          return;
        }
        if (trade.isEmpty()) {
          // The plugin never starts without a trade to pay.
          qCWarning(lcPrizes) << "card order reply without a trade number";
          FLAlertView::showOutcomeAlert(kTip, PrizePayFlow::kNoTradeText, {FLAlertView::kOk});
          return;
        }
        if (!self) return;
        PrizePaymentRelay* relay = self->newRelay();
        // When the plugin cannot start, no result will reach the relay, so it is released with
        // deleteLater.
        if (!PrizePayFlow::startPlugin(PrizePayFlow::pluginParams(trade), self, relay)) {
          relay->deleteLater();
          FLAlertView::showOutcomeAlert(kTip, PrizePayFlow::kPluginUnavailableText,
                                        {FLAlertView::kOk});
        }
      });
}

// Paid and Pending alerts take the screen; Failed shows msg under "提示".
void PrizeMoneyPayBase::showOutcome(PrizePayFlow::Outcome outcome, const QString& msg) {
  switch (outcome) {
    case PrizePayFlow::Outcome::Paid:
      PrizePayFlow::showSuccessAlert(this);
      break;
    case PrizePayFlow::Outcome::Pending:
      PrizePayFlow::showPendingAlert(this, msg);
      break;
    case PrizePayFlow::Outcome::Failed:
      FLAlertView::showOutcomeAlert(kTip, msg, {FLAlertView::kOk});
      break;
  }
}

void PrizeMoneyPayBase::AliPayPluginResult(const QVariantMap& result, const QString& msg,
                                           AliPayOutcome outcome) {
  // A new relay per result, built with the current success posts; it works out the outcome and
  // calls back showOutcome.
  PrizePaymentRelay* relay = newRelay();
  relay->AliPayPluginResult(result, msg, outcome);
}

void PrizeMoneyPayBase::VexaPayPluginResult(const QVariantMap& result) {
  // An empty result map is ignored: no relay and no outcome.
  if (result.isEmpty()) return;
  PrizePaymentRelay* relay = newRelay();
  relay->VexaPayPluginResult(result);
}
