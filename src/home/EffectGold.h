#pragma once

#include "platform/ui/View.h"

class ImageView;

// The coin-win effect: a glow ("shake_coinEffect") turning once every 6 s
// behind a gold coin ("jingbi1"). Both are centred on the view's centre; the
// view is as large as the glow and made centred on its superview's origin,
// so setting its centre places the pictures. Starts transparent.
class EffectGold : public View {
  Q_OBJECT
 public:
  static constexpr double kFadeSeconds = 1.0;
  static constexpr double kTurnSeconds = 6.0;
  static constexpr int kTurnKeyframes = 360;
  static const QString kRotationKey;

  EffectGold();
  ~EffectGold() override;

  void startAnime();
  void rotationEffect();

  ImageView* effectImage() const { return m_effectImage; }
  ImageView* goldIcon() const { return m_goldIcon; }

 private:
  ImageView* m_effectImage;
  ImageView* m_goldIcon;
};
