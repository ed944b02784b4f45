/*
 * Builds the goods effect: the package picture with a glow picture above it, in a view tall enough
 * for both. The glow stays a hidden, for-ever frame animation until startAnime shows and starts
 * it, while the whole view fades in from transparent.
 */
#include "home/EffectPackage.h"

#include "platform/ui/ImageView.h"

EffectPackage::EffectPackage() : ShakeEffect(QRectF()) {
  setAlpha(0);
  setUserInteractionEnabled(false);
  const Image packageImage = Image::named(QStringLiteral("shake_package"));
  const Image glowImage = Image::named(QStringLiteral("shake_getStEffect"));
  const QSizeF ps = packageImage.size();
  const QSizeF gs = glowImage.size();
  // The glow's top lies 0.45 of the package's height above the package's top.
  const double glowTop = -0.45 * ps.height();
  const double width = qMax(ps.width(), gs.width());
  // top is the glow's top when the glow rises above the package, otherwise 0. The height runs from
  // top to the lower of the two bottoms. For example, a package 100 high and a glow 60 high give
  // glowTop -45, top -45, bottom max(100, 15) = 100, and a height of 145.
  const double top = qMin(0.0, glowTop);
  const double bottom = qMax(ps.height(), glowTop + gs.height());
  setFrame(QRectF(0, 0, width, bottom - top));
  // The package is centred on the origin.
  const QRectF packageFrame((width - ps.width()) / 2, -top, ps.width(), ps.height());
  // Everything is shifted down by -top, so in that example the glow sits at y 0 and the package at
  // y 45. The anchor is the package's centre.
  setAnchor(packageFrame.center());

  m_glow = new ImageView(glowImage);
  m_glow->setFrame(QRectF((width - gs.width()) / 2, glowTop - top, gs.width(), gs.height()));
  QList<Image> frames;
  for (int i = 1; i <= 9; ++i)
    frames << Image::named(QString::number(i));
  m_glow->setAnimationImages(frames);
  m_glow->setAnimationDuration(kGlowCycle);
  m_glow->setAnimationRepeatCount(0);  // for ever
  m_glow->setHidden(true);
  addSubview(m_glow);

  m_package = new ImageView(packageImage);
  m_package->setFrame(packageFrame);
  addSubview(m_package);
}

void EffectPackage::startAnime() {
  View::animate(kFadeSeconds, [this] { setAlpha(1); });
  m_glow->setHidden(false);
  m_glow->startAnimating();
}
