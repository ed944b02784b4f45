#pragma once

// The purchase screens of the storyboard "Pay" ("PrizePayTableViewController",
// "PrizeUseRMBPayViewController", "PrizeUsedTicketPayTableViewController",
// "PrizeUserDealPayTableViewController"; inputs through PrizeScreenInputs) and
// the pop-ups the prize screens load by nib name ("PrizePayTypePopView",
// "PrizeSellPopView", "PrizeRecellView"; PrizeActionPopup).
namespace PrizeBuyingScreens {
void registerScreens();
}
