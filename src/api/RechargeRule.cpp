/*
 * Prices recharges. A listed option wins by exact coin count; otherwise whole units are priced by
 * integer division, e.g. 3 units at rate 7000 give 30000 / 7000 = 4 yuan, that is 400 cents.
 */
#include "api/RechargeRule.h"

namespace RechargeRule {

qint64 freeUnitsPriceCents(qint64 units, qint64 rate) {
  if (rate <= 0 || units <= 0) return 0;
  return units * kCoinsPerUnit / rate * 100;
}

Recharge rechargeOf(qint64 coins, const QList<Recharge>& options, qint64 rate) {
  for (const Recharge& option : options)
    if (option.coins == coins) return option;
  return {coins, 0, freeUnitsPriceCents(coins / kCoinsPerUnit, rate)};
}

bool isFreeAmount(qint64 coins) {
  return coins > 0 && coins % kCoinsPerUnit == 0 && coins / kCoinsPerUnit < kFreeUnitsLimit;
}

}  // namespace RechargeRule
