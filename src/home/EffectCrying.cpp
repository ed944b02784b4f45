/*
 * Plays a one-shot crying face. The constructor sizes the effect to the crying_6 image, raises the
 * anchor, and loads the frameNames frames to play once over kSeconds. startAnime starts that
 * playback.
 */
#include "home/EffectCrying.h"

#include "platform/ui/ImageView.h"

namespace {
constexpr double kRaise = 50;
}  // namespace

QStringList EffectCrying::frameNames() {
  QStringList names{"crying_1", "crying_2", "crying_3", "crying_4"};
  // Five passes add frames 5 and 6 alternately, which gives 14 frames in all.
  for (int i = 0; i < 5; ++i)
    names << "crying_5"
          << "crying_6";
  return names;
}

EffectCrying::EffectCrying() : ShakeEffect(QRectF()) {
  setUserInteractionEnabled(false);
  m_face = new ImageView(Image::named(QStringLiteral("crying_6")));
  const QSizeF fs = m_face->image().size();
  setFrame(QRectF(0, 0, fs.width(), fs.height()));
  // The face fills the effect exactly, because the effect's frame was just taken from the same
  // image size.
  m_face->setFrame(bounds());
  // The face is centred 50 points above the origin.
  setAnchor(QPointF(fs.width() / 2, fs.height() / 2 + kRaise));
  QList<Image> frames;
  for (const QString& name : frameNames())
    frames << Image::named(name);
  m_face->setAnimationImages(frames);
  m_face->setAnimationDuration(kSeconds);
  m_face->setAnimationRepeatCount(1);
  addSubview(m_face);
}

void EffectCrying::startAnime() {
  m_face->startAnimating();
}
