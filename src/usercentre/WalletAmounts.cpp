/*
 * Converts yuan texts to whole cents and back, and derives the recharge pop-ups' balance state
 * from cents. centsFromText is the one parser. centsOrZero, isValidRechargeAmount and the display
 * texts all build on it and on yuanText, so each shown amount goes through the same integer path.
 */
#include "usercentre/WalletAmounts.h"

#include <QRegularExpression>
#include <algorithm>

#include "api/WalletValues.h"

namespace WalletAmounts {

std::optional<qint64> centsFromText(const QString& text) {
  // At most twelve integer digits keep whole * 100 within qint64. The fraction may be empty, so
  // "12." reads as 1200.
  static const QRegularExpression form(QStringLiteral("^(\\d{1,12})(?:\\.(\\d*))?$"));
  const QRegularExpressionMatch m = form.match(text.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  const qint64 whole = m.captured(1).toLongLong();
  // The fraction is padded, then cut to two digits. "5" becomes "50", "" becomes "00" and "057"
  // becomes "05". So "12.5" gives 1250 and "0.057" gives 5.
  const QString fraction = (m.captured(2) + QStringLiteral("00")).left(2);
  return whole * 100 + fraction.toLongLong();
}

qint64 centsOrZero(const QString& text) {
  return centsFromText(text).value_or(0);
}

QString yuanText(qint64 cents) {
  // Negatives are clamped to 0 first, so no sign reaches the cents part. 2005 gives "20.05"
  // through the zero-padded remainder.
  cents = std::max<qint64>(cents, 0);
  return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

bool isValidRechargeAmount(const QString& text) {
  static const QRegularExpression form(QStringLiteral("^\\d{1,9}(\\.\\d{1,2})?$"));
  // This pattern is stricter than centsFromText: no surrounding spaces, one or two decimals and
  // nine integer digits. "0.00" passes the pattern but fails the positive check.
  if (!form.match(text).hasMatch()) return false;
  return centsOrZero(text) > 0;
}

std::optional<qint64> freeUnitsAfterEdit(const QString& text) {
  const qint64 units = WalletValues::intValue(text);
  if (units < 0 || units >= RechargeRule::kFreeUnitsLimit) return std::nullopt;
  return units;
}

BalanceApplication applyBalance(qint64 priceCents, qint64 balanceCents, bool balanceOn) {
  const qint64 price = std::max<qint64>(priceCents, 0);
  const qint64 balance = std::max<qint64>(balanceCents, 0);
  BalanceApplication out;
  out.payTitle = QStringLiteral("马上支付");
  // Example: with the balance off, a price of 2000 and a balance of 500 leave 2000 to pay, while
  // the line still shows 500 deductible.
  if (!balanceOn) {
    out.leftToPayCents = price;
    out.deductibleCents = std::min(balance, price);
    out.checkImage = QStringLiteral("login_clause_no");
    return out;
  }
  out.checkImage = QStringLiteral("login_clause_yes");
  // Example: a balance of 500 against 2000 leaves 1500 to pay. A balance of 3000 against 2000
  // leaves 0, deducts 2000 and switches the title.
  if (balance < price) {
    out.leftToPayCents = price - balance;
    out.deductibleCents = balance;
  } else {
    out.leftToPayCents = 0;
    out.deductibleCents = price;
    out.payTitle = QStringLiteral("确认支付");
  }
  return out;
}

QString payAmountText(qint64 cents) {
  return QStringLiteral("¥%1 元").arg(yuanText(cents));
}

QString deductibleText(qint64 cents) {
  return QStringLiteral("启用余额可抵扣%1 元").arg(yuanText(cents));
}

}  // namespace WalletAmounts
