#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "api/RechargeRule.h"

// Money in the wallet screens is counted in whole cents: the server's price and
// balance texts are read into cents once, and every rule and every shown
// amount works from them, never from floating arithmetic.
namespace WalletAmounts {

// A yuan text ("50", "12.5", "0.05", " 30.00 ") in cents; digits beyond the
// second decimal are dropped. Anything that is not such a number (empty, a
// sign, letters, an exponent) gives nothing.
std::optional<qint64> centsFromText(const QString& text);
// As centsFromText, with 0 for a text that is not a number and for negatives.
qint64 centsOrZero(const QString& text);
// "20.00" for 2000 cents (negative amounts show as 0.00).
QString yuanText(qint64 cents);

// A typed top-up amount: digits, at most two decimals, above 0 ("0.5" yes;
// "12abc", "1e3", "0", "" no).
bool isValidRechargeAmount(const QString& text);

// The free amount after an edit, in units: the text's leading integer ("" and
// a text that does not begin with a number count as 0). The edit is refused
// (nothing returned) when that value is negative or not below
// RechargeRule::kFreeUnitsLimit. What a recharge costs is RechargeRule's.
std::optional<qint64> freeUnitsAfterEdit(const QString& text);

// The balance rule of the two recharge pop-ups.
struct BalanceApplication {
  qint64 leftToPayCents = 0;
  qint64 deductibleCents = 0;  // the balance line's amount
  QString payTitle;            // "马上支付" or "确认支付"
  QString checkImage;          // "login_clause_no" or "login_clause_yes"
};
BalanceApplication applyBalance(qint64 priceCents, qint64 balanceCents, bool balanceOn);

// "¥20.00 元" and "启用余额可抵扣30.00 元".
QString payAmountText(qint64 cents);
QString deductibleText(qint64 cents);

}  // namespace WalletAmounts
