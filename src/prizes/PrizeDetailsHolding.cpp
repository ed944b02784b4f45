// Actions on a prize the user holds: give up or delete, sell, withdraw from
// sale, give, copy its code, and the common end of each (the screen closes
// once the success alert goes).
#include "api/UserPrizeModel.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/Routes.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ProgressHUD.h"
#include "prizes/PrizeActionPopup.h"
#include "prizes/PrizeDetailsViewController.h"
#include "prizes/PrizeGiveUpPopView.h"
#include "prizes/PrizeScreens.h"

namespace {
const QString kTip = QStringLiteral("提示");
}  // namespace

// Every holding request ends here. The HUD goes away first. A failure shows the message and keeps
// the screen open. A success posts the pool update, and optionally the user-info change and one
// more pool badge, then alerts and closes.
void PrizeDetailsViewController::finishHoldingAction(const QString& msg, ResultStatus status,
                                                     bool postUserInfoChanged,
                                                     bool raisePoolBadge) {
  ProgressHUD::dismiss();
  if (!status) {
    showTip(msg);
    return;
  }
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.post(kFLNotificationForUserPoolUpdate);
  if (postUserInfoChanged) center.post(kFLNotificationForUserInfoChanged);
  if (raisePoolBadge) {
    FLClient& client = FLClient::currentClient();
    // Each successful sale raises the pool tip count by one, for example from 2 to 3.
    client.setPrizeUserPoolTipCount(client.prizeUserPoolTipCount() + 1);
  }
  // The prize has changed: the screen closes once the alert goes, whether by
  // "确定" or by a tap outside it.
  QPointer<PrizeDetailsViewController> self(this);
  auto close = [self] {
    // Both the alert's button and its destruction call close. m_closing lets goback run only once.
    if (!self || self->m_closing) return;
    self->m_closing = true;
    self->goback();
  };
  FLAlertView* shown =
      FLAlertView::showAlertTitle(kTip, msg, {FLAlertView::kOk}, [close](int) { close(); });
  // When no alert is shown, the screen closes at once. Otherwise the destroyed handler posts close
  // to the main queue, so goback runs after the alert's teardown rather than inside it.
  if (shown)
    connect(shown, &QObject::destroyed, this, [close] { MainQueue::main().post(close); });
  else
    close();
}

// The wrapper keeps a reply that arrives after the screen is gone from touching it, while still
// hiding the HUD.
MsgResultBlock PrizeDetailsViewController::holdingDone(bool postUserInfoChanged,
                                                       bool raisePoolBadge) {
  return [self = QPointer(this), postUserInfoChanged, raisePoolBadge](const QString& msg,
                                                                      ResultStatus status) {
    if (self)
      self->finishHoldingAction(msg, status, postUserInfoChanged, raisePoolBadge);
    else
      ProgressHUD::dismiss();
  };
}

void PrizeDetailsViewController::deleteOrGiveupPrize() {
  ProgressHUD::show();
  // Giving up or deleting posts no user-info change.
  UserPrizeModel::shareModel().deletePrizeWithExchangeid(m_exchangeID, holdingDone(false));
}

void PrizeDetailsViewController::notExchangedBottomDeleteAction(BasePrizeBottomView*) {
  if (!m_prizeInfo) return;
  auto* popup = new PrizeGiveUpPopView;
  popup->block = [self = QPointer(this)](bool yes) {
    if (self && yes) self->deleteOrGiveupPrize();
  };
  popup->show();
}

void PrizeDetailsViewController::exchangedBottomDeleteAction(BasePrizeBottomView*) {
  if (!m_prizeInfo) return;
  // Index 1 is the second button, the confirm one, so only that button deletes.
  FLAlertView::showAlertTitle(kTip, QStringLiteral("是否删除该奖品"),
                              {QStringLiteral("取消"), FLAlertView::kOk},
                              [self = QPointer(this)](int index) {
                                if (self && index == 1) self->deleteOrGiveupPrize();
                              });
}

void PrizeDetailsViewController::notExchangedBottomSellAction(BasePrizeBottomView*) {
  if (!m_prizeInfo) return;
  PrizeActionPopup* sell = PrizeActionPopup::load(QStringLiteral("PrizeSellPopView"));
  if (!sell) return;
  sell->setPrizeInfo(*m_prizeInfo);
  sell->priceSet = [self = QPointer(this)](const QString& price) {
    if (!self) return;
    ProgressHUD::show();
    UserPrizeModel::shareModel().sellPrizeWithExchangeid(self->m_exchangeID, price,
                                                         self->holdingDone(true, true));
  };
  sell->present(view());
}

void PrizeDetailsViewController::userDealBottomCancelAction(BasePrizeBottomView*) {
  if (!m_prizeInfo) return;
  FLAlertView::showAlertTitle(kTip, QStringLiteral("是否取消交易"),
                              {QStringLiteral("否"), QStringLiteral("是")},
                              [self = QPointer(this)](int index) {
                                // Index 1 is the second button. Any other index, or a screen
                                // already gone, leaves the sale in place.
                                if (!self || index != 1) return;
                                ProgressHUD::show();
                                UserPrizeModel::shareModel().cancelSellPrizeWithExchangeid(
                                    self->m_exchangeID, self->holdingDone(false));
                              });
}

void PrizeDetailsViewController::givingBottomExchangeAction(BasePrizeBottomView*) {
  if (!m_prizeInfo) return;
  // The route gets the exchange id to give and the prize name to show.
  Routes::giveToFriend.open(*this, {.exchangeID = m_exchangeID, .prizeName = m_prizeInfo->name()});
}

void PrizeDetailsViewController::exchangedBottomCopyAction(BasePrizeBottomView*) {
  if (!m_prizeInfo) return;
  Pasteboard::setString(m_prizeInfo->exchangecode());
  showTip(QStringLiteral("复制成功"));
}
