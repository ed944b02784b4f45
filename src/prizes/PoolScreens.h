#pragma once

#include <QString>

#include "core/ui/Routes.h"

class ViewController;

// The prize pool, trade market and exchange centre screens and their
// pop-ups, registered by PrizeScreens::registerScreens():
//   "PrizePool"/"PrizePoolNav", "PrizeTrade"/"TradesNav",
//   "ExchangeCenter"/"ExchangeCenterNav", "ExchangeCenter"/"ExchangePrizeList",
//   "ExchangeCenter"/"OfficialPrizesList";
//   nibs "PrizeSearchView", "PrizeOtherUserSellListPopView", "QueryPrizesTips".
namespace PoolScreens {

void registerScreens();

// What a list hands the prize detail screen (also the route other areas use).
using DetailInputs = PrizeDetailInputs;
// Instantiates "PrizeDetail"/"PrizeDetailsViewController", sets the inputs in
// the detail's order and pushes it on `from`'s navigation controller.
void pushPrizeDetail(ViewController* from, const DetailInputs& inputs);

// Presents "PrizePool"/"PrizePoolNav" modally over `from`.
void presentPrizePool(ViewController* from);

}  // namespace PoolScreens
