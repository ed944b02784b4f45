/*
 * Builds and animates the prize wheel. The constructor lays out the face, the pointer holder, the
 * remaining-count label and the coin, then reset hides them all. setAwards places one rotated icon
 * per award around the face centre, beneath the pointer. dropDownWithBlock, scaleOut and
 * rotateAnimeStopTo each store their block in m_block, replacing any pending one. The spin's
 * completion sets the pointer's resting angle and calls animationDidStop, which takes the block
 * out and runs it once. animateRemove fades the wheel out and then disposes it.
 */
#include "home/DiscView.h"

#include <QRandomGenerator>
#include <QtMath>

#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {
const QString kSpinKey = QStringLiteral("spin");
}  // namespace

// The source is returned by reference to a static, so assigning to it changes every later spin's
// start angle.
std::function<quint32()>& DiscView::randomSource() {
  static std::function<quint32()> source = [] { return QRandomGenerator::global()->generate(); };
  return source;
}

DiscView::DiscView() : View(Screen::bounds()) {
  setBackgroundColor(Qt::transparent);
  const Image face = Image::named(QStringLiteral("zhuanpan1"));
  const QSizeF faceSize = face.size();
  m_disc = new ImageView(face);
  // The face is centred horizontally, with its bottom kBottomGap (30) points above the view's
  // bottom.
  m_disc->setFrame(QRectF((bounds().width() - faceSize.width()) / 2,
                          bounds().height() - kBottomGap - faceSize.height(), faceSize.width(),
                          faceSize.height()));
  addSubview(m_disc);
  // The icons sit 0.35 face heights from the centre, so a 300-point-tall face puts them 105 points
  // out.
  m_radius = kIconRadiusFactor * faceSize.height();

  // The pointer turns about the middle of its bottom edge, which sits on the
  // face's centre: it is drawn in the upper half of a holder twice its height
  // centred there (a square, so the turned needle stays inside it), and the holder turns about its
  // own centre.
  const Image pointer = Image::named(QStringLiteral("witlit1"));
  const QSizeF ps = pointer.size();
  // A 40-point-tall pointer gets an 80-point square holder. The needle fills the top 40 points, so
  // its bottom edge lies on the holder's centre, which is also the turning point.
  const double side = 2 * ps.height();
  m_pointer = new View(QRectF(0, 0, side, side));
  // These are the face's own coordinates, since the holder becomes a subview of the face.
  m_pointer->setCenter(QPointF(faceSize.width() / 2, faceSize.height() / 2));
  // The holder passes taps through to the views beneath it.
  m_pointer->setUserInteractionEnabled(false);
  auto* needle = new ImageView(pointer);
  needle->setFrame(QRectF((side - ps.width()) / 2, 0, ps.width(), ps.height()));
  m_pointer->addSubview(needle);
  m_disc->addSubview(m_pointer);

  // Just above the face; a child of the wheel view, since a view draws only
  // inside its own frame. It shows and hides with the face.
  m_label = new Label(QRectF(m_disc->frame().x(), m_disc->frame().y() - kLabelHeight,
                             faceSize.width(), kLabelHeight));
  m_label->setTextColor(Qt::white);
  m_label->setBackgroundColor(Qt::transparent);
  m_label->setNumberOfLines(2);
  m_label->setTextAlignment(Qt::AlignCenter);
  m_label->setFont(Fonts::system(16));
  addSubview(m_label);

  m_coin = new ImageView(Image::named(QStringLiteral("jingbi1")));
  m_coin->setFrame(QRectF(QPointF(), m_coin->image().size()));
  // The coin starts 100 points above the view's top edge, out of sight.
  m_coin->setCenter(QPointF(bounds().width() / 2, kCoinStartY));
  addSubview(m_coin);
  reset();
}

QPointF DiscView::discCenter() const {
  return m_disc->center();
}

QString DiscView::imageNameForAward(const QString& advtype) {
  bool ok = false;
  // The text is trimmed and parsed as an integer; non-numeric text and unlisted kinds both give
  // "xx".
  const int kind = advtype.trimmed().toInt(&ok);
  if (!ok) return QStringLiteral("xx");
  switch (kind) {
    case 1:
    case 5:
      return QStringLiteral("yb");
    case 2:
      return QStringLiteral("jp");
    case 3:
    case 4:
      return QStringLiteral("jq");
    case 6:
      return QStringLiteral("xl");
    case 7:
      return QStringLiteral("xj");
    case 8:
      return QStringLiteral("cp");
    case 9:
      return QStringLiteral("czk");
    default:
      return QStringLiteral("xx");
  }
}

double DiscView::endDegreesForIndex(int index) {
  // The pointer's rotation 0 points up, which is 90 degrees before 3 o'clock, so it needs 90 more
  // than the sector angle. The extra 3600 adds ten full turns; index 0 gives 22.5 + 90 + 3600 =
  // 3712.5.
  return index * kSectorDegrees + kSectorDegrees / 2 + 90 + 3600;
}

void DiscView::setAwards(const QStringList& awards) {
  // Old icons are disposed first, so repeated calls replace the icons rather than stacking them.
  for (ImageView* icon : std::as_const(m_icons))
    icon->dispose();
  m_icons.clear();
  m_awards = awards;
  // The centre is in the face's coordinates, because the icons become its subviews.
  const QPointF centre(m_disc->bounds().width() / 2, m_disc->bounds().height() / 2);
  for (int i = 0; i < awards.size(); ++i) {
    const double degrees = i * kSectorDegrees + kSectorDegrees / 2;
    const double a = qDegreesToRadians(degrees);
    auto* icon = new ImageView(Image::named(imageNameForAward(awards.at(i))));
    icon->setFrame(QRectF(QPointF(), icon->image().size()));
    icon->setCenter(centre + m_radius * QPointF(qCos(a), qSin(a)));
    // Turning each icon by its angle plus 90 makes its top point outward along its radius.
    icon->setTransform(QTransform().rotate(degrees + 90));
    // Inserting each icon below the holder keeps the needle drawn over the icons.
    m_disc->insertSubviewBelow(icon, m_pointer);
    m_icons << icon;
  }
}

void DiscView::setRemainCount(const QString& remain, const QString& all) {
  // The two-argument arg fills %1 and %2 in one pass, so a "%1" inside remain is not substituted
  // again.
  m_label->setText(QStringLiteral("剩余次数\n%1/%2").arg(remain, all));
}

void DiscView::reset() {
  m_coin->setHidden(true);
  m_disc->setHidden(true);
  m_label->setHidden(true);
  m_pointer->setHidden(true);
  // With m_block cleared, a later animationDidStop has nothing to call.
  m_block = nullptr;
}

void DiscView::dropDownWithBlock(Block block) {
  // This replaces any block still waiting from an earlier step.
  m_block = std::move(block);
  m_coin->setHidden(false);
  const QPointF from(bounds().width() / 2, kCoinStartY);
  const QPointF to = discCenter();
  // The elastic ease-out curve is sampled as 60 keyframes between the start point and the face
  // centre.
  m_coin->addAnimation(
      LayerAnimation::keyframes(LayerProperty::Position,
                                Timing::sample(Timing::elasticEaseOut, from, to, kKeyframes),
                                kDropSeconds),
      QStringLiteral("drop"));
  // The view's own centre is set to the end point so the coin stays on the face once the keyframes
  // are over.
  m_coin->setCenter(to);
}

void DiscView::scaleOut(Block block) {
  m_block = std::move(block);
  m_disc->setHidden(false);
  m_label->setHidden(false);
  m_disc->addAnimation(
      LayerAnimation::keyframes(LayerProperty::Scale,
                                Timing::sample(Timing::elasticEaseOut, 0.1, 1.0, kKeyframes),
                                kScaleSeconds),
      QStringLiteral("scale"));
  // The identity transform is the full size that the scale animation ends on.
  m_disc->setTransform(QTransform());
}

void DiscView::rotateAnimeStopTo(int index, Block block) {
  m_pointer->setHidden(false);
  m_block = std::move(block);
  // The start angle is a whole number of degrees from 0 to 359.
  m_startDegrees = double(randomSource()() % 360);
  m_endDegrees = endDegreesForIndex(index);
  // Single-precision angles, as the layer takes them.
  const float from = float(qDegreesToRadians(m_startDegrees));
  const float to = float(qDegreesToRadians(m_endDegrees));
  LayerAnimation spin = LayerAnimation::basic(LayerProperty::Rotation, double(from), double(to),
                                              kSpinSeconds, Curve::EaseInOut);
  // The layer's rotation adds to the view's own transform: the pointer takes
  // its resting angle when the spin ends, so it stays on the sector.
  m_pointer->setTransform(QTransform());
  // The guarded pointer makes the completion do nothing if the wheel has been freed before the
  // spin ends.
  QPointer<DiscView> self(this);
  // The end angle is copied into the closure, so a later spin that changes m_endDegrees cannot
  // move this pointer.
  const double end = m_endDegrees;
  spin.completion = [self, end](bool finished) {
    if (!self) return;
    self->m_pointer->setTransform(QTransform().rotate(end));
    self->animationDidStop(finished);
  };
  m_pointer->addAnimation(spin, kSpinKey);
}

void DiscView::animationDidStop(bool finished) {
  // The block is taken out before it is called, so a step started inside it can store its own
  // block without it being cleared.
  Block block = std::move(m_block);
  // A moved-from std::function is in a valid but unspecified state, so it is emptied explicitly.
  m_block = nullptr;
  if (block) block(finished);
}

void DiscView::animateRemove() {
  QPointer<DiscView> self(this);
  // The wheel fades to alpha 0 and shrinks to 0.2 scale; the completion disposes it whether or not
  // the animation finished.
  View::animate(
      kRemoveSeconds,
      [self] {
        if (!self) return;
        self->setAlpha(0);
        self->setTransform(QTransform().scale(0.2, 0.2));
      },
      [self](bool) {
        if (self) self->dispose();
      });
}
