/*
 * Implements the cash-payment screen for an unpaid prize order by supplying the hooks
 * PrizeMoneyPayBase calls. These hooks set the rows, fill the screen from the detail record, give
 * the total in cents, and give the order arguments for the payment app and the card plugin. Both
 * orders are keyed by the unpaid order's pay id. The ticket hooks do nothing here, so the plain
 * price is shown.
 */
#include "prizes/PrizeUseRMBPayViewController.h"

#include "api/UserPrizeModel.h"
#include "core/model/FLNotificationNames.h"
#include "platform/ui/Label.h"

const QString PrizeUseRMBPayViewController::kIdentifier =
    QStringLiteral("PrizeUseRMBPayViewController");

void PrizeUseRMBPayViewController::buildRows() {
  addNameCard(QStringLiteral("价格:"), false);
  addTimeCards();
  addSumCard(QStringLiteral("应付"));
  addBalanceCards();
}

void PrizeUseRMBPayViewController::updateScreen() {
  const PrizeDetailItem& item = m_prizeInfo;
  m_prizeNameLabel->setText(hasTicket() ? item.goodsname() : item.name());
  // With a ticket, the displayed name and price come from the goods fields. The amount charged
  // below still always comes from `prizeprice`.
  m_prizePriceLabel->setText(hasTicket() ? item.realprice() : item.prizeprice());
  m_prizeUnitLabel->setText(QStringLiteral("元"));
  m_price = item.prizeprice();
  fillTimes(item, item.shopname());
  fillTicket();
  m_priceSumLabel->setText(m_price);
  m_priceSumUnitLabel->setText(QStringLiteral("元"));
  updateTotalbonusViews();
}

qint64 PrizeUseRMBPayViewController::totalCents() const {
  // A price that does not parse as yuan gives a total of 0 cents.
  return PrizeMoney::centsFromYuan(m_price).value_or(0);
}

void PrizeUseRMBPayViewController::makeSureToPay() {
  // Payment goes no further unless the sign-in check passes.
  if (!signInGate()) return;
  payWithMoney();
}

PrizeMoneyPayBase::AliOrderArgs PrizeUseRMBPayViewController::aliOrderArgs() const {
  return {QString(), orderBuytype(), m_prizeInfo.prizeid(), m_payID};
}

void PrizeUseRMBPayViewController::requestPluginOrder(const QString& isreduce,
                                                      TypedResultBlock<TradeOrderItem> block) {
  // The plugin order is created from the unpaid order's pay id, not from the prize id.
  UserPrizeModel::shareModel().createPrizeOrderWithPayid(m_payID, isreduce, std::move(block));
}

QStringList PrizeUseRMBPayViewController::successPosts() const {
  // The balance may have been spent: the user's record is refreshed too.
  return {QString::fromLatin1(FLLiteralNotifications::kPrizeListNeedUpdate),
          QString::fromLatin1(kFLNotificationForUserPoolUpdate),
          QString::fromLatin1(kFLNotificationForUserInfoChanged)};
}
