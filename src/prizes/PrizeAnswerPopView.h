#pragma once

#include <functional>

#include "core/ui/PrizePopView.h"

// A yes-or-no prize pop-up: a question and two buttons. Each button calls
// `block` (YES or NO) and then fades the pop-up out. The exchange-code
// confirmation and the give-up confirmation are built on it.
class PrizeAnswerPopView : public PrizePopView {
  Q_OBJECT
 public:
  PrizeAnswerPopView(const QString& question, const QString& yesTitle, const QString& noTitle);

  std::function<void(bool yes)> block;

  void answer(bool yes);
};
