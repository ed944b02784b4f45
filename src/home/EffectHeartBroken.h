#pragma once

#include "home/ShakeEffect.h"

class ImageView;

// The miss effect: a heart ("heart1") grows for 0.7 s while a fading echo of
// it grows for 1.6 s; at 1.2 s the heart breaks: "heart2" to "heart8" play
// once in 1.0 s and the last stays. Frame pictures that do not load are
// skipped. The view has the size of the broken heart ("heart8"), enlarged
// where the grown heart needs more room (widgets clip their children); its
// anchor is its middle.
class EffectHeartBroken : public ShakeEffect {
  Q_OBJECT
 public:
  static constexpr double kGrowSeconds = 0.7;
  static constexpr double kEchoSeconds = 1.6;
  static constexpr double kBreakDelay = 0.5;
  static constexpr double kBreakSeconds = 1.0;
  static constexpr double kEchoAlpha = 0.9;

  EffectHeartBroken();

  void startAnime() override;
  void startBrokenAnime(View* heart);
  // The scale of the growing heart: the width of "heart1" over "heart8".
  double growScale() const { return m_scale; }

  ImageView* effectImage() const { return m_effectImage; }

 private:
  ImageView* m_effectImage;
  double m_scale = 1;
};
