#pragma once

#include <QList>
#include <QtGlobal>

// What buying a number of coins is: one rule for the app, which prices a
// recharge before it orders it, and the server it speaks to (the sandbox
// credits and charges by it too).
namespace RechargeRule {

// Coins in one recharge unit (the free amount is typed in units).
inline constexpr qint64 kCoinsPerUnit = 10000;
// The free amount stays below this many units.
inline constexpr qint64 kFreeUnitsLimit = 10000;

// A recharge: the coins it buys, those given on top and its price.
struct Recharge {
  qint64 coins = 0;
  qint64 extraCoins = 0;  // "dispoints"
  qint64 priceCents = 0;
  bool operator==(const Recharge&) const = default;
  // What it credits: "充N个 送M个" credits N + M.
  qint64 credited() const { return coins + extraCoins; }
};

// The price of `units` at `rate` coins per yuan, in cents: whole yuan of
// units x 10,000 / rate (integer division); 0 while the rate is not above 0.
qint64 freeUnitsPriceCents(qint64 units, qint64 rate);

// What buying `coins` is: the list's option that buys exactly those coins
// (its price and its coins on top), else a free amount priced at `rate` coins
// per yuan (freeUnitsPriceCents of its whole units) with nothing on top.
Recharge rechargeOf(qint64 coins, const QList<Recharge>& options, qint64 rate);

// Whether `coins` may be bought as a free amount: whole units, at least one
// and fewer than kFreeUnitsLimit.
bool isFreeAmount(qint64 coins);

}  // namespace RechargeRule
