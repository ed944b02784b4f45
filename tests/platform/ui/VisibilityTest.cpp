#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace {

class VisibilityTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    screen = new View(window->bounds());
    screen->setBackgroundColor(Qt::white);
    window->addSubview(screen);
    button = new Button(QRectF(20, 100, 120, 44));
    button->setTitle("OK");
    screen->addSubview(button);
    label = new Label(QRectF(20, 200, 200, 30));
    label->setText("hello");
    screen->addSubview(label);
  }
  View* screen = nullptr;
  Button* button = nullptr;
  Label* label = nullptr;
};

TEST_F(VisibilityTest, ATapReachesTheFrontMostViewThatTakesTouches) {
  EXPECT_EQ(Touch::hitView(window.get(), QPointF(80, 122)), button);
  // A label takes no touches: the tap falls through to the screen.
  EXPECT_EQ(Touch::hitView(window.get(), QPointF(60, 215)), screen);
  EXPECT_EQ(Touch::hitView(window.get(), QPointF(-5, 10)), nullptr);
  window->hide();
  EXPECT_EQ(Touch::hitView(window.get(), QPointF(80, 122)), nullptr);
}

TEST_F(VisibilityTest, ShownUncoveredViewsAreVisible) {
  EXPECT_TRUE(Touch::isVisibleToUser(button));
  EXPECT_TRUE(Touch::isVisibleToUser(label));
  EXPECT_TRUE(Touch::isVisibleToUser(screen));
  // A transparent plain container in front hides nothing, touches aside.
  auto* clear = new View(window->bounds());
  clear->setUserInteractionEnabled(false);
  window->addSubview(clear);
  EXPECT_TRUE(Touch::isVisibleToUser(button));
  EXPECT_TRUE(Touch::isVisibleToUser(label));
}

TEST_F(VisibilityTest, HiddenFadedOrOutsideViewsAreNot) {
  screen->setHidden(true);
  EXPECT_FALSE(Touch::isVisibleToUser(button));
  screen->setHidden(false);
  screen->setAlpha(0);
  EXPECT_FALSE(Touch::isVisibleToUser(label));
  screen->setAlpha(1);
  button->setFrame(QRectF(400, 100, 120, 44));
  EXPECT_FALSE(Touch::isVisibleToUser(button));
  // Half out of the window: its visible half counts.
  button->setFrame(QRectF(300, 100, 120, 44));
  EXPECT_TRUE(Touch::isVisibleToUser(button));
  auto* detached = new Button(QRectF(0, 0, 10, 10));
  EXPECT_FALSE(Touch::isVisibleToUser(detached));
  delete detached;
}

TEST_F(VisibilityTest, CoveredViewsAreNot) {
  // A dimmed backdrop over the screen covers it even where it takes no touch.
  auto* dim = new View(window->bounds());
  dim->setBackgroundColor(QColor(0, 0, 0, 77));
  dim->setUserInteractionEnabled(false);
  window->addSubview(dim);
  EXPECT_FALSE(Touch::isVisibleToUser(label));
  EXPECT_FALSE(Touch::isVisibleToUser(button));
  dim->removeFromSuperview();
  delete dim;
  // An invisible view taking the touches covers a button.
  auto* catcher = new View(QRectF(0, 90, 375, 60));
  window->addSubview(catcher);
  EXPECT_FALSE(Touch::isVisibleToUser(button));
  EXPECT_EQ(Touch::hitView(window.get(), QPointF(80, 122)), catcher);
  EXPECT_TRUE(Touch::isVisibleToUser(label));
  delete catcher;
  EXPECT_TRUE(Touch::isVisibleToUser(button));
}

}  // namespace
