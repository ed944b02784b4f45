#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// Money on this server is counted in integer cents (fen). Amounts arrive and
// leave as yuan texts ("30", "12.5", "0.01"); these read and write them
// without going through floating point.
namespace SandboxMoney {

// "12", "12.3", "12.34" (a number in a record too) as cents; nothing for any
// other text, a negative amount or more than two decimals.
std::optional<qint64> cents(const QVariant& yuan);
// As cents(), 0 for what does not read.
qint64 centsOrZero(const QVariant& yuan);
// 1234 -> "12.34", -5 -> "-0.05".
QString yuan(qint64 cents);

}  // namespace SandboxMoney
