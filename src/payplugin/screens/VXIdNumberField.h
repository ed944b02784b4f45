#pragma once

#include "platform/ui/TextField.h"

// The ID-number field: up to 18 digits; an "X" ("x" is taken as "X") only
// as the 15th or 18th and last character. Blanks in pasted text are
// dropped; any other character refuses the edit. Copy and cut are off.
class VXIdNumberField : public TextField {
  Q_OBJECT
 public:
  static constexpr int kMaxLength = 18;

  explicit VXIdNumberField(const QRectF& frame = QRectF());

  static QString edited(const QString& before, const QString& after);
  // 15 or 18 characters of that form.
  static bool isComplete(const QString& id);
};
