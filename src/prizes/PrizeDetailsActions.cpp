// The prize detail screen's answers to its bar's events: buying and paying
// (after the once-per-screen ownership check), and every action on a held
// prize with its common completion.
#include "api/UserPrizeModel.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "payments/LotteryCreatOptions.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Storyboard.h"
#include "prizes/PrizeActionPopup.h"
#include "prizes/PrizeDetailsViewController.h"
#include "prizes/PrizeExchangeCodeGotPopView.h"
#include "prizes/PrizeGetWaysPopView.h"
#include "prizes/PrizeGiveUpPopView.h"
#include "prizes/PrizeGotMailPopView.h"
#include "prizes/PrizeGotOnlinePopView.h"
#include "prizes/PrizeGotToShopPopView.h"
#include "prizes/PrizeLog.h"
#include "prizes/PrizeLotteryTicketPopView.h"
#include "prizes/PrizeOwnJudgeHelper.h"
#include "prizes/PrizeScreenInputs.h"
#include "prizes/PrizeScreens.h"

namespace {
const QString kTip = QStringLiteral("提示");
const QString kOk = QStringLiteral("确定");

void alert(const QString& msg, FLAlertViewCallback callback = {}) {
  FLAlertView::showAlertTitle(kTip, msg, {kOk}, std::move(callback));
}

// A pop-up of another area by its nib name, or nullptr after reporting it.
PrizeActionPopup* loadActionPopup(const QString& nibName) {
  View* view = Nib::instantiate(nibName);
  if (auto* popup = dynamic_cast<PrizeActionPopup*>(view)) return popup;
  if (view) view->dispose();
  PrizeScreens::reportMissingScreen(QStringLiteral("nib"), nibName);
  return nullptr;
}
}  // namespace

// --- Ownership check, buying and paying ------------------------------------------

bool PrizeDetailsViewController::chickPrizeOwn(std::function<void()> resend) {
  if (!m_needChickPrizeOwn) return true;
  m_needChickPrizeOwn = false;
  QString id = m_prizeInfo ? m_prizeInfo->prizeid() : QString();
  if (id.isEmpty()) id = m_prizeID;
  auto helper = PrizeOwnJudgeHelper::create(this);
  helper->judgePrizeOwnedWithPrizeID(id, [self = QPointer(this), resend] {
    if (self && resend) resend();
  });
  return false;
}

bool PrizeDetailsViewController::isSoldOut(const PrizeDetailItem& item) {
  const int coins = item.isexchange().toInt();
  const int money = item.isrmbbuy().toInt();
  const bool noMoney = item.rmbcount().toInt() < 1;
  const bool noCoins = item.excount().toInt() < 1;
  if (coins == 0 && money == 1) return noMoney;
  if (coins == 1 && money == 0) return noCoins;
  if (coins == 1 && money == 1) return noMoney && noCoins;
  return true;
}

int PrizeDetailsViewController::singlePurchaseMode(int fromType, const PrizeDetailItem& item) {
  if (fromType == 0) return item.isrmbbuy().toInt() == 1 ? 3 : 2;
  return item.isexchange().toInt() == 1 ? 0 : 1;
}

void PrizeDetailsViewController::adPayBottomPayAction(BasePrizeBottomView*) {
  if (!m_prizeInfo) return;
  if (!chickPrizeOwn([this] { adPayBottomPayAction(nullptr); })) return;
  if (m_statusType != 1) {
    adPayAction();
    return;
  }
  PrizeActionPopup* offers = loadActionPopup(QStringLiteral("PrizeOtherUserSellListPopView"));
  if (!offers) return;
  offers->setPrizeInfo(*m_prizeInfo);
  offers->setOffers(m_otherUserSellData);
  offers->result = [self = QPointer(this)](const QVariant& picked) {
    if (!self || !self->m_prizeInfo) return;
    const PrizeDetailItem info = *self->m_prizeInfo;
    const AccountItem offer = AccountItem::initWithDataDic(picked.toMap());
    self->pushOrReport("Pay", "PrizeUserDealPayTableViewController", [&](ViewController* screen) {
      if (auto* in = dynamic_cast<PrizeScreenInputs*>(screen)) {
        in->setPrizeInfo(info);
        in->setUserDealInfo(offer);
      }
    });
  };
  offers->present(view());
}

void PrizeDetailsViewController::adPayAction() {
  if (!m_prizeInfo) return;
  if (!chickPrizeOwn([this] { adPayAction(); })) return;
  const PrizeDetailItem& item = *m_prizeInfo;
  if (isSoldOut(item)) {
    alert(QStringLiteral("您下手慢了,该商品已出售完,请选购其它商品"));
    return;
  }
  if (item.isexchange().toInt() == 1 && item.isrmbbuy().toInt() == 1) {
    PrizeActionPopup* payType = loadActionPopup(QStringLiteral("PrizePayTypePopView"));
    if (!payType) return;
    payType->setPrizeInfo(item);
    payType->result = [self = QPointer(this)](const QVariant& choice) {
      if (!self) return;
      const bool coins = choice.toInt() == 2;
      if (self->m_fromType == 0)
        self->openPurchase(coins ? 2 : 3);
      else
        self->openPurchase(coins ? 0 : 1);
    };
    payType->present(view());
    return;
  }
  openPurchase(singlePurchaseMode(m_fromType, item));
}

void PrizeDetailsViewController::openPurchase(int paytype) {
  if (!m_prizeInfo) return;
  const PrizeDetailItem info = *m_prizeInfo;
  const QString prizeId = m_prizeID;
  pushOrReport("Pay", "PrizePayTableViewController", [&](ViewController* screen) {
    if (auto* in = dynamic_cast<PrizeScreenInputs*>(screen)) {
      in->setPrizeInfo(info);
      in->setPrizeID(prizeId);
      in->setPaytype(paytype);
    }
  });
}

void PrizeDetailsViewController::notPayBottomPayAction(BasePrizeBottomView*) {
  if (!m_prizeInfo) return;
  if (!chickPrizeOwn([this] { notPayBottomPayAction(nullptr); })) return;
  QString identifier;
  if (m_fromType == 4) identifier = QStringLiteral("PrizeUseRMBPayViewController");
  if (m_fromType == 5) identifier = QStringLiteral("PrizeUsedTicketPayTableViewController");
  if (identifier.isEmpty()) return;
  const PrizeDetailItem info = *m_prizeInfo;
  const QString payId = m_payID;
  pushOrReport("Pay", identifier, [&](ViewController* screen) {
    if (auto* in = dynamic_cast<PrizeScreenInputs*>(screen)) {
      in->setPrizeInfo(info);
      in->setPayID(payId);
    }
  });
}

void PrizeDetailsViewController::pushOrReport(
    const QString& storyboard, const QString& identifier,
    const std::function<void(ViewController*)>& configure) {
  ViewController* screen = PrizeScreens::instantiateOrReport(storyboard, identifier);
  if (!screen) return;
  if (configure) configure(screen);
  NavigationController* nav = navigationController();
  if (!nav) {
    qCWarning(lcPrizes) << "prize detail is not in a navigation stack;" << identifier << "dropped";
    screen->deleteLater();
    return;
  }
  nav->pushViewController(screen, true);
}

// --- Held prizes ---------------------------------------------------------------------

void PrizeDetailsViewController::finishHoldingAction(const QString& msg, bool ok,
                                                     bool postUserInfoChanged,
                                                     bool raisePoolBadge) {
  ProgressHUD::dismiss();
  if (!ok) {
    alert(msg);
    return;
  }
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.post(kFLNotificationForUserPoolUpdate);
  if (postUserInfoChanged) center.post(kFLNotificationForUserInfoChanged);
  if (raisePoolBadge) {
    FLClient& client = FLClient::currentClient();
    client.setPrizeUserPoolTipCount(client.prizeUserPoolTipCount() + 1);
  }
  // The prize has changed: the screen closes once the alert goes, whether by
  // "确定" or by a tap outside it.
  QPointer<PrizeDetailsViewController> self(this);
  auto close = [self] {
    if (!self || self->m_closing) return;
    self->m_closing = true;
    self->goback();
  };
  FLAlertView* shown = FLAlertView::showAlertTitle(kTip, msg, {kOk}, [close](int) { close(); });
  if (shown)
    connect(shown, &QObject::destroyed, this, [close] { MainQueue::main().post(close); });
  else
    close();
}

void PrizeDetailsViewController::deleteOrGiveupPrize() {
  ProgressHUD::show();
  UserPrizeModel::shareModel().deletePrizeWithExchangeid(
      m_exchangeID, [self = QPointer(this)](const QVariantMap&, const QString& msg, bool ok) {
        if (self)
          self->finishHoldingAction(msg, ok, false);
        else
          ProgressHUD::dismiss();
      });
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
  FLAlertView::showAlertTitle(kTip, QStringLiteral("是否删除该奖品"), {QStringLiteral("取消"), kOk},
                              [self = QPointer(this)](int index) {
                                if (self && index == 1) self->deleteOrGiveupPrize();
                              });
}

void PrizeDetailsViewController::notExchangedBottomSellAction(BasePrizeBottomView*) {
  if (!m_prizeInfo) return;
  PrizeActionPopup* sell = loadActionPopup(QStringLiteral("PrizeSellPopView"));
  if (!sell) return;
  sell->setPrizeInfo(*m_prizeInfo);
  sell->result = [self = QPointer(this)](const QVariant& price) {
    if (!self) return;
    ProgressHUD::show();
    UserPrizeModel::shareModel().sellPrizeWithExchangeid(
        self->m_exchangeID, price.toString(),
        [self](const QVariantMap&, const QString& msg, bool ok) {
          if (self)
            self->finishHoldingAction(msg, ok, true, true);
          else
            ProgressHUD::dismiss();
        });
  };
  sell->present(view());
}

void PrizeDetailsViewController::userDealBottomCancelAction(BasePrizeBottomView*) {
  if (!m_prizeInfo) return;
  FLAlertView::showAlertTitle(
      kTip, QStringLiteral("是否取消交易"), {QStringLiteral("否"), QStringLiteral("是")},
      [self = QPointer(this)](int index) {
        if (!self || index != 1) return;
        ProgressHUD::show();
        UserPrizeModel::shareModel().cancelSellPrizeWithExchangeid(
            self->m_exchangeID, [self](const QVariantMap&, const QString& msg, bool ok) {
              if (self)
                self->finishHoldingAction(msg, ok, false);
              else
                ProgressHUD::dismiss();
            });
      });
}

void PrizeDetailsViewController::givingBottomExchangeAction(BasePrizeBottomView*) {
  if (!m_prizeInfo) return;
  PrizeScreens::giveToFriend(*this, {.exchangeID = m_exchangeID, .prizeName = m_prizeInfo->name()});
}

void PrizeDetailsViewController::exchangedBottomCopyAction(BasePrizeBottomView*) {
  if (!m_prizeInfo) return;
  Pasteboard::setString(m_prizeInfo->exchangecode());
  alert(QStringLiteral("复制成功"));
}

// --- Exchanging -----------------------------------------------------------------------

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
  if (types.split(',').size() > 1) {
    if (!ways.isEmpty()) multipleChoiceGetPrize(ways);
    return;
  }
  if (ways.size() == 1) exchangeBy(ways.first());
}

void PrizeDetailsViewController::multipleChoiceGetPrize(const QList<int>& ways) {
  auto* chooser = new PrizeGetWaysPopView(ways);
  chooser->block = [self = QPointer(this)](int way) {
    if (self && way != 0) self->exchangeBy(way);
  };
  chooser->show();
}

void PrizeDetailsViewController::exchangeBy(int way) {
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

ReplyResultBlock PrizeDetailsViewController::holdingDone(bool postUserInfoChanged) {
  return [self = QPointer(this), postUserInfoChanged](const QVariantMap&, const QString& msg,
                                                      bool ok) {
    if (self)
      self->finishHoldingAction(msg, ok, postUserInfoChanged);
    else
      ProgressHUD::dismiss();
  };
}

void PrizeDetailsViewController::toMailGetPrize() {
  if (!m_prizeInfo) return;
  auto* form = new PrizeGotMailPopView;
  form->setPostage(m_prizeInfo->isSet("postage") ? m_prizeInfo->postage() : QString());
  form->block = [self = QPointer(this)](const QVariantMap& d) {
    if (!self) return;
    ProgressHUD::show();
    UserPrizeModel::shareModel().exchangeForExpressWithExchangeid(
        self->m_exchangeID, d.value("phone").toString(), d.value("name").toString(),
        d.value("address").toString(), self->holdingDone(true));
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
  PrizeActionPopup* bank = loadActionPopup(QStringLiteral("PrizeRecellView"));
  if (!bank) return;
  if (m_prizeInfo) bank->setPrizeInfo(*m_prizeInfo);
  bank->result = [self = QPointer(this)](const QVariant& answer) {
    if (!self) return;
    const QVariantMap d = answer.toMap();
    ProgressHUD::show();
    UserPrizeModel::shareModel().exchangeForTransferWithExchangeid(
        self->m_exchangeID, d.value("userAccountName").toString(),
        d.value("userAccount").toString(), d.value("bankName").toString(),
        d.value("bankDetail").toString(), self->holdingDone(true));
  };
  bank->present(view());
}

void PrizeDetailsViewController::exchangeLotteryTicket() {
  auto* popup = new PrizeLotteryTicketPopView;
  popup->block = [self = QPointer(this)](const QStringList& nums) {
    if (!self) return;
    const QString ball = LotteryCreatOptions::ballText(nums);
    if (ball.isEmpty()) return;
    ProgressHUD::show();
    UserPrizeModel::shareModel().exchangeForLotteryWithExchangeid(self->m_exchangeID, ball,
                                                                  self->holdingDone(true));
  };
  popup->show();
}

// --- Phone binding for the lottery way -----------------------------------------------------

void PrizeDetailsViewController::showBindingPhone() {
  ViewController* binding = PrizeScreens::instantiateOrReport("Login", "BindingPhoneNav");
  if (!binding) return;
  ViewController* first = binding;
  if (auto* nav = dynamic_cast<NavigationController*>(binding); nav && nav->topViewController())
    first = nav->viewControllers().first();
  if (auto* in = dynamic_cast<PrizeScreenInputs*>(first)) in->setComeFromType(1);
  m_isPresentDismiss = true;
  m_binding = BindingStep::Binding;
  presentViewController(binding, true);
}

// A successful binding signs the user out; the detail needs a signed-in user
// again, so it asks for a sign-in and closes when the user declines.
void PrizeDetailsViewController::checkSignInAfterBinding() {
  const bool signedIn = UserInfoItem::sharedUser().isLogin();
  if (m_binding == BindingStep::Binding) {
    if (signedIn) {
      m_binding = BindingStep::None;
      return;
    }
    ViewController* login = PrizeScreens::instantiateOrReport("Login", "LoginNav");
    if (!login) {
      m_binding = BindingStep::None;
      goback();
      return;
    }
    m_binding = BindingStep::SigningIn;
    m_isPresentDismiss = true;
    presentViewController(login, true);
    return;
  }
  if (m_binding == BindingStep::SigningIn) {
    m_binding = BindingStep::None;
    if (signedIn)
      fetchPrizeDetailsData();
    else
      goback();
  }
}
