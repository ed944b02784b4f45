/*
 * Registers the pay screens and the buying pop-ups by name so they can be created from the
 * storyboard and nib registries. The four pay controllers share PrizePayScreenBase's storyboard
 * name and differ only by identifier. The three pop-ups are registered under each view's own nib
 * name. None of the factories here wraps its controller in a navigation controller.
 */
#include "prizes/PrizeBuyingScreens.h"

#include "platform/ui/Storyboard.h"
#include "prizes/PrizePayTableViewController.h"
#include "prizes/PrizePayTypePopView.h"
#include "prizes/PrizeRecellView.h"
#include "prizes/PrizeSellPopView.h"
#include "prizes/PrizeUseRMBPayViewController.h"
#include "prizes/PrizeUsedTicketPayTableViewController.h"
#include "prizes/PrizeUserDealPayTableViewController.h"

namespace PrizeBuyingScreens {

void registerScreens() {
  // Reading the storyboard name once keeps all four pay screens registered under that same name.
  const QString pay = PrizePayScreenBase::kStoryboard;
  Storyboard::registerScreen(pay, PrizePayTableViewController::kIdentifier,
                             [] { return new PrizePayTableViewController; });
  Storyboard::registerScreen(pay, PrizeUseRMBPayViewController::kIdentifier,
                             [] { return new PrizeUseRMBPayViewController; });
  Storyboard::registerScreen(pay, PrizeUsedTicketPayTableViewController::kIdentifier,
                             [] { return new PrizeUsedTicketPayTableViewController; });
  Storyboard::registerScreen(pay, PrizeUserDealPayTableViewController::kIdentifier,
                             [] { return new PrizeUserDealPayTableViewController; });
  Nib::registerView(PrizePayTypePopView::kNibName, [] { return new PrizePayTypePopView; });
  Nib::registerView(PrizeSellPopView::kNibName, [] { return new PrizeSellPopView; });
  Nib::registerView(PrizeRecellView::kNibName, [] { return new PrizeRecellView; });
}

}  // namespace PrizeBuyingScreens
