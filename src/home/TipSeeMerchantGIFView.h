#pragma once

#include <functional>

#include "home/TipGIFView.h"

// The see-the-advertiser tip: a picture at the bottom left rising 100 points
// and falling back in a loop (0.6 s moves, 0.6 s pauses). A drag that ends
// more than 60 points up fades the tip out and runs `slideCoin`; shorter
// drags do nothing. When the tip is freed shaking is turned on.
class TipSeeMerchantGIFView : public TipGIFView {
  Q_OBJECT
 public:
  static constexpr double kMoveSeconds = 0.6;
  static constexpr double kPauseSeconds = 0.6;
  static constexpr double kRise = 100;
  static constexpr double kMinDrag = 60;

  static TipSeeMerchantGIFView* defaultNibView() { return new TipSeeMerchantGIFView; }
  TipSeeMerchantGIFView();
  ~TipSeeMerchantGIFView() override;
  void setSlideCoin(std::function<void()> slideCoin) { m_slideCoin = std::move(slideCoin); }
  void doDismissWithAnim() override;
  // The end of an upward drag by `dy` points (negative: up).
  void handlePanEnded(double dy);
  void flyToTop();
  void flyTooBottom();

  QRectF tipImageViewFrame() const { return m_restFrame; }
  bool overShow() const { return m_overShow; }

 private:
  std::function<void()> m_slideCoin;
  QRectF m_restFrame;
  bool m_overShow = false;
};
