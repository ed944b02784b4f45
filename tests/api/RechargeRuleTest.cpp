#include <gtest/gtest.h>

#include "api/RechargeRule.h"

using namespace RechargeRule;

namespace RechargeRule {
void PrintTo(const Recharge& r, std::ostream* os) {
  *os << r.coins << " coins + " << r.extraCoins << " for " << r.priceCents << " cents";
}
}  // namespace RechargeRule

TEST(RechargeRuleTest, FreeAmountPrice) {
  // 70,000 coins at 3,000 coins a yuan: 23 whole yuan.
  EXPECT_EQ(freeUnitsPriceCents(7, 3000), 2300);
  EXPECT_EQ(freeUnitsPriceCents(7, 0), 0);
  EXPECT_EQ(freeUnitsPriceCents(0, 100), 0);
  EXPECT_EQ(freeUnitsPriceCents(9999, 1), 9999LL * 10000 * 100);
  for (const qint64 coins : {10000LL, 99990000LL})
    EXPECT_TRUE(isFreeAmount(coins)) << coins;
  for (const qint64 coins : {0LL, 5000LL, 15000LL, -10000LL, 100000000LL})
    EXPECT_FALSE(isFreeAmount(coins)) << coins;
}

// The coins of an option are that option, its price and its coins on top;
// any other amount is a free amount at the rate, nothing on top.
TEST(RechargeRuleTest, ARechargeOfAnOptionsCoinsIsThatOption) {
  // The sample list, with one option priced off the rate.
  const QList<Recharge> options{
      {1000, 0, 1000}, {3000, 100, 3000}, {10000, 1000, 10000}, {20000, 3000, 18000}};
  const struct {
    qint64 coins;
    qint64 rate;
    Recharge recharge;
  } cases[] = {
      {10000, 100, {10000, 1000, 10000}},  // 1万: the option "充10,000个 送1,000个"
      {20000, 100, {20000, 3000, 18000}},  // the option's price, not the rate's
      {30000, 100, {30000, 0, 30000}},     // no option: a free amount
      {70000, 3000, {70000, 0, 2300}},     // whole yuan at the rate
      {10000, 0, {10000, 1000, 10000}},    // an option needs no rate
      {40000, 0, {40000, 0, 0}},           // a free amount does
  };
  for (const auto& c : cases)
    EXPECT_EQ(rechargeOf(c.coins, options, c.rate), c.recharge) << c.coins << " at " << c.rate;
  EXPECT_EQ(rechargeOf(10000, {}, 100), (Recharge{10000, 0, 10000}));
}
