/*
 * Converts between the server's yuan texts and whole cents, and splits a total between the cash
 * balance and what is left to pay, using integer arithmetic only.
 */
#include "payments/PrizeMoney.h"

#include <QRegularExpression>

namespace PrizeMoney {

std::optional<qint64> centsFromYuan(const QString& yuan) {
  static const QRegularExpression pattern(QStringLiteral("^(\\d{1,12})(?:\\.(\\d{0,2}))?$"));
  const QRegularExpressionMatch m = pattern.match(yuan.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  // An absent or empty decimal part, as in "99" or "99.", pads to "00"; "99.5" pads to "50", which
  // gives 9950.
  QString decimals = m.captured(2);
  while (decimals.size() < 2)
    decimals.append('0');
  return m.captured(1).toLongLong() * 100 + decimals.toLongLong();
}

QString yuanText(qint64 cents) {
  const qint64 whole = cents / 100;
  const qint64 rest = qAbs(cents % 100);
  // Division truncates toward zero, so -50 gives whole 0 and would lose its sign; the sign is
  // added only in that case, while -350 prints "-3.50" from whole -3.
  const QString sign = cents < 0 && whole == 0 ? QStringLiteral("-") : QString();
  return sign + QString::number(whole) + '.' + QStringLiteral("%1").arg(rest, 2, 10, QChar('0'));
}

int wholeNumber(const QString& text) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  return ok && n > 0 ? n : 0;
}

BalanceSplit splitBalance(qint64 totalCents, const QString& balance) {
  BalanceSplit split;
  split.toPayCents = totalCents;
  const std::optional<qint64> have = balance.isEmpty() ? std::nullopt : centsFromYuan(balance);
  if (have) {
    split.hasBalance = true;
    // Example: a total of 5000 with balance "30.00" spends 3000 and leaves 2000 ("20.00"); a total
    // of 2000 spends 2000 and leaves 0 ("0.00").
    if (totalCents > *have) {
      split.fromBalanceCents = *have;
      split.fromBalanceText = balance;
      split.toPayCents = totalCents - *have;
    } else {
      split.fromBalanceCents = totalCents;
      split.fromBalanceText = yuanText(totalCents);
      split.toPayCents = 0;
    }
  }
  split.toPayText = yuanText(split.toPayCents);
  return split;
}

}  // namespace PrizeMoney
