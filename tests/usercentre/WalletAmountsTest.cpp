#include <gtest/gtest.h>

#include "usercentre/WalletAmounts.h"

using namespace WalletAmounts;

namespace WalletAmounts {
void PrintTo(const Recharge& r, std::ostream* os) {
  *os << r.coins << " coins + " << r.extraCoins << " for " << r.priceCents << " cents";
}
}  // namespace WalletAmounts

TEST(WalletAmountsTest, BalanceRule) {
  const struct {
    qint64 price, balance;
    bool on;
    qint64 left, deductible;
    const char* title;
    const char* image;
  } cases[] = {
      {5000, 3000, false, 5000, 3000, "马上支付", "login_clause_no"},
      {5000, 8000, false, 5000, 5000, "马上支付", "login_clause_no"},
      {5000, 3000, true, 2000, 3000, "马上支付", "login_clause_yes"},
      {5000, 8000, true, 0, 5000, "确认支付", "login_clause_yes"},
      {5000, 5000, true, 0, 5000, "确认支付", "login_clause_yes"},
      {0, 0, false, 0, 0, "马上支付", "login_clause_no"},
      {0, 0, true, 0, 0, "确认支付", "login_clause_yes"},
      {5000, -100, true, 5000, 0, "马上支付", "login_clause_yes"},
  };
  for (const auto& c : cases) {
    const BalanceApplication a = applyBalance(c.price, c.balance, c.on);
    EXPECT_EQ(a.leftToPayCents, c.left) << c.price << "/" << c.balance << "/" << c.on;
    EXPECT_EQ(a.deductibleCents, c.deductible) << c.price << "/" << c.balance;
    EXPECT_EQ(a.payTitle, QString::fromUtf8(c.title));
    EXPECT_EQ(a.checkImage, QString::fromUtf8(c.image));
  }
  EXPECT_EQ(payAmountText(2000), "¥20.00 元");
  EXPECT_EQ(deductibleText(3000), "启用余额可抵扣30.00 元");
}

TEST(WalletAmountsTest, MoneyTextsAreReadIntoWholeCents) {
  const struct {
    const char* text;
    std::optional<qint64> cents;
  } cases[] = {
      {"50", 5000},         {"56.50", 5650},       {"0.05", 5},           {"12.5", 1250},
      {" 30.00 ", 3000},    {"0.1", 10},           {"19.999", 1999},      {"", std::nullopt},
      {"-1", std::nullopt}, {"1e3", std::nullopt}, {"abc", std::nullopt}, {"12abc", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(centsFromText(c.text), c.cents) << c.text;
  // 0.1 + 0.2 in floating point is not 0.3; in cents it is.
  EXPECT_EQ(centsOrZero("0.1") + centsOrZero("0.2"), centsOrZero("0.3"));
  EXPECT_EQ(yuanText(5), "0.05");
  EXPECT_EQ(yuanText(123456), "1234.56");
  EXPECT_EQ(yuanText(-5), "0.00");
}

TEST(WalletAmountsTest, FreeAmountFilterAndPrice) {
  const struct {
    const char* text;
    std::optional<qint64> units;
  } cases[] = {
      {"10000", std::nullopt}, {"9999", 9999}, {"-1", std::nullopt}, {"abc", 0}, {"", 0}, {"7", 7},
  };
  for (const auto& c : cases)
    EXPECT_EQ(freeUnitsAfterEdit(c.text), c.units) << c.text;
  // 70,000 coins at 3,000 coins a yuan: 23 whole yuan.
  EXPECT_EQ(freeUnitsPriceCents(7, 3000), 2300);
  EXPECT_EQ(freeUnitsPriceCents(7, 0), 0);
  EXPECT_EQ(freeUnitsPriceCents(0, 100), 0);
  EXPECT_EQ(freeUnitsPriceCents(9999, 1), 9999LL * 10000 * 100);
}

// The coins of an option are that option, its price and its coins on top;
// any other amount is a free amount at the rate, nothing on top.
TEST(WalletAmountsTest, ARechargeOfAnOptionsCoinsIsThatOption) {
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

TEST(WalletAmountsTest, TopUpAmountCheck) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"12abc", false}, {"0.5", true},   {"1e3", false},  {"0", false},
      {"", false},      {"0.00", false}, {"100", true},   {"1.234", false},
      {"-5", false},    {".5", false},   {"10.05", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isValidRechargeAmount(c.text), c.valid) << c.text;
}
