#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Money on the purchase screens is counted in whole cents (fen): the yuan
// texts of the server are parsed exactly, and totals, the balance split and
// the amount still to pay never pass through floating point.
namespace PrizeMoney {

// "99", "99.5", "99.50" -> 9950. Blanks around the number are allowed; a sign,
// more than two decimals, other characters or an empty text give nothing.
std::optional<qint64> centsFromYuan(const QString& yuan);
// Cents as yuan with two decimals ("%.2f"): 3000 -> "30.00".
QString yuanText(qint64 cents);
// A whole number of units ("5", " 12 "); anything else (empty, "abc", "1.5",
// negative) gives 0, as a stock or a price that cannot be read counts nothing.
int wholeNumber(const QString& text);

// How a total is paid with the account's cash balance spent first.
struct BalanceSplit {
  bool hasBalance = false;  // the stored balance is a readable amount
  qint64 fromBalanceCents = 0;
  qint64 toPayCents = 0;    // what is still to pay after the balance
  QString fromBalanceText;  // the balance as stored when smaller, else the total
  QString toPayText;        // toPayCents as "%.2f"
};
// `balance` is the user's stored balance text; an empty or unreadable one
// counts as no balance (the whole total is still to pay).
BalanceSplit splitBalance(qint64 totalCents, const QString& balance);

}  // namespace PrizeMoney
