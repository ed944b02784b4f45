/*
 * Filters ID-number edits: edited() drops blanks, turns "x" into "X", and keeps the result only if
 * it matches the allowed form, else keeps the old text. isComplete() checks a finished 15- or
 * 18-character number.
 */
#include "payplugin/screens/VXIdNumberField.h"

#include <QRegularExpression>

#include "payplugin/screens/VXCardFieldGuard.h"
#include "payplugin/screens/VXEditRuleValidator.h"

VXIdNumberField::VXIdNumberField(const QRectF& frame) : TextField(frame) {
  VXEditRuleValidator::install(this, &VXIdNumberField::edited);
  VXCardFieldGuard::protect(this);
}

QString VXIdNumberField::edited(const QString& before, const QString& after) {
  // For example, 14 digits then "x" become 14 digits and "X"; an "X" after ten digits is refused.
  static const QRegularExpression form(QStringLiteral("^([0-9]{0,18}|[0-9]{14}X|[0-9]{17}X)$"));
  QString text = after;
  text.remove(QLatin1Char(' '));
  text.replace(QLatin1Char('x'), QLatin1Char('X'));
  return form.match(text).hasMatch() ? text : before;
}

bool VXIdNumberField::isComplete(const QString& id) {
  static const QRegularExpression form(QStringLiteral("^([0-9]{14}|[0-9]{17})[0-9X]$"));
  return form.match(id).hasMatch();
}
