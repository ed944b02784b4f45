/*
 * Tests FLToolBarView and KKSwitchBarView. FLToolBarView is a row of equal tabs with hint dots and
 * a one-point bar at the bottom that moves to a tab. KKSwitchBarView is a spaced row of selectable
 * buttons that reports each tap through selectedBlock.
 */
#include "core/ui/ToolBars.h"
#include "core/ui/ViewHelpers.h"
#include "platform/ui/UiTestSupport.h"

using BarsTest = UiTest;

TEST_F(BarsTest, ToolBarLaysOutEqualTabsAndSwitchesByIndexOrIdentifier) {
  FLToolBarView bar;
  bar.initViewFrame(QSizeF(300, 40));
  EXPECT_TRUE(bar.animeView()->isHidden());
  for (const char* t : {"a", "b", "c"})
    bar.addButtonWithTitle(t, QString("id-") + t);
  QList<int> taps;
  bar.commitWithTarget([&](Button* b) { taps << b->tag(); });
  ASSERT_EQ(bar.buttons().size(), 3);
  // 300 points over three tabs gives 100 each, so the third tab starts at 200. The bar sits on the
  // bottom point row, and each dot sits at x 90 inside its button.
  EXPECT_EQ(bar.buttons()[2]->frame(), QRectF(200, 0, 100, 40));
  EXPECT_EQ(bar.animeView()->frame(), QRectF(0, 39, 100, 1));
  EXPECT_EQ(bar.buttons()[1]->hintDot()->frame(), QRectF(90, 5, 5, 5));
  // Switching taps the button, and a button's tag is its index. -1 and 3 are out of range and
  // ignored, and "id-c" selects the third tab.
  bar.switchToWithIndex(1);
  bar.switchToWithIndex(-1);
  bar.switchToWithIndex(3);
  bar.switchToWithIdentify("id-c");
  EXPECT_EQ(taps, QList<int>({1, 2}));
  bar.setShowHintDotWithIndex(0);
  bar.setShowHintDotWithIndex(9);
  EXPECT_FALSE(bar.buttons()[0]->hintDot()->isHidden());
  bar.showAnimeWithColor(Qt::red);
  // The bar reaches the third tab's x of 200 within 0.15 s.
  bar.showAnimeTo(bar.buttons()[2]);
  advance(0.15);
  EXPECT_EQ(bar.animeView()->frame().x(), 200);
}

TEST_F(BarsTest, SwitchBarSpacesButtonsAndReportsEveryTap) {
  QList<FontSizeButtonObject> info(3);
  info[0].buttonTitle = "S";
  info[0].identify = "small";
  info[1].buttonTitle = "M";
  info[1].buttonBackgroudDefaultImage = "jcxq_105_b";
  info[2].buttonTitle = "L";
  auto* shown = new KKSwitchBarView(info, 1, QRectF(0, 0, 300, 50), QSizeF(60, 30));
  window->addSubview(shown);
  KKSwitchBarView& bar = *shown;
  const auto buttons = bar.setupBtnArray();
  ASSERT_EQ(buttons.size(), 3);
  // gap = (300 - 180) / 4 = 30
  EXPECT_EQ(buttons[0]->frame(), QRectF(30, 10, 60, 30));
  EXPECT_EQ(buttons[2]->frame(), QRectF(210, 10, 60, 30));
  EXPECT_TRUE(buttons[1]->isSelected());
  EXPECT_TRUE(buttons[0]->image().isNull());
  EXPECT_TRUE(buttons[0]->backgroundImage().isNull());
  // Only a named background image is loaded, and it is made resizable with a left cap inset of 50.
  EXPECT_TRUE(buttons[1]->backgroundImage().isResizable());
  EXPECT_EQ(buttons[1]->backgroundImage().capInsets().left, 50);
  QList<std::pair<int, QVariant>> reports;
  bar.selectedBlock = [&](int i, const QVariant& id) { reports << std::make_pair(i, id); };
  // Tapping the selected button again still reports, with its index and its identify value.
  Touch::tap(buttons[0]);
  Touch::tap(buttons[0]);
  ASSERT_EQ(reports.size(), 2);
  EXPECT_EQ(reports[1].first, 0);
  EXPECT_EQ(reports[1].second.toString(), "small");
  EXPECT_TRUE(buttons[0]->isSelected());
  EXPECT_FALSE(buttons[1]->isSelected());
  // Setting the selection moves it without a report, and index 3 is past the end and ignored.
  bar.setDefaultSelectedIndex(2);
  bar.setDefaultSelectedIndex(3);
  EXPECT_TRUE(buttons[2]->isSelected());
  EXPECT_EQ(reports.size(), 2);
}
