/*
 * Converts between yuan texts and integer cents with a pattern and integer arithmetic alone:
 * cents() reads, centsOrZero() falls back to zero, and yuan() writes.
 */
#include "server/SandboxMoney.h"

#include <QRegularExpression>

namespace SandboxMoney {

std::optional<qint64> cents(const QVariant& yuan) {
  static const QRegularExpression form(QStringLiteral("^(\\d{1,12})(?:\\.(\\d{1,2}))?$"));
  const auto match = form.match(yuan.toString().trimmed());
  if (!match.hasMatch()) return std::nullopt;
  const qint64 whole = match.captured(1).toLongLong();
  // A one-digit fraction is padded on the right, so "12.5" becomes 12 * 100 + 50 = 1250. A missing
  // fraction pads to "00".
  const QString fraction = match.captured(2).leftJustified(2, QLatin1Char('0'));
  return whole * 100 + fraction.toLongLong();
}

qint64 centsOrZero(const QVariant& yuan) {
  return cents(yuan).value_or(0);
}

QString yuan(qint64 cents) {
  const qint64 magnitude = cents < 0 ? -cents : cents;
  return QStringLiteral("%1%2.%3")
      .arg(cents < 0 ? QStringLiteral("-") : QString())
      .arg(magnitude / 100)
      .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace SandboxMoney
