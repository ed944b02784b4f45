#pragma once

#include "prizes/PrizeAnswerPopView.h"

// Asks before a held prize is given up (deleted from the user's prizes).
class PrizeGiveUpPopView : public PrizeAnswerPopView {
  Q_OBJECT
 public:
  PrizeGiveUpPopView();
  void giveUpAction() { answer(true); }
  void notGiveUpAction() { answer(false); }
};
