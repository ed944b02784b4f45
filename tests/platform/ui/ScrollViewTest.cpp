#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>

#include "UiTestSupport.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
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
  // The window active, a long list in it and a text field in the list.
  TextField* fieldInList(const QRectF& frame) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    auto* field = new TextField(frame);
    makeScroll(QSizeF(375, 3000))->addSubview(field);
    return field;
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
  TextField* field = fieldInList(QRectF(20, 100, 200, 40));
  View* sv = field->superview();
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
// Puts a finger down at `from` and moves it by `by`, in `steps` moves on the
// clock, without lifting it.
void hold(View* view, QPointF from, QPointF by, int steps = 10) {
  Touch::press(view, from);
  for (int i = 1; i <= steps; ++i) {
    AnimationClock::advance(0.01);
    Touch::move(view, from + by * (double(i) / steps));
  }
}

// Drags by hand from `from` by `by`.
void drag(View* view, QPointF from, QPointF by, int steps = 10) {
  hold(view, from, by, steps);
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

namespace {
// Rows of one height, for a table that is just a list.
struct PlainRows : TableViewDataSource {
  int rows = 0;
  int numberOfRows(TableView*, int) override { return rows; }
  TableViewCell* cellForRow(TableView* table, const IndexPath&) override {
    return table->dequeueReusableCell("row");
  }
  double heightForRow(TableView*, const IndexPath&) override { return 50; }
};

// Where the content is while a finger holds it `by` away from where it went down.
QPointF heldAt(View* window, ScrollView* sv, QPointF by) {
  const QPointF from(187, 250);
  hold(window, from, by);
  const QPointF offset = sv->contentOffset();
  Touch::release(window, from + by);
  AnimationClock::advance(1);
  return offset;
}
}  // namespace

// The axes a drag moves a scroll view along, short content and long: a table
// (a list) follows a drag down and up however few its rows, springing back,
// and never moves sideways; a plain view whose content fits moves neither way;
// content wider than the view, and pages, move sideways only.
TEST_F(ScrollViewTest, TheDragAxisComesFromTheContentAndTheKindNotFromShortness) {
  struct Case {
    const char* name;
    int tableRows;  // -1: a plain scroll view of `content`
    QSizeF content;
    bool paging;
    bool down, up, sideways;  // what a held drag moves
  };
  const Case cases[] = {
      {"table, rows fit", 3, {}, false, true, true, false},
      {"table, no rows", 0, {}, false, true, true, false},
      {"table, rows overflow", 30, {}, false, true, true, false},
      {"plain, content fits", -1, {375, 300}, false, false, false, false},
      {"plain, content taller", -1, {375, 2000}, false, true, true, false},
      {"sideways content", -1, {1500, 400}, false, false, false, true},
      {"one page", -1, {375, 400}, true, false, false, true},
      {"pages", -1, {1500, 400}, true, false, false, true},
  };
  PlainRows rows;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollView* sv = nullptr;
    if (c.tableRows >= 0) {
      auto* table = new TableView(QRectF(0, 100, 375, 400));
      table->registerCell("row", [] { return new TableViewCell("row"); });
      rows.rows = c.tableRows;
      table->setDataSource(&rows);
      table->reloadData();
      window->addSubview(table);
      sv = table;
    } else {
      sv = makeScroll(c.content, QRectF(0, 100, 375, 400));
      sv->setPagingEnabled(c.paging);
    }
    // A pull down from the top: past the edge at half speed.
    EXPECT_EQ(heldAt(window.get(), sv, {0, 120}).y() < 0, c.down);
    EXPECT_EQ(sv->contentOffset(), QPointF(0, 0)) << "it did not spring back";
    // A drag up: into the content or past its end.
    EXPECT_EQ(heldAt(window.get(), sv, {0, -120}).y() > 0, c.up);
    sv->setContentOffset(QPointF(0, 0));
    // A drag sideways.
    EXPECT_EQ(heldAt(window.get(), sv, {-120, 0}).x() != 0, c.sideways);
    sv->setContentOffset(QPointF(0, 0));
    sv->dispose();
  }
}

// A drag that starts on a text field inside a list scrolls the list; a tap
// on the field still gives it the keyboard.
TEST_F(ScrollViewTest, ADragFromATextFieldScrollsItsList) {
  TextField* field = fieldInList(QRectF(20, 200, 300, 40));
  auto* sv = static_cast<ScrollView*>(field->superview());
  QLineEdit* edit = field->lineEdit();
  // The editor takes the mouse itself (as it does on the desktop): events go
  // to it, at window points that stay where the finger is as the list moves.
  auto at = [&](const QPointF& windowPoint) {
    return edit->mapFrom(window.get(), windowPoint.toPoint());
  };
  const QPointF start = field->convertRect(field->bounds(), window.get()).center();
  QTest::mousePress(edit, Qt::LeftButton, Qt::NoModifier, at(start));
  for (int i = 1; i <= 10; ++i) {
    AnimationClock::advance(0.02);
    QTest::mouseMove(edit, at(start - QPointF(0, 20 * i)));
  }
  QTest::mouseRelease(edit, Qt::LeftButton, Qt::NoModifier, at(start - QPointF(0, 200)));
  EXPECT_NEAR(sv->contentOffset().y(), 200, 1);
  advance(1);
  QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
  EXPECT_TRUE(edit->hasFocus());
}
