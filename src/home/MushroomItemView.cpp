/*
 * Builds a mushroom from a stem, a head group (head image, position and count labels) and a hidden
 * coin. It reports to the delegate when the user taps it, flicks it up, or holds it and drags the
 * head up. The tap, long-press and pan recognizers share state: the long press grows the head and
 * sets m_canFly once grown, the pan then moves the head and reports at 50 points, and
 * m_flownThisPan stops one drag from reporting twice. A single self-rescheduling timer bobs the
 * head every 3 s while the item is raised.
 */
#include "home/MushroomItemView.h"

#include <QTransform>
#include <cmath>
#include <limits>

#include "platform/ui/Gesture.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kHeadSize = 43;
constexpr double kStemWidth = 13;
constexpr double kPositionFont = 15;
constexpr double kCountFont = 9;
constexpr double kBobLift = 6;
constexpr double kCoinSize = 22;
constexpr double kCoinRise = 100;
constexpr double kHeldScale = 1.5;
}  // namespace st

const QString kCoinFlyAnimation = QStringLiteral("CoinFlyAnimation");
// The coin's flight is four layer animations under one key prefix.
const QStringList kCoinFlyParts = {"/position", "/rotation", "/scale", "/opacity"};
}  // namespace

MushroomItemView::MushroomItemView()
    : View(QRectF(0, 0, MushroomItemView::kWidth, MushroomItemView::kHeight)) {
  m_column = new ImageView(Image::named("mushroom_stem"));
  // The stem starts 6 points above the head's bottom so the two overlap: x 15, y 37, height 78.
  m_column->setFrame(QRectF((kWidth - st::kStemWidth) / 2, st::kHeadSize - 6, st::kStemWidth,
                            kHeight - st::kHeadSize + 6));
  addSubview(m_column);
  m_contents = new View(QRectF(0, 0, st::kHeadSize, st::kHeadSize));
  // Saved so every release and report can put the head back exactly where it began.
  m_contentsStartFrame = m_contents->frame();
  m_head = new ImageView(Image::named("mushroom_head"));
  m_head->setFrame(m_contents->bounds());
  m_contents->addSubview(m_head);
  m_position = new Label(QRectF(0, 6, st::kHeadSize, 20));
  m_position->setTextAlignment(Qt::AlignCenter);
  m_position->setFont(Fonts::boldSystem(st::kPositionFont));
  m_position->setTextColor(Qt::white);
  m_contents->addSubview(m_position);
  m_count = new Label(QRectF(0, 24, st::kHeadSize, 12));
  m_count->setTextAlignment(Qt::AlignCenter);
  m_count->setFont(Fonts::system(st::kCountFont));
  m_count->setTextColor(Qt::white);
  m_contents->addSubview(m_count);
  addSubview(m_contents);
  m_columnStartFrame = m_column->frame();
  m_coin = new ImageView(Image::named("home_coin"));
  m_coin->setFrame(QRectF((st::kHeadSize - st::kCoinSize) / 2, (st::kHeadSize - st::kCoinSize) / 2,
                          st::kCoinSize, st::kCoinSize));
  m_coin->setHidden(true);
  addSubview(m_coin);

  addGestureRecognizer(new TapGestureRecognizer([this](GestureRecognizer*) { itemTapAction(); }));
  addGestureRecognizer(
      new LongPressGestureRecognizer([this](GestureRecognizer* r) { longpressAction(r); }));
  auto* pan = new PanGestureRecognizer(
      [this](GestureRecognizer* r) { handlePan(static_cast<PanGestureRecognizer*>(r)); });
  // The head is dragged by the pan while the long press holds it.
  pan->shouldRecognizeSimultaneously = [](GestureRecognizer*, GestureRecognizer*) { return true; };
  addGestureRecognizer(pan);
}

MushroomItemView::~MushroomItemView() {
  // Only the latest bob task needs cancelling, because each task posts the next one before it
  // returns.
  if (m_timer) MainQueue::main().cancel(m_timer);
}

void MushroomItemView::updateContent(int position, int count) {
  m_contents->setTransform(QTransform());
  performAnimationMorphdOnView(m_contents, kMorphSeconds);
  startUpdownAnimation();
  m_position->setText(QString::number(position));
  m_count->setText(QStringLiteral("-%1-").arg(count));
}

void MushroomItemView::performAnimationMorphdOnView(View* view, double duration) {
  view->setTransform(QTransform());
  // Four equal quarters: with 0.5 s, each stage takes 0.125 s, going tall (1 x 1.2), then wide
  // (1.2 x 0.9), then small (0.9 x 0.9), then back.
  const double q = duration / 4;
  QPointer<View> v(view);
  View::animate(
      q,
      [v] {
        if (v) v->setTransform(QTransform::fromScale(1, 1.2));
      },
      [v, q](bool) {
        // Each stage checks that the view still exists before it chains the next.
        if (!v) return;
        View::animate(
            q, [v] { v->setTransform(QTransform::fromScale(1.2, 0.9)); },
            [v, q](bool) {
              if (!v) return;
              View::animate(
                  q, [v] { v->setTransform(QTransform::fromScale(0.9, 0.9)); },
                  [v, q](bool) {
                    if (v) View::animate(q, [v] { v->setTransform(QTransform()); });
                  });
            });
      });
}

void MushroomItemView::performAnimationUpDown() {
  // An item moved away from y 0 skips the bob but keeps its timer.
  if (!isRaised()) return;
  ++m_bobs;
  QPointer<View> head(m_contents);
  // Up 6 points in 0.2 s, down to 6 below in 0.4 s, then back in 0.2 s: 0.8 s in all.
  View::animate(
      0.2, [head] { head->setTransform(QTransform::fromTranslate(0, -st::kBobLift)); },
      [head](bool) {
        if (!head) return;
        View::animate(
            0.4, [head] { head->setTransform(QTransform::fromTranslate(0, st::kBobLift)); },
            [head](bool) {
              if (head) View::animate(0.2, [head] { head->setTransform(QTransform()); });
            });
      });
}

void MushroomItemView::startUpdownAnimation() {
  // One repeating 3-second timer for the item's life; every call also bobs once now.
  if (!m_timerStarted) {
    m_timerStarted = true;
    scheduleBob();
  }
  performAnimationUpDown();
}

void MushroomItemView::scheduleBob() {
  QPointer<MushroomItemView> self(this);
  m_timer = MainQueue::main().postAfter(kBobInterval, [self] {
    if (!self) return;
    self->performAnimationUpDown();
    // Reposts itself each time, so the chain stops only when the item is destroyed and its pending
    // task is cancelled.
    self->scheduleBob();
  });
}

void MushroomItemView::flyHighEnough() {
  // Set first so that further pan reports in this drag return early.
  m_flownThisPan = true;
  QPointer<MushroomItemView> self(this);
  if (delegate) delegate->coinFlyHighEnough(this);
  // The delegate may destroy this item; nothing below runs if it did.
  if (!self) return;
  coinFlyEnd();
  m_canFly = false;
  restoreFrames();
}

void MushroomItemView::restoreFrames() {
  QPointer<MushroomItemView> self(this);
  View::animate(
      0.2,
      [self] {
        if (!self) return;
        self->m_contents->setFrame(self->m_contentsStartFrame);
        self->m_column->setFrame(self->m_columnStartFrame);
      },
      [self](bool) {
        // If a new hold has started the coin during the 0.2 s, the coin stays visible.
        if (self) self->m_coin->setHidden(!self->m_flying);
      });
}

void MushroomItemView::longpressAction(GestureRecognizer* recognizer) {
  if (recognizer->state() == GestureRecognizer::Began) {
    // A press that starts outside the bounds does not grow the head, but its end still restores
    // the frames.
    if (!bounds().contains(recognizer->locationInView(this))) return;
    QPointer<MushroomItemView> self(this);
    View::animate(
        0.2,
        [self] {
          if (!self) return;
          const QRectF start = self->m_contentsStartFrame;
          // The head grows 1.5 times about its current centre: 43 x 43 becomes 64.5 x 64.5.
          QRectF grown(QPointF(), start.size() * st::kHeldScale);
          grown.moveCenter(self->m_contents->frame().center());
          self->m_contents->setFrame(grown);
          QRectF stem = self->m_columnStartFrame;
          // The stem drops to start at y 115, the item's bottom edge.
          stem.moveTop(self->bounds().height());
          self->m_column->setFrame(stem);
        },
        [self](bool) {
          if (!self) return;
          self->coinFlyStart();
          // Only after the grow finishes does a pan move the head; pans before that are handled by
          // the release check alone.
          self->m_canFly = true;
        });
    return;
  }
  if (recognizer->state() == GestureRecognizer::Ended ||
      recognizer->state() == GestureRecognizer::Cancelled) {
    coinFlyEnd();
    m_canFly = false;
    restoreFrames();
  }
}

void MushroomItemView::handlePan(PanGestureRecognizer* pan) {
  // One report per drag: a held head that flew already is not flung again
  // when the same drag ends.
  if (pan->state() == GestureRecognizer::Began) m_flownThisPan = false;
  // A negative value means upward from where the pan began.
  const double t = pan->translationInView(this).y();
  if (t >= 0 || m_flownThisPan) return;
  if (m_canFly) {
    if (m_flying) coinFlyEnd();
    QRectF head = m_contents->frame();
    // The head follows the finger from its start: t = -30 puts its top 30 points above its
    // starting position.
    head.moveTop(m_contentsStartFrame.y() + t);
    m_contents->setFrame(head);
    // Reports as soon as the drag passes 50 points up, e.g. at t = -51, without waiting for the
    // finger to lift.
    if (t < -kFlyDistance) flyHighEnough();
    return;
  }
  // Without a hold, only the pan's final report counts, and only if it ends more than 50 points
  // up.
  if (pan->state() == GestureRecognizer::Ended && t < -kFlyDistance) flyHighEnough();
}

void MushroomItemView::coinFlyStart() {
  m_flying = true;
  m_coin->setHidden(false);
  // Used as the repeat count below, so the flight loops until coinFlyEnd.
  const double forever = std::numeric_limits<double>::infinity();
  const QPointF c = m_coin->center();
  // One second, repeated: up 100 points, turning (4 pi every 3 s), growing
  // three times and fading out.
  LayerAnimation rise = LayerAnimation::basic(LayerProperty::Position, c,
                                              c - QPointF(0, st::kCoinRise), 1.0, Curve::Linear);
  LayerAnimation turn =
      LayerAnimation::basic(LayerProperty::Rotation, 0.0, 4 * M_PI / 3, 1.0, Curve::Linear);
  LayerAnimation grow = LayerAnimation::basic(LayerProperty::Scale, 1.0, 3.0, 1.0, Curve::Linear);
  LayerAnimation fade = LayerAnimation::basic(LayerProperty::Opacity, 1.0, 0.0, 1.0, Curve::Linear);
  const LayerAnimation* parts[] = {&rise, &turn, &grow, &fade};
  // Each part goes under its own key so coinFlyEnd can remove all four.
  for (int i = 0; i < 4; ++i) {
    LayerAnimation a = *parts[i];
    a.repeatCount = forever;
    m_coin->addAnimation(a, kCoinFlyAnimation + kCoinFlyParts[i]);
  }
}

void MushroomItemView::coinFlyEnd() {
  m_flying = false;
  m_coin->setHidden(true);
  for (const QString& part : kCoinFlyParts)
    m_coin->removeAnimation(kCoinFlyAnimation + part);
}

void MushroomItemView::itemTapAction() {
  performAnimationMorphdOnView(m_contents, kMorphSeconds);
  // A tap reports straight away, with no distance or hold needed.
  if (delegate) delegate->coinFlyHighEnough(this);
}
