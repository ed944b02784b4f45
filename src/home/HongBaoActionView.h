#pragma once

#include <functional>

#include "platform/ui/View.h"

class ImageView;

// The animated red envelope on an ad card: "hongbao_0" to "hongbao_9", 2.0 s
// a cycle, for as long as it is shown. A tap runs `touchHongBao` when set.
class HongBaoActionView : public View {
  Q_OBJECT
 public:
  static constexpr double kCycleSeconds = 2.0;
  static constexpr int kFrames = 10;
  static constexpr double kWidth = 64;
  static constexpr double kHeight = 76;

  HongBaoActionView();
  void hongbaoTap();

  ImageView* hongBaoImageView() const { return m_hongBaoImageView; }
  std::function<void()> touchHongBao;

 private:
  ImageView* m_hongBaoImageView;
};
