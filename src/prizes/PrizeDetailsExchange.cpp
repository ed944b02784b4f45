// Exchanging a held prize: the ways its "exchangetype" allows, the form of
// each way and the claim it sends; the lottery way needs a bound phone.
#include "api/UserPrizeModel.h"
#include "core/model/UserInfoItem.h"
#include "payments/LotteryCreatOptions.h"
#include "platform/ui/ProgressHUD.h"
#include "prizes/PrizeActionPopup.h"
#include "prizes/PrizeDetailsViewController.h"
#include "prizes/PrizeExchangeCodeGotPopView.h"
#include "prizes/PrizeGetWaysPopView.h"
#include "prizes/PrizeGotMailPopView.h"
#include "prizes/PrizeGotOnlinePopView.h"
#include "prizes/PrizeGotToShopPopView.h"
#include "prizes/PrizeLotteryTicketPopView.h"

// Parses comma-separated codes. Blank or non-numeric parts are dropped, as are codes outside 1..6.
// Code 6 is kept only for prizetype 8. Duplicates are kept. Example: "1, 3,x,6" with prizetype 2
// gives [1, 3].
QList<int> PrizeDetailsViewController::exchangeWays(const PrizeDetailItem& item) {
  QList<int> ways;
  const QString types = item.exchangetype();
  if (types.trimmed().isEmpty()) return ways;
  for (const QString& part : types.split(',')) {
    bool numeric = false;
    const int code = part.trimmed().toInt(&numeric);
    if (!numeric || code < 1 || code > 6) continue;
    if (code == 6 && item.prizetype().toInt() != 8) continue;
    ways.append(code);
  }
  return ways;
}

void PrizeDetailsViewController::notExchangedBottomExchangeAction(BasePrizeBottomView*) {
  if (!m_prizeInfo) return;
  const QString types = m_prizeInfo->exchangetype();
  if (types.trimmed().isEmpty()) return;
  const QList<int> ways = exchangeWays(*m_prizeInfo);
  // The chooser depends on how many parts the raw string has, not on how many ways survive. So
  // "2,9" still opens the chooser with the single way 2. A single part acts only if it parsed to a
  // valid way.
  if (types.split(',').size() > 1) {
    if (!ways.isEmpty()) multipleChoiceGetPrize(ways);
    return;
  }
  if (ways.size() == 1) exchangeBy(ways.first());
}

void PrizeDetailsViewController::multipleChoiceGetPrize(const QList<int>& ways) {
  auto* chooser = new PrizeGetWaysPopView(ways);
  chooser->block = [self = QPointer(this)](int way) {
    // Way 0 from the chooser means nothing was chosen.
    if (self && way != 0) self->exchangeBy(way);
  };
  chooser->show();
}

void PrizeDetailsViewController::exchangeBy(int way) {
  // Codes 1 to 6 each open their own form. Any other code does nothing.
  switch (way) {
    case 1:
      toMailGetPrize();
      break;
    case 2:
      toShopGetPrize();
      break;
    case 3:
      toOnlineGetPrize();
      break;
    case 4:
      toOnlineRecharge();
      break;
    case 5:
      toBankGetPrize();
      break;
    case 6:
      // Lottery needs prizetype 8 again here, because exchangeBy can be reached with 6 directly.
      // Any non-zero isbindPhone counts as bound. An unbound user is sent to binding, and must
      // start the exchange again afterwards.
      if (!m_prizeInfo || m_prizeInfo->prizetype().toInt() != 8) return;
      if (UserInfoItem::sharedUser().isbindPhone().toInt() != 0)
        exchangeLotteryTicket();
      else
        showBindingPhone();
      break;
    default:
      break;
  }
}

void PrizeDetailsViewController::toMailGetPrize() {
  if (!m_prizeInfo) return;
  auto* form = new PrizeGotMailPopView;
  // The postage is passed only when the detail has that field set, and is empty otherwise.
  form->setPostage(m_prizeInfo->isSet("postage") ? m_prizeInfo->postage() : QString());
  form->block = [self = QPointer(this)](const MailDelivery& to) {
    if (!self) return;
    ProgressHUD::show();
    UserPrizeModel::shareModel().exchangeForExpressWithExchangeid(
        self->m_exchangeID, to.phone, to.name, to.address, self->holdingDone(true));
  };
  form->show();
}

void PrizeDetailsViewController::toShopGetPrize() {
  auto* popup = new PrizeGotToShopPopView;
  popup->block = [self = QPointer(this)](const QString& code) {
    if (!self) return;
    ProgressHUD::show();
    UserPrizeModel::shareModel().exchangeForSiteWithExchangeid(self->m_exchangeID, code,
                                                               self->holdingDone(true));
  };
  popup->show();
}

void PrizeDetailsViewController::toOnlineGetPrize() {
  auto* popup = new PrizeExchangeCodeGotPopView;
  popup->block = [self = QPointer(this)](bool yes) {
    if (!self || !yes) return;
    ProgressHUD::show();
    UserPrizeModel::shareModel().exchangeForOnlineWithExchangeid(self->m_exchangeID,
                                                                 self->holdingDone(true));
  };
  popup->show();
}

void PrizeDetailsViewController::toOnlineRecharge() {
  auto* popup = new PrizeGotOnlinePopView;
  popup->block = [self = QPointer(this)](const QString& text) {
    if (!self) return;
    ProgressHUD::show();
    UserPrizeModel::shareModel().exchangeForTopUpWithExchangeid(self->m_exchangeID, text,
                                                                self->holdingDone(true));
  };
  popup->show();
}

void PrizeDetailsViewController::toBankGetPrize() {
  PrizeActionPopup* bank = PrizeActionPopup::load(QStringLiteral("PrizeRecellView"));
  if (!bank) return;
  if (m_prizeInfo) bank->setPrizeInfo(*m_prizeInfo);
  bank->bankFormSent = [self = QPointer(this)](const BankTransferForm& form) {
    if (!self) return;
    ProgressHUD::show();
    UserPrizeModel::shareModel().exchangeForTransferWithExchangeid(
        self->m_exchangeID, form.userAccountName, form.userAccount, form.bankName, form.bankDetail,
        self->holdingDone(true));
  };
  bank->present(view());
}

void PrizeDetailsViewController::exchangeLotteryTicket() {
  auto* popup = new PrizeLotteryTicketPopView;
  popup->block = [self = QPointer(this)](const QStringList& nums) {
    if (!self) return;
    const QString ball = LotteryCreatOptions::ballText(nums);
    // When the chosen numbers give no ball text, nothing is sent and no HUD is shown.
    if (ball.isEmpty()) return;
    ProgressHUD::show();
    UserPrizeModel::shareModel().exchangeForLotteryWithExchangeid(self->m_exchangeID, ball,
                                                                  self->holdingDone(true));
  };
  popup->show();
}
