/*
 * Keeps the card-number field's text in groups of four digits. Every edit goes through edited(),
 * which the installed validator calls with the text before and after the edit. edited() answers
 * either the regrouped digits or the old text, which refuses the edit. The field is also put under
 * the card-field guard, and cardNumber() gives the digits back without blanks.
 */
#include "payplugin/screens/VXCardNumberField.h"

#include "payplugin/screens/VXCardFieldGuard.h"
#include "payplugin/screens/VXEditRuleValidator.h"

namespace {
constexpr int kGroup = 4;
const QString kBlank = QStringLiteral(" ");

bool onlyDigits(const QString& text) {
  for (QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}
QString withoutBlanks(QString text) {
  return text.remove(QLatin1Char(' '));
}
}  // namespace

VXCardNumberField::VXCardNumberField(const QRectF& frame) : TextField(frame) {
  setKeyboardType(KeyboardType::Number);  // the on-screen keyboard's kind
  VXEditRuleValidator::install(this, &VXCardNumberField::edited);
  VXCardFieldGuard::protect(this);
}

QString VXCardNumberField::cardNumber() const {
  return withoutBlanks(text());
}

QString VXCardNumberField::grouped(const QString& digits) {
  QString out;
  // For example, 8 digits "12345678" build "1234 5678 ", and the loop below then chops the
  // trailing blank.
  for (qsizetype i = 0; i < digits.size(); i += kGroup) {
    const QString piece = digits.mid(i, kGroup);
    out += piece;
    if (piece.size() == kGroup) out += kBlank;
  }
  // No blank at either end.
  while (!out.isEmpty() && !out.back().isDigit())
    out.chop(1);
  return out;
}

QString VXCardNumberField::edited(const QString& before, const QString& after) {
  // What the edit brought in: `after` less the ends it shares with `before`.
  qsizetype prefix = 0;
  while (prefix < before.size() && prefix < after.size() && before.at(prefix) == after.at(prefix))
    ++prefix;
  qsizetype suffix = 0;
  while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
         before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
    ++suffix;
  const QString replacement = after.mid(prefix, after.size() - prefix - suffix);
  // A deleted blank brings in nothing, so the remaining digits regroup to exactly the text that
  // was there before.
  if (!onlyDigits(withoutBlanks(replacement))) return before;
  const QString digits = withoutBlanks(after);
  if (!onlyDigits(digits)) return before;
  const QString result = grouped(digits);
  // 20 digits make 24 characters; a 21st digit would make 26, so that edit is refused.
  return result.size() <= kMaxLength ? result : before;
}
