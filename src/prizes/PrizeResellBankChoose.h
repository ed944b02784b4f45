#pragma once

#include <QList>
#include <QPointer>
#include <functional>

#include "prizes/PrizeResellSheetPage.h"

class Button;

// The bank chooser of the bank-transfer sheet: six banks, "中国银行" first.
// A tap marks the bank (its button disabled, in the chosen look), keeps its
// name and calls `choosedBlock`.
class PrizeResellBankChoose : public PrizeResellSheetPage {
  Q_OBJECT
 public:
  static const QStringList& bankNames();

  PrizeResellBankChoose();

  // Marks the bank of that name, or the first bank when none matches.
  void setChooseBank(const QString& name);
  // The chosen bank's name; null while none is chosen.
  QString getBankIdentify() const;
  void ChooseBank(Button* button);

  std::function<void()> choosedBlock;

  View* bankContentView() const { return m_content; }
  QList<Button*> bankButtons() const { return m_banks; }

 private:
  QList<Button*> m_banks;
  QPointer<Button> m_oldChoose;
  QString m_chooseBankInfo;
};
