#include "payplugin/screens/VXEditRuleValidator.h"

#include <QLineEdit>

#include "platform/ui/TextField.h"

namespace {
// Characters of `text` before `pos` that are neither blanks nor removed.
int significantBefore(const QString& text, int pos) {
  int n = 0;
  for (int i = 0; i < pos && i < text.size(); ++i)
    if (text.at(i) != QLatin1Char(' ')) ++n;
  return n;
}
// The position just after the `n`-th non-blank character.
int positionAfter(const QString& text, int n) {
  if (n <= 0) return 0;
  for (int i = 0; i < text.size(); ++i)
    if (text.at(i) != QLatin1Char(' ') && --n == 0) return i + 1;
  return int(text.size());
}
int commonPrefix(const QString& a, const QString& b) {
  int i = 0;
  while (i < a.size() && i < b.size() && a.at(i) == b.at(i))
    ++i;
  return i;
}
}  // namespace

VXEditRuleValidator::VXEditRuleValidator(QObject* parent, Rule rule)
    : QValidator(parent), m_rule(std::move(rule)) {}

void VXEditRuleValidator::install(TextField* field, Rule rule) {
  QLineEdit* edit = field->lineEdit();
  auto* validator = new VXEditRuleValidator(field, std::move(rule));
  validator->m_accepted = edit->text();
  edit->setValidator(validator);
}

QValidator::State VXEditRuleValidator::validate(QString& input, int& pos) const {
  if (input == m_accepted) return Acceptable;
  const QString kept = m_rule(m_accepted, input);
  if (kept != input) {
    // The cursor stays after the same characters it followed (blanks aside);
    // a refused edit puts it where the edit began.
    pos = kept == m_accepted ? commonPrefix(m_accepted, input)
                             : positionAfter(kept, significantBefore(input, pos));
    pos = std::min(pos, int(kept.size()));
    input = kept;
  }
  m_accepted = input;
  return Acceptable;
}
