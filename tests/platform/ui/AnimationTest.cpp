#include "UiTestSupport.h"
#include "platform/ui/View.h"

using AnimationTest = UiTest;

TEST_F(AnimationTest, ViewAnimationMovesShownFrameOnTheClockAndCompletes) {
  auto* v = new View(QRectF(0, 0, 100, 100));
  window->addSubview(v);
  bool done = false;
  View::animate(0.5, 0, Curve::Linear, [v] { v->setFrame(QRectF(100, 0, 100, 100)); },
                [&](bool finished) { done = finished; });
  EXPECT_EQ(v->frame().x(), 100);  // the value changes at once
  EXPECT_EQ(v->presentationFrame().x(), 0);
  advance(0.25);
  EXPECT_NEAR(v->presentationFrame().x(), 50, 3);
  EXPECT_FALSE(done);
  advance(0.25);
  EXPECT_EQ(v->presentationFrame().x(), 100);
  EXPECT_EQ(v->geometry().x(), 100);
  EXPECT_TRUE(done);
}
