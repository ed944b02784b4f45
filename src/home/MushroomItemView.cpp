#include "home/MushroomItemView.h"

#include <QTransform>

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
}  // namespace st
}  // namespace

MushroomItemView::MushroomItemView()
    : View(QRectF(0, 0, MushroomItemView::kWidth, MushroomItemView::kHeight)) {
  m_column = new ImageView(Image::named("mushroom_stem"));
  m_column->setFrame(QRectF((kWidth - st::kStemWidth) / 2, st::kHeadSize - 6, st::kStemWidth,
                            kHeight - st::kHeadSize + 6));
  addSubview(m_column);
  m_contents = new View(QRectF(0, 0, st::kHeadSize, st::kHeadSize));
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

  addGestureRecognizer(new TapGestureRecognizer([this](GestureRecognizer*) { itemTapAction(); }));
  addGestureRecognizer(new PanGestureRecognizer([this](GestureRecognizer* r) {
    auto* pan = static_cast<PanGestureRecognizer*>(r);
    if (pan->state() == GestureRecognizer::Ended &&
        pan->translationInView(this).y() < -kFlyDistance)
      flyHighEnough();
  }));
}

MushroomItemView::~MushroomItemView() {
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
  const double q = duration / 4;
  QPointer<View> v(view);
  View::animate(
      q,
      [v] {
        if (v) v->setTransform(QTransform::fromScale(1, 1.2));
      },
      [v, q](bool) {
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
  if (!isRaised()) return;
  ++m_bobs;
  QPointer<View> head(m_contents);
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
    self->scheduleBob();
  });
}

void MushroomItemView::flyHighEnough() {
  if (delegate) delegate->coinFlyHighEnough(this);
  QPointer<View> head(m_contents);
  const QRectF start = m_contentsStartFrame;
  View::animate(0.2, [head, start] {
    if (head) head->setFrame(start);
  });
}

void MushroomItemView::itemTapAction() {
  performAnimationMorphdOnView(m_contents, kMorphSeconds);
  if (delegate) delegate->coinFlyHighEnough(this);
}
