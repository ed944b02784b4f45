/*
 * Builds the coin-win effect view: a spinning glow behind a gold coin, sized to the larger of the
 * two pictures on each side and centred on its own anchor. startAnime fades the view in over
 * kFadeSeconds and calls rotationEffect. rotationEffect puts an endlessly repeating, linear
 * rotation on the glow alone, under kRotationKey. The destructor removes the glow's animations.
 */
#include "home/EffectGold.h"

#include <QtMath>
#include <limits>

#include "platform/ui/ImageView.h"

const QString EffectGold::kRotationKey = QStringLiteral("rotation");

namespace {

// A picture that did not load gives an empty size, so the other picture alone sets the view's
// size.
QSizeF imageSize(const Image& image) {
  return image.isNull() ? QSizeF() : image.size();
}

}  // namespace

EffectGold::EffectGold() {
  const Image glow = Image::named("shake_coinEffect");
  const Image coin = Image::named("jingbi1");
  const QSizeF glowSize = imageSize(glow);
  const QSizeF coinSize = imageSize(coin);
  const QSizeF size(std::max(glowSize.width(), coinSize.width()),
                    std::max(glowSize.height(), coinSize.height()));
  // The origin is minus half the size, so the anchor, which is the middle, lands on the
  // superview's origin.
  setFrame(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size));
  setAnchor(QPointF(size.width() / 2, size.height() / 2));
  setUserInteractionEnabled(false);
  setAlpha(0);
  const QPointF mid(size.width() / 2, size.height() / 2);
  m_effectImage = new ImageView(glow);
  m_effectImage->setCenter(mid);
  addSubview(m_effectImage);
  m_goldIcon = new ImageView(coin);
  m_goldIcon->setCenter(mid);
  addSubview(m_goldIcon);
}

EffectGold::~EffectGold() {
  m_effectImage->removeAllAnimations();
}

void EffectGold::startAnime() {
  View::animate(kFadeSeconds, [this] { setAlpha(1); });
  rotationEffect();
}

void EffectGold::rotationEffect() {
  QVariantList values;
  // There are 360 keys from 0 to exactly 2π: i runs over 359 steps, so the last key is the first
  // turned once and each repeat joins without a jump. For example, i = 1 gives 2π/359.
  for (int i = 0; i < kTurnKeyframes; ++i)
    values << 2 * M_PI * i / (kTurnKeyframes - 1);
  LayerAnimation turn = LayerAnimation::keyframes(LayerProperty::Rotation, values, kTurnSeconds);
  turn.curve = Curve::Linear;
  turn.repeatCount = std::numeric_limits<double>::infinity();
  m_effectImage->addAnimation(turn, kRotationKey);
}
