#pragma once

#include <QString>

// A bound card, or a looked-up card number. "DEBIT_CARD" in bankType marks a
// debit card; any other value is a credit card.
struct CSModelMyBankCard {
  QString bankAccountNumber;
  QString bankName;
  QString bankCode;
  QString bankType;
  QString mobile;
  QString singlelimit;
  QString dailylimit;

  // "bank(last 4 digits)"; a number of fewer than 5 characters shows whole.
  QString text() const {
    const QString tail =
        bankAccountNumber.size() < 5 ? bankAccountNumber : bankAccountNumber.right(4);
    return QStringLiteral("%1(%2)").arg(bankName, tail);
  }
};
