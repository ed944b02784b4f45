#pragma once

#include "prizes/PrizeAnswerPopView.h"

// Asks before the server issues an online prize's exchange code.
class PrizeExchangeCodeGotPopView : public PrizeAnswerPopView {
  Q_OBJECT
 public:
  PrizeExchangeCodeGotPopView();
  void exchangeAction() { answer(true); }
  void notExchangeAction() { answer(false); }
};
