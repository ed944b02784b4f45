/*
 * Animates a dice throw over the whole screen and reports the sum of the faces once.
 * startBoAwardDiceAnimation drops the previous dice, makes one image view per comma-separated face
 * with position, rotation and opacity animations, and stores the completion block. Each position
 * animation's completion calls animationDidStop, which passes m_dicesNum to the block. m_throw
 * numbers the throws so that completions from an earlier throw are ignored, and m_animateEnded
 * lets only the first landing call the block. All instances share one random source through a
 * file-level pointer.
 */
#include "rooms/BoAwardDiceView.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QtMath>

#include "api/BoAwardRecords.h"
#include "core/ui/FLSimpleAudio.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

namespace {
namespace st {
constexpr double kDieSize = 40;
constexpr double kSideSpace = 100;  // the width left of and between the columns
constexpr double kFirstX = 90;
constexpr double kBaseFromBottom = 170;
constexpr double kRowGap = 50;
}  // namespace st

// Set through setRandomGenerator; while it is null the global generator is used.
QRandomGenerator* g_random = nullptr;

// The picture of a face ("touzi_1".."touzi_6"); another face has none.
Image faceImage(int value) {
  switch (value) {
    case 1:
      return Image::named(QStringLiteral("touzi_1"));
    case 2:
      return Image::named(QStringLiteral("touzi_2"));
    case 3:
      return Image::named(QStringLiteral("touzi_3"));
    case 4:
      return Image::named(QStringLiteral("touzi_4"));
    case 5:
      return Image::named(QStringLiteral("touzi_5"));
    case 6:
      return Image::named(QStringLiteral("touzi_6"));
    default:
      return Image();
  }
}

QRandomGenerator& randoms() {
  return g_random ? *g_random : *QRandomGenerator::global();
}
}  // namespace

BoAwardDiceView::BoAwardDiceView() : View(Screen::bounds()) {
  setUserInteractionEnabled(true);  // covers the screen until the alert is answered
}

void BoAwardDiceView::setRandomGenerator(QRandomGenerator* generator) {
  g_random = generator;
}

QPointF BoAwardDiceView::target(const QSizeF& size, int k) {
  // Three columns share the width left after 100 points. On a 375 by 667 view each is 91.67 wide,
  // so die 4 (row 1, column 1) lands at x = 91.67 + 90 = 181.67, y = 667 - 170 + 50 = 547.
  const double column = (size.width() - st::kSideSpace) / 3;
  const double y0 = size.height() - st::kBaseFromBottom;
  const int row = k < 3 ? 0 : 1;
  return QPointF(column * (k % 3) + st::kFirstX, y0 + st::kRowGap * row);
}

int BoAwardDiceView::faceValue(const QString& face) {
  return int(boAwardIntegerValue(face));
}

LayerAnimation BoAwardDiceView::positionAnimation(const QList<QPointF>& points) const {
  QVariantList values;
  for (const QPointF& p : points)
    values << p;
  LayerAnimation a = LayerAnimation::keyframes(LayerProperty::Position, values, kDuration);
  return a;
}

void BoAwardDiceView::startBoAwardDiceAnimation(const QString& dice, Landed block) {
  m_block = std::move(block);
  m_dicesNum = 0;
  m_animateEnded = false;
  // Raising the throw id makes completions still pending from an earlier throw fail the id check.
  const quint64 throwId = ++m_throw;
  for (View* v : subviews())
    v->dispose();
  m_dice.clear();

  const QSizeF size = bounds().size();
  // The width is at least 1, so the modulo below never divides by zero on an empty view.
  const quint32 w = quint32(std::max(1, int(size.width())));
  const QStringList faces = dice.split(',');
  for (int k = 0; k < faces.size(); ++k) {
    const QString face = faces.at(k).trimmed();
    m_dicesNum += faceValue(face);
    auto* die = new ImageView(QRectF(0, 0, st::kDieSize, st::kDieSize));
    const int value = faceValue(face);
    // Only the six faces have a picture; another face flies blank.
    die->setImage(faceImage(value));
    die->setContentMode(ImageView::ScaleAspectFit);
    const QPointF to = target(size, k);
    // Each flight passes through four random points: x values across the width, and y at 0, 400,
    // from 100 to width + 99, and from 300 to 349, before ending at the die's place.
    const double r1 = randoms().generate() % w, r2 = randoms().generate() % w,
                 r3 = randoms().generate() % w, r4 = randoms().generate() % w,
                 r5 = randoms().generate() % w, r6 = randoms().generate() % 50;
    LayerAnimation position = positionAnimation(
        {QPointF(r1, 0), QPointF(r2, 400), QPointF(r3, r4 + 100), QPointF(r5, 300 + r6), to});
    QPointer<BoAwardDiceView> self(this);
    position.completion = [self, throwId](bool) {
      if (self && self->m_throw == throwId) self->animationDidStop();
    };
    LayerAnimation turn =
        LayerAnimation::basic(LayerProperty::Rotation, 0.0, 16 * M_PI, kDuration, Curve::Linear);
    turn.removedOnCompletion = true;
    LayerAnimation light =
        LayerAnimation::basic(LayerProperty::Opacity, 0.6, 1.0, kDuration, Curve::Linear);
    // The die's own centre is its landing place; the keyframes only animate the path to it.
    die->setCenter(to);
    addSubview(die);
    die->addAnimation(position, QString::fromLatin1(kPositionKey));
    die->addAnimation(turn, QStringLiteral("transform.rotation.z"));
    die->addAnimation(light, QStringLiteral("opacity"));
    m_dice << die;
  }
  FLSimpleAudio::defaultAudio().playBoAwardEffect();
  // No die to land (an empty text has one blank face; kept for safety).
  if (m_dice.isEmpty()) animationDidStop();
}

void BoAwardDiceView::animationDidStop() {
  // Ignores the later dice's completions and a throw started without a block, so the block runs at
  // most once per throw.
  if (m_animateEnded || !m_block) return;
  m_animateEnded = true;
  // The block may remove this view: call a copy.
  Landed block = m_block;
  block(m_dicesNum);
}
