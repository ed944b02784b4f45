#pragma once

#include "home/ShakeEffect.h"

class ImageView;

// The goods effect: the package "shake_package" with its glow
// "shake_getStEffect" above it cycling the frames "1" to "9" (1.5 s a cycle,
// for ever once started). Starts transparent; startAnime fades it in in 0.6 s.
class EffectPackage : public ShakeEffect {
  Q_OBJECT
 public:
  static constexpr double kFadeSeconds = 0.6;
  static constexpr double kGlowCycle = 1.5;

  EffectPackage();
  void startAnime() override;

  ImageView* package() const { return m_package; }
  ImageView* effectImage() const { return m_glow; }

 private:
  ImageView* m_package;
  ImageView* m_glow;
};
