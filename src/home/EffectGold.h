#pragma once

#include "home/ShakeEffect.h"

class ImageView;

// The coin-win effect: a glow ("shake_coinEffect") turning once every 6 s
// behind a gold coin ("jingbi1"). Both are centred on the view's anchor, its
// middle; the view is as large as the glow and made with the anchor on its
// superview's origin. Starts transparent.
class EffectGold : public ShakeEffect {
  Q_OBJECT
 public:
  static constexpr double kFadeSeconds = 1.0;
  static constexpr double kTurnSeconds = 6.0;
  static constexpr int kTurnKeyframes = 360;
  static const QString kRotationKey;

  EffectGold();
  ~EffectGold() override;

  void startAnime() override;
  void rotationEffect();

  ImageView* effectImage() const { return m_effectImage; }
  ImageView* goldIcon() const { return m_goldIcon; }

 private:
  ImageView* m_effectImage;
  ImageView* m_goldIcon;
};
