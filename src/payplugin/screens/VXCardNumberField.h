#pragma once

#include "platform/ui/TextField.h"

// The card-number field: digits in groups of four with one blank between
// groups, at most 20 digits (24 characters). An edit that brings in anything
// but digits and blanks, or that would pass 20 digits, changes nothing;
// deleting a blank leaves the grouping as it was. Copy and cut are off.
class VXCardNumberField : public TextField {
  Q_OBJECT
 public:
  static constexpr int kMaxDigits = 20;
  static constexpr int kMaxLength = 24;

  explicit VXCardNumberField(const QRectF& frame = QRectF());

  // The text without blanks.
  QString cardNumber() const;

  // The field's text after an edit that turned `before` into `after`.
  static QString edited(const QString& before, const QString& after);
  // "1234567890" -> "1234 5678 90".
  static QString grouped(const QString& digits);
};
