/*
 * Registers factories with the storyboard and nib registries so that screens and pop-ups can be
 * created by name, and offers two routes into them. The pool, trade and exchange-centre entries
 * wrap their controller in a navigation controller. The exchange list and the official list are
 * registered as bare controllers under the exchange centre's storyboard name. pushPrizeDetail
 * builds the detail screen, copies the inputs onto it and pushes it, while presentPrizePool
 * presents the pool modally.
 */
#include "prizes/PoolScreens.h"

#include "core/ui/BaseViewController.h"
#include "platform/ui/Storyboard.h"
#include "prizes/ExchangeCenterViewController.h"
#include "prizes/ExchangePrizeListViewController.h"
#include "prizes/OfficialPrizesListViewController.h"
#include "prizes/PrizeDetailsViewController.h"
#include "prizes/PrizeOtherUserSellListPopView.h"
#include "prizes/PrizePoolViewController.h"
#include "prizes/PrizeScreens.h"
#include "prizes/PrizeSearchView.h"
#include "prizes/QueryPrizesTips.h"
#include "prizes/TradesViewController.h"

namespace PoolScreens {

void registerScreens() {
  Storyboard::registerScreen(
      PrizePoolViewController::kStoryboard, PrizePoolViewController::kIdentifier,
      [] { return new BaseNavigationViewController(new PrizePoolViewController); });
  Storyboard::registerScreen(
      TradesViewController::kStoryboard, TradesViewController::kIdentifier,
      [] { return new BaseNavigationViewController(new TradesViewController); });
  Storyboard::registerScreen(
      ExchangeCenterViewController::kStoryboard, ExchangeCenterViewController::kIdentifier,
      [] { return new BaseNavigationViewController(new ExchangeCenterViewController); });
  Storyboard::registerScreen(ExchangeCenterViewController::kStoryboard,
                             ExchangePrizeListViewController::kIdentifier,
                             [] { return new ExchangePrizeListViewController; });
  Storyboard::registerScreen(ExchangeCenterViewController::kStoryboard,
                             OfficialPrizesListViewController::kIdentifier,
                             [] { return new OfficialPrizesListViewController; });
  Nib::registerView(QStringLiteral("PrizeSearchView"), [] { return new PrizeSearchView; });
  Nib::registerView(PrizeOtherUserSellListPopView::kNibName,
                    [] { return new PrizeOtherUserSellListPopView; });
  Nib::registerView(QueryPrizesTips::kNibName, [] { return new QueryPrizesTips; });
}

void pushPrizeDetail(ViewController* from, const DetailInputs& in) {
  // Without a navigation controller there is nowhere to push, so nothing is created.
  if (!from || !from->navigationController()) return;
  ViewController* made = PrizeScreens::instantiateOrReport(PrizeDetailsViewController::kStoryboard,
                                                           PrizeDetailsViewController::kIdentifier);
  // A factory that returns some other controller type counts as a failure: the stray controller is
  // deleted later and nothing is pushed.
  auto* detail = qobject_cast<PrizeDetailsViewController*>(made);
  if (!detail) {
    if (made) made->deleteLater();
    return;
  }
  detail->setNeedChickPrizeOwn(in.needChickPrizeOwn);
  // payID is optional and is only set when present. Every other input is always set, even when
  // empty.
  if (in.payID) detail->setPayID(*in.payID);
  detail->setPrizeFromType(in.fromType);
  detail->setPrizeID(in.prizeID);
  detail->setExchangeID(in.exchangeID);
  detail->setPrizeStatusType(in.statusType);
  from->navigationController()->pushViewController(detail, true);
}

void presentPrizePool(ViewController* from) {
  if (!from) return;
  ViewController* pool = PrizeScreens::instantiateOrReport(PrizePoolViewController::kStoryboard,
                                                           PrizePoolViewController::kIdentifier);
  // When instantiateOrReport yields null, nothing is presented.
  if (pool) from->presentViewController(pool, true);
}

}  // namespace PoolScreens
