#pragma once

#include <QValidator>
#include <functional>

class TextField;

// Runs every edit of a text field's line edit (typed, pasted, deleted, set)
// through a rule that sees the text before and after the edit and answers
// the text to keep; answering `before` refuses the edit. It replaces the
// field's keyboard-kind filter.
class VXEditRuleValidator : public QValidator {
 public:
  using Rule = std::function<QString(const QString& before, const QString& after)>;

  static void install(TextField* field, Rule rule);

  State validate(QString& input, int& pos) const override;

 private:
  VXEditRuleValidator(QObject* parent, Rule rule);
  Rule m_rule;
  mutable QString m_accepted;
};
