/*
 * Checks the WalletAmounts helpers with table-driven cases: how a balance is applied to a price,
 * how typed text becomes whole cents, how the free-amount field filters edits, and which top-up
 * amounts are accepted.
 */
#include <gtest/gtest.h>

#include "usercentre/WalletAmounts.h"

using namespace WalletAmounts;

TEST(WalletAmountsTest, BalanceRule) {
  // Per the rows, with the switch off the amount left equals the price. With it on, price minus
  // balance stays above zero, e.g. 5000 − 3000 leaves 2000. The deductible is the lesser of price
  // and balance, floored at 0 for a balance of −100. The title changes only when nothing is left
  // to pay.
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
  // Extra decimals are cut, not rounded (19.999 gives 1999), surrounding blanks are trimmed, and
  // empty, negative, exponent or trailing-letter text gives nullopt.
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
  // Negative cents print as 0.00.
  EXPECT_EQ(yuanText(5), "0.05");
  EXPECT_EQ(yuanText(123456), "1234.56");
  EXPECT_EQ(yuanText(-5), "0.00");
}

TEST(WalletAmountsTest, FreeAmountFilter) {
  // 10000 and negatives reject the edit (nullopt), while non-numeric or empty text counts as 0
  // units, so 9999 is the largest accepted value.
  const struct {
    const char* text;
    std::optional<qint64> units;
  } cases[] = {
      {"10000", std::nullopt}, {"9999", 9999}, {"-1", std::nullopt}, {"abc", 0}, {"", 0}, {"7", 7},
  };
  for (const auto& c : cases)
    EXPECT_EQ(freeUnitsAfterEdit(c.text), c.units) << c.text;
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
