/*
 * Shows another user's offer and buys it with coins. buildRows lays out the name, time and sum
 * cards, and updateScreen copies the offer's asking price into m_price and the labels.
 * makeSureToPay asks for confirmation after the sign-in gate, and payAction passes the price, the
 * request and the success handling to buyWithCoins. m_price feeds the labels, the confirmation
 * text and the purchase, so updateScreen must run after the offer is set and before paying.
 */
#include "prizes/PrizeUserDealPayTableViewController.h"

#include <QPointer>

#include "api/DealModel.h"
#include "core/model/FLNotificationNames.h"
#include "core/ui/FLAlertView.h"
#include "payments/PrizeMoney.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "prizes/PrizePaymentRelay.h"

namespace {
const QString kTip = QStringLiteral("提示");

// The offer screen refreshes the user's record and the offers, and the pool
// too, since the bought prize lands there.
QStringList successPosts() {
  // The three notifications posted after a successful purchase; the same list goes to buyWithCoins
  // and to the settle relay.
  return {QString::fromLatin1(kFLNotificationForUserInfoChanged),
          QString::fromLatin1(FLLiteralNotifications::kUpdateSellInfoList),
          QString::fromLatin1(kFLNotificationForUserPoolUpdate)};
}
}  // namespace

const QString PrizeUserDealPayTableViewController::kIdentifier =
    QStringLiteral("PrizeUserDealPayTableViewController");

void PrizeUserDealPayTableViewController::buildRows() {
  addNameCard(QStringLiteral("售价:"), false);
  addTimeCards();
  addSumCard(QStringLiteral("合计"));
}

void PrizeUserDealPayTableViewController::updateScreen() {
  m_prizeNameLabel->setText(m_prizeInfo.name());
  // The asking price is kept as the offer's text. The same string fills both the price and the
  // total, since the offer is bought as one unit.
  m_price = m_userDealInfo.dealpoints();
  m_prizePriceLabel->setText(m_price);
  m_prizeUnitLabel->setText(QStringLiteral("摇币"));
  fillTimes(m_prizeInfo, m_userDealInfo.userphone());
  m_priceSumLabel->setText(m_price);
  m_priceSumUnitLabel->setText(QStringLiteral("摇币"));
}

void PrizeUserDealPayTableViewController::makeSureToPay() {
  // When signInGate returns false the purchase stops here and no confirmation is shown.
  if (!signInGate()) return;
  FLAlertView::showAlertTitle(
      kTip, QStringLiteral("确认花费%1个摇币，购买《%2》").arg(m_price, m_prizeNameLabel->text()),
      {QStringLiteral("取消"), QStringLiteral("购买")}, [self = QPointer(this)](int index) {
        // Index 1 is the second button, the buy. The QPointer drops the tap if the screen has
        // gone.
        if (self && index == 1) self->payAction();
      });
}

void PrizeUserDealPayTableViewController::payAction() {
  // The offer is one unit at its asking price.
  buyWithCoins(
      QStringLiteral("buy offer %1 %2").arg(m_userDealInfo.exchangeid(), m_price),
      m_prizeInfo.name(), PrizeMoney::wholeNumber(m_price), successPosts(),
      [prizeid = m_userDealInfo.prizeid(), exchangeid = m_userDealInfo.exchangeid(),
       price = m_price](MsgResultBlock reply) {
        // Sends quantity "1" with the offer's prize and exchange ids and the price captured by
        // value. A later change to the screen's fields does not alter a request already made.
        DealModel::sharedModel().buyPrizeWithPrizeid(prizeid, exchangeid, QStringLiteral("1"),
                                                     price, std::move(reply));
      },
      [self = QPointer(this)](const QString& msg) {
        // On success the relay settles with outcome Paid and the server message. Its completion
        // shows the success alert only while the screen still exists.
        PrizePaymentRelay::settle(
            self, successPosts(),
            [self](PrizePayFlow::Outcome, const QString&) {
              if (self) PrizePayFlow::showSuccessAlert(self);
            },
            PrizePayFlow::Outcome::Paid, msg);
      });
}
