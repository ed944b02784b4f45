#pragma once

#include "home/TipGIFView.h"

// The shake tip: "shake_big_0..2" cycling every 2 s in the middle of the
// screen. Taps do nothing; the next shake notification removes it at once.
class TipShakeGIFView : public TipGIFView {
  Q_OBJECT
 public:
  static constexpr double kCycle = 2.0;

  static TipShakeGIFView* defaultNibView() { return new TipShakeGIFView; }
  TipShakeGIFView();
  ~TipShakeGIFView() override;
  void show() override;
  void shakeEvent();
};
