#pragma once

#include <QString>
#include <QVariant>

// Reading reply values the way the wallet, task and rank areas read them.
namespace WalletValues {

// The integer value of a reply value: a number as it is, a text by its leading
// integer (optional spaces and sign, then digits; "12abc" is 12, "abc" is 0);
// anything else, an absent value included, is 0.
qint64 intValue(const QVariant& value);

// A reply value as text; absent, null, lists and dictionaries give "".
QString text(const QVariant& value);

}  // namespace WalletValues
