#pragma once

#include "usercentre/ProfileChooseView.h"

// The income chooser: tags 0-3 give "2~4k", "4~6k", "6~8k", "8k以上".
class IncomeChooseView : public ProfileChooseView {
  Q_OBJECT
 public:
  IncomeChooseView();
  std::function<void(const QString& income)> incomeBlock;
  void chooseIncome(Button* sender);

 protected:
  void choose(Button* sender) override { chooseIncome(sender); }
};
