/*
 * Builds the miss effect: a heart grows beside a fading echo and is then replaced by a one-shot
 * break sequence. The constructor sizes the view and prepares the hidden sequence. startAnime adds
 * the heart and the echo and scales both by m_scale. When the heart's growth ends, it waits
 * kBreakDelay on the main queue. startBrokenAnime then removes the heart and plays the sequence.
 */
#include "home/EffectHeartBroken.h"

#include <QPointer>

#include "platform/MainQueue.h"
#include "platform/ui/ImageView.h"

EffectHeartBroken::EffectHeartBroken() {
  setUserInteractionEnabled(false);
  const Image broken = Image::named("heart8");
  const Image whole = Image::named("heart1");
  const QSizeF brokenSize = broken.size();
  // A broken picture of zero width keeps the default scale of 1. For example, widths of 120 and 80
  // give 1.5.
  if (brokenSize.width() > 0) m_scale = whole.size().width() / brokenSize.width();
  const QSizeF grown = whole.size() * m_scale;
  // Each side takes the larger of the broken heart and the grown heart, so the scaled heart fits
  // inside the view.
  const QSizeF size(std::max(brokenSize.width(), grown.width()),
                    std::max(brokenSize.height(), grown.height()));
  setFrame(QRectF(QPointF(), size));
  setAnchor(QPointF(size.width() / 2, size.height() / 2));

  m_effectImage = new ImageView(broken);
  QList<Image> frames;
  for (int i = 2; i <= 8; ++i) {
    const QString name = QStringLiteral("heart%1").arg(i);
    // Names without a picture are left out, so the sequence may hold fewer than seven frames.
    if (Image::exists(name)) frames << Image::named(name);
  }
  m_effectImage->setAnimationImages(frames);
  m_effectImage->setAnimationDuration(kBreakSeconds);
  m_effectImage->setAnimationRepeatCount(1);
  m_effectImage->setHidden(true);
  m_effectImage->setCenter(QPointF(size.width() / 2, size.height() / 2));
  addSubview(m_effectImage);
}

void EffectHeartBroken::startAnime() {
  const Image whole = Image::named("heart1");
  const QPointF mid(bounds().width() / 2, bounds().height() / 2);
  auto* heart = new ImageView(whole);
  heart->setCenter(mid);
  addSubview(heart);
  auto* echo = new ImageView(whole);
  echo->setCenter(mid);
  echo->setAlpha(kEchoAlpha);
  addSubview(echo);

  const double s = m_scale;
  // The completions hold guarded pointers because the echo or the effect may be freed before they
  // run; a freed one is skipped.
  QPointer<ImageView> weakEcho(echo);
  View::animate(
      kEchoSeconds,
      [echo, s] {
        echo->setAlpha(0);
        echo->setTransform(QTransform::fromScale(s, s));
      },
      [weakEcho](bool) {
        if (weakEcho) weakEcho->dispose();
      });
  QPointer<EffectHeartBroken> self(this);
  QPointer<ImageView> weakHeart(heart);
  View::animate(
      kGrowSeconds, [heart, s] { heart->setTransform(QTransform::fromScale(s, s)); },
      [self, weakHeart](bool) {
        // The break starts kBreakDelay after the 0.7 s growth ends, which is 1.2 s after
        // startAnime.
        MainQueue::main().postAfter(kBreakDelay, [self, weakHeart] {
          if (self && weakHeart) self->startBrokenAnime(weakHeart);
        });
      });
}

void EffectHeartBroken::startBrokenAnime(View* heart) {
  // A null heart is allowed; the break sequence is then shown on its own.
  if (heart) heart->dispose();
  m_effectImage->setHidden(false);
  m_effectImage->startAnimating();
}
