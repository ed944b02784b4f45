#pragma once

#include <QStringList>

#include "home/ShakeEffect.h"

class ImageView;

// The refusal effect: a crying face "crying_6", 50 points above the view's
// origin; startAnime plays "crying_1".."crying_4" and then "crying_5",
// "crying_6" five times (14 frames in 2 s) once, and the still face stays.
class EffectCrying : public ShakeEffect {
  Q_OBJECT
 public:
  static constexpr double kSeconds = 2.0;

  EffectCrying();
  void startAnime() override;

  ImageView* animeImage() const { return m_face; }
  static QStringList frameNames();

 private:
  ImageView* m_face;
};
