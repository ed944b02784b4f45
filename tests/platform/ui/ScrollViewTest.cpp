#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>

#include "UiTestSupport.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

namespace {

class ScrollViewTest : public UiTest {
 protected:
  ScrollView* makeScroll(const QSizeF& content, const QRectF& frame = QRectF(0, 0, 375, 667)) {
    auto* sv = new ScrollView(frame);
    sv->setContentSize(content);
    window->addSubview(sv);
    return sv;
  }
  // A wheel turn (angle, eighths of a degree) or a touchpad swipe (pixels) over `view`.
  static bool wheel(View* view, QPoint angle, QPoint pixels = QPoint()) {
    const QPointF at = view->bounds().center() - view->bounds().topLeft();
    QWheelEvent e(at, view->mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &e);
    return e.isAccepted();
  }
  static bool key(View* view, int key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(view, &e);
    return e.isAccepted();
  }
  static double notch() {
    return QGuiApplication::styleHints()->wheelScrollLines() * ScrollView::kLineStep;
  }
};

}  // namespace

TEST_F(ScrollViewTest, WheelAndTouchpadMoveTheOffsetWithinTheContent) {
  auto* sv = makeScroll(QSizeF(375, 3000));
  EXPECT_TRUE(wheel(sv, QPoint(0, -120)));
  EXPECT_EQ(sv->contentOffset(), QPointF(0, notch()));
  EXPECT_TRUE(wheel(sv, QPoint(0, 0), QPoint(0, -25)));
  EXPECT_EQ(sv->contentOffset(), QPointF(0, notch() + 25));
  EXPECT_TRUE(wheel(sv, QPoint(0, 120 * 20)));
  EXPECT_EQ(sv->contentOffset(), QPointF(0, 0));
  EXPECT_FALSE(wheel(sv, QPoint(0, 120)));  // nothing to move: a view around may take it
  EXPECT_TRUE(wheel(sv, QPoint(0, -120 * 100)));
  EXPECT_EQ(sv->contentOffset(), QPointF(0, 3000 - 667));
  // A sideways swipe does nothing to content that only scrolls down.
  EXPECT_FALSE(wheel(sv, QPoint(0, 0), QPoint(-30, 0)));
  // Scrolling off, the wheel is left to others.
  sv->setScrollEnabled(false);
  EXPECT_FALSE(wheel(sv, QPoint(0, 120)));
  EXPECT_EQ(sv->contentOffset(), QPointF(0, 3000 - 667));
}

TEST_F(ScrollViewTest, WheelTurnsSidewaysContentAndPagesOneAtATime) {
  auto* strip = makeScroll(QSizeF(3000, 200), QRectF(0, 0, 375, 200));
  EXPECT_TRUE(wheel(strip, QPoint(0, -120)));
  EXPECT_EQ(strip->contentOffset(), QPointF(notch(), 0));

  auto* pages = makeScroll(QSizeF(375 * 4, 300), QRectF(0, 300, 375, 300));
  pages->setPagingEnabled(true);
  EXPECT_TRUE(wheel(pages, QPoint(0, -120)));
  advance(0.4);
  EXPECT_EQ(pages->contentOffset(), QPointF(375, 0));
  // Small touchpad moves add up to a page.
  EXPECT_TRUE(wheel(pages, QPoint(), QPoint(-20, 0)));
  advance(0.4);
  EXPECT_EQ(pages->contentOffset(), QPointF(375, 0));
  EXPECT_TRUE(wheel(pages, QPoint(), QPoint(-25, 0)));
  advance(0.4);
  EXPECT_EQ(pages->contentOffset(), QPointF(750, 0));
  // Keys go a page at a time too, and stop at the last page.
  EXPECT_TRUE(key(pages, Qt::Key_Right));
  advance(0.4);
  EXPECT_EQ(pages->contentOffset(), QPointF(1125, 0));
  EXPECT_FALSE(key(pages, Qt::Key_Right));
  EXPECT_TRUE(key(pages, Qt::Key_Home));
  advance(0.4);
  EXPECT_EQ(pages->contentOffset(), QPointF(0, 0));
}

TEST_F(ScrollViewTest, AClickFocusesItAndKeysScroll) {
  auto* sv = makeScroll(QSizeF(375, 3000));
  auto* row = new View(QRectF(0, 100, 375, 44));
  sv->addSubview(row);
  EXPECT_EQ(sv->focusPolicy(), Qt::ClickFocus);
  Touch::tap(row);
  EXPECT_EQ(window->focusWidget(), sv);

  struct Step {
    int key;
    double y;
    bool moved;
  };
  const double page = 667 - ScrollView::kLineStep;
  for (const Step& s :
       {Step{Qt::Key_Up, 0, false}, Step{Qt::Key_Down, 40, true}, Step{Qt::Key_Down, 80, true},
        Step{Qt::Key_PageDown, 80 + page, true}, Step{Qt::Key_PageUp, 80, true},
        Step{Qt::Key_End, 3000 - 667, true}, Step{Qt::Key_PageDown, 3000 - 667, false},
        Step{Qt::Key_Home, 0, true}, Step{Qt::Key_Left, 0, false}}) {
    EXPECT_EQ(key(sv, s.key), s.moved) << s.key;
    EXPECT_EQ(sv->contentOffset(), QPointF(0, s.y)) << s.key;
  }
  // An inner scroll view under the click keeps the focus.
  auto* inner = new ScrollView(QRectF(0, 200, 375, 100));
  inner->setContentSize(QSizeF(375, 500));
  sv->addSubview(inner);
  Touch::tap(inner);
  EXPECT_EQ(window->focusWidget(), inner);
  Touch::tap(row);
  EXPECT_EQ(window->focusWidget(), sv);
}

TEST_F(ScrollViewTest, DragStillMovesAndBouncesBack) {
  auto* sv = makeScroll(QSizeF(375, 3000));
  // In window points: the scroll view's own coordinates move with its content.
  Touch::pan(window.get(), QPointF(100, 500), QPointF(100, 200), 0.5, 10);
  EXPECT_NEAR(sv->contentOffset().y(), 300, 1);
  // Past the top it follows at half speed and settles back at the edge.
  sv->setContentOffset(QPointF(0, 0));
  Touch::pan(window.get(), QPointF(100, 100), QPointF(100, 300), 0.5, 10);
  EXPECT_NEAR(sv->contentOffset().y(), -100, 1);
  advance(0.5);
  EXPECT_EQ(sv->contentOffset(), QPointF(0, 0));
}

TEST_F(ScrollViewTest, AClickedTextFieldInsideKeepsTheFocus) {
  window->show();
  window->activateWindow();
  QApplication::setActiveWindow(window.get());
  auto* sv = makeScroll(QSizeF(375, 3000));
  auto* field = new TextField(QRectF(20, 100, 200, 40));
  sv->addSubview(field);
  auto* plain = new TextField(QRectF(20, 10, 200, 40));
  window->addSubview(plain);
  QTest::mouseClick(plain->lineEdit(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_TRUE(plain->lineEdit()->hasFocus());
  QTest::mouseClick(field->lineEdit(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_TRUE(field->lineEdit()->hasFocus());
  QTest::mouseClick(sv, Qt::LeftButton, Qt::NoModifier, QPoint(300, 400));
  EXPECT_FALSE(field->lineEdit()->hasFocus());
}

namespace {
// Drags by hand from `from` by `by`, in `steps` moves on the clock.
void drag(View* view, QPointF from, QPointF by, int steps = 10) {
  Touch::press(view, from);
  for (int i = 1; i <= steps; ++i) {
    AnimationClock::advance(0.01);
    Touch::move(view, from + by * (double(i) / steps));
  }
  Touch::release(view, from + by);
}
}  // namespace

// A scroll view moving one way only leaves a touch moving mainly the other way
// to its content: a card's upward swipe in a sideways carousel, a row's
// sideways swipe in a list. Along its own axis it still scrolls.
TEST_F(ScrollViewTest, ItLeavesGesturesAcrossItsAxisToItsContent) {
  struct Case {
    const char* name;
    QSizeF content;
    bool paging;
    SwipeGestureRecognizer::Direction swipe;
    QPointF across;  // a swipe across the scrolling axis, slightly slanted
    QPointF along;   // a drag along it
  };
  const Case cases[] = {
      {"carousel", QSizeF(375 * 3, 300), true, SwipeGestureRecognizer::Up, QPointF(12, -120),
       QPointF(-200, 10)},
      {"list", QSizeF(375, 2000), false, SwipeGestureRecognizer::Left, QPointF(-120, 12),
       QPointF(10, -200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollView* sv = makeScroll(c.content, QRectF(0, 100, 375, 300));
    sv->setPagingEnabled(c.paging);
    auto* card = new View(QRectF(20, 20, 335, 260));
    card->setBackgroundColor(Qt::yellow);
    int swipes = 0;
    card->addGestureRecognizer(
        new SwipeGestureRecognizer([&swipes](GestureRecognizer*) { ++swipes; }, c.swipe));
    sv->addSubview(card);

    drag(sv, QPointF(187, 150), c.across);
    advance(1);
    EXPECT_EQ(swipes, 1);
    EXPECT_EQ(sv->contentOffset(), QPointF(0, 0));

    drag(sv, QPointF(187, 150), c.along);
    advance(1);
    EXPECT_EQ(swipes, 1);
    EXPECT_NE(sv->contentOffset(), QPointF(0, 0));
    sv->dispose();
  }
}
