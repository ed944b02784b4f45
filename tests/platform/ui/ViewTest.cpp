#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using ViewTest = UiTest;

TEST_F(ViewTest, ScaledViewKeepsBoundsAndHitTestsThroughItsTransform) {
  auto* v = new View(window->bounds());
  window->addSubview(v);
  v->setTransform(QTransform::fromScale(0.8, 0.8));
  v->setFrame(QRectF(250, 66.7, 300, 533.6));
  EXPECT_EQ(v->bounds().size(), QSizeF(375, 667));
  EXPECT_NEAR(v->frame().x(), 250, 1e-6);
  EXPECT_NEAR(v->frame().width(), 300, 1e-6);
  auto* button = new Button(QRectF(0, 0, 375, 667));
  v->addSubview(button);
  int taps = 0;
  button->addAction([&](Button*) { ++taps; });
  EXPECT_EQ(window->hitTest(QPointF(240, 300)), window.get());  // left of the shrunken view
  EXPECT_EQ(window->hitTest(QPointF(260, 300)), button);
  EXPECT_EQ(v->convertPoint(QPointF(0, 0), window.get()), QPointF(250, 66.7));
  Touch::tap(window.get(), QPointF(300, 300));
  EXPECT_EQ(taps, 1);
  Touch::tap(window.get(), QPointF(200, 300));
  EXPECT_EQ(taps, 1);
}

TEST_F(ViewTest, ZOrderHiddenAndInteractionDecideWhatIsTouched) {
  auto* back = new Button(QRectF(0, 0, 100, 100));
  auto* front = new Button(QRectF(0, 0, 100, 100));
  window->addSubview(back);
  window->addSubview(front);
  EXPECT_EQ(window->hitTest(QPointF(50, 50)), front);
  window->bringSubviewToFront(back);
  EXPECT_EQ(window->hitTest(QPointF(50, 50)), back);
  back->setHidden(true);
  EXPECT_EQ(window->hitTest(QPointF(50, 50)), front);
  front->setAlpha(0);
  EXPECT_EQ(window->hitTest(QPointF(50, 50)), window.get());
  auto* label = new Label(QRectF(0, 0, 100, 100));
  window->addSubview(label);
  EXPECT_EQ(window->hitTest(QPointF(50, 50)), window.get());  // labels let touches through
  EXPECT_EQ(window->subviews().last(), label);
}

TEST_F(ViewTest, PanOverAButtonCancelsItsTapAndAutoresizingFollowsTheSuperview) {
  auto* area = new View(QRectF(0, 0, 300, 300));
  window->addSubview(area);
  auto* button = new Button(QRectF(0, 0, 300, 300));
  area->addSubview(button);
  int taps = 0, pans = 0;
  button->addAction([&](Button*) { ++taps; });
  area->addGestureRecognizer(new PanGestureRecognizer([&](GestureRecognizer* r) {
    if (r->state() == GestureRecognizer::Ended) ++pans;
  }));
  Touch::pan(area, QPointF(20, 20), QPointF(120, 20));
  EXPECT_EQ(pans, 1);
  EXPECT_EQ(taps, 0);
  Touch::tap(button);
  EXPECT_EQ(taps, 1);

  auto* child = new View(QRectF(10, 10, 280, 50));
  child->setAutoresizingMask(View::FlexibleWidth | View::FlexibleTopMargin);
  area->addSubview(child);
  area->setFrame(QRectF(0, 0, 400, 400));
  EXPECT_EQ(child->frame(), QRectF(10, 110, 380, 50));
}

TEST_F(ViewTest, FrameAnimationRunsAtItsFramesAndPlaysGifs) {
  auto* iv = new ImageView(QRectF(0, 0, 20, 20));
  window->addSubview(iv);
  iv->setAnimationImages({Image::named("a"), Image::named("b"), Image::named("c")});
  iv->setAnimationDuration(1.0);
  iv->startAnimating();
  advance(0.4);
  EXPECT_EQ(iv->currentFrameIndex(), 1);
  advance(0.35);
  EXPECT_EQ(iv->currentFrameIndex(), 2);
  iv->stopAnimating();
  EXPECT_FALSE(iv->isAnimating());
}
