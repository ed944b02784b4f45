// The prize detail screen's buying and paying (after the once-per-screen
// ownership check), and the screens of other areas they open: the purchase
// and pay screens, and the phone binding and sign-in the lottery way needs.
#include "core/model/UserInfoItem.h"
#include "core/ui/FLAlertView.h"
#include "platform/ui/NavigationController.h"
#include "prizes/PrizeActionPopup.h"
#include "prizes/PrizeDetailsViewController.h"
#include "prizes/PrizeLog.h"
#include "prizes/PrizeOwnJudgeHelper.h"
#include "prizes/PrizeScreenInputs.h"
#include "prizes/PrizeScreens.h"

// --- Ownership check, buying and paying ------------------------------------------

bool PrizeDetailsViewController::chickPrizeOwn(std::function<void()> resend) {
  // The check runs at most once per screen. The flag is cleared before the asynchronous judge
  // starts, so when the resend re-enters the caller, this method returns true straight away.
  if (!m_needChickPrizeOwn) return true;
  m_needChickPrizeOwn = false;
  // Prefers the loaded detail's prize id. It falls back to m_prizeID when there is no detail or
  // the detail's id is empty.
  QString id = m_prizeInfo ? m_prizeInfo->prizeid() : QString();
  if (id.isEmpty()) id = m_prizeID;
  auto helper = PrizeOwnJudgeHelper::create(this);
  // The resend runs only if the screen still exists when the judge answers. A null resend leaves
  // the callback with nothing to do.
  helper->judgePrizeOwnedWithPrizeID(id, [self = QPointer(this), resend] {
    if (self && resend) resend();
  });
  // False tells the caller to stop here. The caller's action then starts again through the resend
  // once the judge has answered.
  return false;
}

// isexchange flags coin sale and isrmbbuy flags money sale. A prize counts as sold out when every
// open way has a count below 1, and also when both flags are 0 or hold other values. Example:
// flags 1 and 1, rmbcount "0", excount "3" gives noMoney true and noCoins false, so the prize is
// not sold out.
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

// Maps the source and the single open way to the pay screen's paytype. Source 0 gives 3 for money
// and 2 otherwise. Every other source gives 0 for coins and 1 otherwise. Example: fromType 1 with
// isexchange "0" gives 1.
int PrizeDetailsViewController::singlePurchaseMode(int fromType, const PrizeDetailItem& item) {
  if (fromType == 0) return item.isrmbbuy().toInt() == 1 ? 3 : 2;
  return item.isexchange().toInt() == 1 ? 0 : 1;
}

void PrizeDetailsViewController::adPayBottomPayAction(BasePrizeBottomView*) {
  if (!m_prizeInfo) return;
  // After the ownership judge answers, the lambda re-enters this action with no bar.
  if (!chickPrizeOwn([this] { adPayBottomPayAction(nullptr); })) return;
  // Only status 1 offers other users' sales. Every other status goes to the direct purchase.
  if (m_statusType != 1) {
    adPayAction();
    return;
  }
  PrizeActionPopup* offers =
      PrizeActionPopup::load(QStringLiteral("PrizeOtherUserSellListPopView"));
  if (!offers) return;
  offers->setPrizeInfo(*m_prizeInfo);
  // fetchSellInfoList fills m_otherUserSellData when the status 1 bar is added. The list is still
  // empty if that reply has not come yet.
  offers->setOffers(m_otherUserSellData);
  offers->offerPicked = [self = QPointer(this)](const AccountItem& offer) {
    if (!self || !self->m_prizeInfo) return;
    // The detail is copied here so the screen's inputs hold this screen's state at the moment the
    // offer was picked.
    const PrizeDetailItem info = *self->m_prizeInfo;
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
  // A sold-out prize only shows the tip and opens no screen.
  if (isSoldOut(item)) {
    showTip(QStringLiteral("您下手慢了,该商品已出售完,请选购其它商品"));
    return;
  }
  // With both ways open, the user picks one in a popup. With one way open, that way is taken
  // without asking.
  if (item.isexchange().toInt() == 1 && item.isrmbbuy().toInt() == 1) {
    PrizeActionPopup* payType = PrizeActionPopup::load(QStringLiteral("PrizePayTypePopView"));
    if (!payType) return;
    payType->setPrizeInfo(item);
    payType->payChosen = [self = QPointer(this)](int choice) {
      if (!self) return;
      // Choice 2 means coins and any other value means money. Source 0 maps these to 2 and 3, and
      // other sources map them to 0 and 1, as singlePurchaseMode does.
      const bool coins = choice == 2;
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
  // pushOrReport calls the configure lambda before it returns, so the locals captured by reference
  // are still alive when it runs.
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
  // Only sources 4 and 5 have an unpaid-order screen. Any other source leaves identifier empty,
  // and the action does nothing.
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
  // A null screen ends the call with nothing pushed. Otherwise configure sets the inputs before
  // the screen is pushed, so they are in place when it loads.
  ViewController* screen = PrizeScreens::instantiateOrReport(storyboard, identifier);
  if (!screen) return;
  if (configure) configure(screen);
  NavigationController* nav = navigationController();
  // With no navigation stack, the built screen is scheduled for deletion instead of being left
  // without an owner.
  if (!nav) {
    qCWarning(lcPrizes) << "prize detail is not in a navigation stack;" << identifier << "dropped";
    screen->deleteLater();
    return;
  }
  nav->pushViewController(screen, true);
}

// --- Phone binding for the lottery way -----------------------------------------------------

void PrizeDetailsViewController::showBindingPhone() {
  // With no target, open is still called so the route reports its absence. m_binding stays as it
  // was, so viewWillAppear starts no sign-in check.
  if (!Routes::bindPhoneForPrize.filled()) {
    Routes::bindPhoneForPrize.open(*this, {});  // reports it missing
    return;
  }
  // m_isPresentDismiss stops viewWillDisappear from showing the navigation bar while binding
  // covers this screen. Binding makes the next viewWillAppear run checkSignInAfterBinding.
  m_isPresentDismiss = true;
  m_binding = BindingStep::Binding;
  Routes::bindPhoneForPrize.open(*this, {});
}

// A successful binding signs the user out; the detail needs a signed-in user
// again, so it asks for a sign-in and closes when the user declines.
void PrizeDetailsViewController::checkSignInAfterBinding() {
  const bool signedIn = UserInfoItem::sharedUser().isLogin();
  // The steps go Binding, then None when already signed in, or SigningIn otherwise. SigningIn then
  // goes to None: the detail reloads for a signed-in user, or the screen closes.
  if (m_binding == BindingStep::Binding) {
    if (signedIn) {
      m_binding = BindingStep::None;
      return;
    }
    // Without a sign-in route, the screen cannot get a signed-in user, so it resets the step and
    // closes.
    if (!Routes::signIn.filled()) {
      Routes::signIn.open(*this, {});  // reports it missing
      m_binding = BindingStep::None;
      goback();
      return;
    }
    m_binding = BindingStep::SigningIn;
    m_isPresentDismiss = true;
    Routes::signIn.open(*this, {});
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
