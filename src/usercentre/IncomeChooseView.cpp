/*
 * Fills the shared chooser with the income choices, each tagged with its index, and maps a tapped
 * tag back to its text.
 */
#include "usercentre/IncomeChooseView.h"

#include "platform/ui/Button.h"
#include "usercentre/UserInfoProfile.h"

IncomeChooseView::IncomeChooseView() : ProfileChooseView(QStringLiteral("月收入")) {
  const QStringList incomes = UserInfoProfile::incomeChoices();
  for (int i = 0; i < incomes.size(); ++i)
    addChoice(incomes.at(i), i);
}

void IncomeChooseView::chooseIncome(Button* sender) {
  const QStringList incomes = UserInfoProfile::incomeChoices();
  const int tag = sender->tag();
  // A tag outside the list only closes the chooser.
  if (tag >= 0 && tag < incomes.size() && incomeBlock) incomeBlock(incomes.at(tag));
  dismissnow();
}
