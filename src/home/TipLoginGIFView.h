#pragma once

#include <functional>

#include "home/TipGIFView.h"

// The sign-in tip: "tip_login_0..2" cycling every 2 s near the menu button; a
// tap anywhere runs `tip` and fades the tip out.
class TipLoginGIFView : public TipGIFView {
  Q_OBJECT
 public:
  static constexpr double kCycle = 2.0;

  static TipLoginGIFView* defaultNibView() { return new TipLoginGIFView; }
  TipLoginGIFView();
  void setTip(std::function<void()> tip) { m_tip = std::move(tip); }
  void tapAction();

 private:
  std::function<void()> m_tip;
};
