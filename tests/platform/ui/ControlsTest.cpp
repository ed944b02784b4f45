/*
 * Tests the action sheet, switch and page control through simulated taps and the manual clock.
 * Taps report through each control's callback, and settings made from code do not. The action
 * sheet slides in and out and frees itself afterwards, which QPointer lets the tests observe. The
 * page control moves one page at a time within its range, and it can let taps through when it
 * hides for a single page.
 */
#include <QPointer>

#include "UiTestSupport.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Switch.h"

using ControlsTest = UiTest;

TEST_F(ControlsTest, ActionSheetReportsTheTappedButtonThenSlidesAwayAndIsFreed) {
  // QPointer becomes null once the sheet frees itself after sliding away.
  QPointer<ActionSheet> sheet = new ActionSheet("支付方式选择", {"支付宝", "维克付"}, "稍后");
  sheet->setDestructiveButtonIndex(0);
  // The cancel button comes after the other buttons: two buttons plus cancel gives index 2 and a
  // count of 3.
  EXPECT_EQ(sheet->cancelButtonIndex(), 2);
  EXPECT_EQ(sheet->numberOfButtons(), 3);
  QList<int> chosen;
  sheet->clicked = [&](int index) { chosen << index; };
  ASSERT_TRUE(sheet->show());
  EXPECT_EQ(sheet->superview(), window.get());

  // It slides up from below the window.
  EXPECT_GE(sheet->panel()->presentationFrame().top(), window->bounds().height() - 1);
  // Halfway through the slide, the panel's top is already above the window's bottom. At the end
  // its bottom meets the window's bottom.
  advance(ActionSheet::kAnimationDuration / 2);
  const double halfWay = sheet->panel()->presentationFrame().top();
  EXPECT_LT(halfWay, window->bounds().height());
  advance(ActionSheet::kAnimationDuration);
  const QRectF shown = sheet->panel()->presentationFrame();
  EXPECT_LT(shown.top(), halfWay);
  EXPECT_NEAR(shown.bottom(), window->bounds().height(), 0.5);
  // The destructive index set above changes only button 0's title colour.
  EXPECT_EQ(sheet->buttonAtIndex(0)->titleColor(), QColor(0xff, 0x3b, 0x30));
  EXPECT_EQ(sheet->buttonAtIndex(2)->currentTitle(), "稍后");

  Touch::tap(sheet->buttonAtIndex(1));
  EXPECT_EQ(chosen, QList<int>{1});
  // Once a choice has been made, taps during the slide away are ignored.
  Touch::tap(sheet->buttonAtIndex(0));  // while it goes: ignored
  EXPECT_EQ(chosen, QList<int>{1});
  ASSERT_FALSE(sheet.isNull());
  // After the closing animation the sheet is freed and leaves the window with no subviews.
  advance(ActionSheet::kAnimationDuration + 0.1);
  EXPECT_TRUE(sheet.isNull());
  EXPECT_TRUE(window->subviews().isEmpty());
}

TEST_F(ControlsTest, ActionSheetBackdropTapCancels) {
  struct Case {
    const char* name;
    QString cancelTitle;
    int reported;
  };
  for (const Case& c : {Case{"with a cancel button", "取消", 2}, Case{"without one", "", -1}}) {
    SCOPED_TRACE(c.name);
    // With a cancel title, a backdrop tap reports that button's index, 2. With an empty title it
    // reports −1.
    QPointer<ActionSheet> sheet = new ActionSheet(QString(), {"拍照", "从相册选取"}, c.cancelTitle);
    QList<int> chosen;
    sheet->clicked = [&](int index) { chosen << index; };
    sheet->show();
    advance(0.5);
    // A tap on the panel that hits no button reports nothing and does not dismiss the sheet.
    Touch::tap(sheet->panel(), QPointF(20, 2 * 57 + 4));  // between the groups: nothing
    EXPECT_TRUE(chosen.isEmpty());
    Touch::tap(window.get(), QPointF(180, 100));
    EXPECT_EQ(chosen, QList<int>{c.reported});
    advance(0.5);
    EXPECT_TRUE(sheet.isNull());
  }
}

TEST_F(ControlsTest, ActionSheetOwnerMayDeleteItFromTheCallback) {
  QPointer<ActionSheet> sheet = new ActionSheet("呼叫", {"复制"}, "取消");
  // Disposing from inside the click callback must not break the sheet's own closing.
  sheet->clicked = [&](int) { sheet->dispose(); };
  sheet->show();
  advance(0.5);
  Touch::tap(sheet->buttonAtIndex(0));
  advance(0.5);
  EXPECT_TRUE(sheet.isNull());
}

TEST_F(ControlsTest, SwitchToggledByTapReportsAndMovesItsKnob) {
  auto* toggle = new Switch(QRectF(100, 100, 0, 0));
  window->addSubview(toggle);
  // The given zero size is replaced by the switch's fixed size.
  EXPECT_EQ(toggle->frame().size(), QSizeF(Switch::kWidth, Switch::kHeight));
  QList<bool> reported;
  toggle->valueChanged = [&](Switch* s) { reported << s->isOn(); };
  const double offX = toggle->knob()->frame().x();

  Touch::tap(toggle);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(reported, QList<bool>{true});
  // Halfway through, the knob is between off and on. It ends with its right edge 2 points inside
  // the switch's width.
  advance(Switch::kAnimationDuration / 2);
  const double midX = toggle->knob()->presentationFrame().x();
  advance(Switch::kAnimationDuration);
  const double onX = toggle->knob()->presentationFrame().x();
  EXPECT_GT(midX, offX);
  EXPECT_LT(midX, onX);
  EXPECT_NEAR(onX + toggle->knob()->frame().width(), Switch::kWidth - 2, 0.01);
  EXPECT_EQ(toggle->backgroundColor(), toggle->onTintColor());

  // Without animation the knob is at the off position at once, and nothing is reported.
  toggle->setOn(false);  // from code: no report, no animation
  EXPECT_EQ(toggle->knob()->presentationFrame().x(), offX);
  toggle->setOn(true, true);
  Touch::tap(toggle);
  advance(1);
  EXPECT_FALSE(toggle->isOn());
  // setOn(true, true) from code added no report, so only the tap's false follows the first true.
  EXPECT_EQ(reported, (QList<bool>{true, false}));
  EXPECT_EQ(toggle->knob()->presentationFrame().x(), offX);
}

TEST_F(ControlsTest, PageControlTapsStepOnePageWithinTheRange) {
  auto* dots = new PageControl(QRectF(0, 600, 375, 37));
  window->addSubview(dots);
  dots->setNumberOfPages(3);
  QList<int> reported;
  dots->valueChanged = [&](PageControl* p) { reported << p->currentPage(); };
  // Left half steps back and right half steps forward, clamped to pages 0 to 2. From 0: stays, 1,
  // 2, stays, 1. No change means no report, so the list is {1, 2, 1}.
  Touch::tap(dots, QPointF(50, 18));  // left half on the first page: stays
  Touch::tap(dots, QPointF(300, 18));
  Touch::tap(dots, QPointF(300, 18));
  Touch::tap(dots, QPointF(300, 18));  // last page: stays
  Touch::tap(dots, QPointF(100, 18));
  EXPECT_EQ(reported, (QList<int>{1, 2, 1}));

  // Out-of-range pages clamp: 7 becomes 2, and cutting to two pages pulls the current page down to
  // 1.
  dots->setCurrentPage(7);
  EXPECT_EQ(dots->currentPage(), 2);
  dots->setNumberOfPages(2);
  EXPECT_EQ(dots->currentPage(), 1);
  EXPECT_EQ(PageControl::sizeForNumberOfPages(4).width(), 4 * PageControl::kDotPitch);

  // A single page with hidesForSinglePage: nothing to see or touch.
  auto* under = new Button(QRectF(0, 600, 375, 37));
  // A button with the same frame lies under the dots to catch taps that pass through.
  window->insertSubviewBelow(under, dots);
  int underTaps = 0;
  under->addAction([&](Button*) { ++underTaps; });
  dots->setNumberOfPages(1);
  // With one page but hidesForSinglePage off, the dots still take hits.
  EXPECT_EQ(window->hitTest(QPointF(300, 618)), dots);
  dots->setHidesForSinglePage(true);
  Touch::tap(window.get(), QPointF(300, 618));
  // Once the dots hide for a single page, the tap reaches the button beneath.
  EXPECT_EQ(underTaps, 1);
  dots->setNumberOfPages(2);
  // With two pages the dots show again and take hits again.
  EXPECT_EQ(window->hitTest(QPointF(300, 618)), dots);
}
