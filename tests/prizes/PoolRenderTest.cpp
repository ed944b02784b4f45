/*
 * Captures the prize screens as pictures through save() after driving them against the sandbox.
 * Each test opens a screen, waits until that screen's own model (rows, pager items, banners) holds
 * data so the capture is not taken half-loaded, and then saves. Screens come from registered
 * storyboards via openNav or, for the prize detail, from openDetail, and all tests share the
 * fixture's window and navigation controller.
 */
#include <gtest/gtest.h>

#include "PoolTestSupport.h"
#include "prizes/ExchangeCenterViewController.h"
#include "prizes/ExchangePrizeListViewController.h"
#include "prizes/OfficialPrizesListViewController.h"
#include "prizes/PrizeOtherUserSellListPopView.h"
#include "prizes/PrizeSearchView.h"
#include "prizes/QueryPrizesTips.h"
#include "prizes/TradesViewController.h"

namespace {

using PoolRenderTest = PoolUiTest;

TEST_F(PoolRenderTest, PoolTabs) {
  openNav("PrizePool", "PrizePoolNav");
  auto* pool = qobject_cast<PrizePoolViewController*>(nav->topViewController());
  ASSERT_NE(pool, nullptr);
  const char* files[] = {"pool_tab_unexchanged", "pool_tab_exchanged", "pool_tab_expired",
                         "pool_tab_trades"};
  // The four tabs go in order 0 to 3, each named after the file its picture goes to; SCOPED_TRACE
  // tags any failure with that name.
  for (int tab = 0; tab < 4; ++tab) {
    SCOPED_TRACE(files[tab]);
    pool->selectTab(tab);
    ASSERT_TRUE(waitUntil([&] { return !pool->rows().isEmpty(); }));
    save(files[tab]);
  }
  // The unpaid rows sit on the last page of the first tab.
  pool->selectTab(0);
  ASSERT_TRUE(waitUntil([&] { return !pool->rows().isEmpty(); }));
  // The offset puts the top of the visible area 560 points above the end of the content; a content
  // height of 1400, for example, gives an offset of 840, so the capture shows the table's tail.
  pool->viewTableView()->setContentOffset(
      QPointF(0, pool->viewTableView()->contentSize().height() - 560));
  save("pool_tab_unexchanged_scrolled");
}

TEST_F(PoolRenderTest, TradeMarketBothModes) {
  openNav("PrizeTrade", "TradesNav");
  auto* trades = qobject_cast<TradesViewController*>(nav->topViewController());
  ASSERT_NE(trades, nullptr);
  // The market's pager must have items before the first capture; the search pop-up is then
  // captured while open, and tapping its first class button switches the screen into search mode.
  ASSERT_TRUE(waitUntil([&] { return !trades->pager()->items().isEmpty(); }));
  save("trades_offers");
  trades->showSearchView();
  save("search_popup");
  trades->searchView()->classButtons().first()->sendActionsForControlEvents(Button::TouchUpInside);
  ASSERT_TRUE(waitUntil([&] { return trades->isSearchMode(); }));
  save("trades_search_mode");
}

TEST_F(PoolRenderTest, ExchangeCentreAndLists) {
  openNav("ExchangeCenter", "ExchangeCenterNav");
  auto* centre = qobject_cast<ExchangeCenterViewController*>(nav->topViewController());
  ASSERT_NE(centre, nullptr);
  ASSERT_TRUE(waitUntil([&] { return !centre->bannerList().isEmpty(); }));
  // A tall screen's banner area: the 2:1 banner and 16 + 14 points around it.
  EXPECT_DOUBLE_EQ(centre->swipeBackLayout(), (375 - 32) * 0.5 - 144 + 174);
  EXPECT_DOUBLE_EQ(centre->imageSwipe()->superview()->frame().height(), (375 - 32) * 0.5);
  EXPECT_DOUBLE_EQ(centre->tableView()->frame().top(), centre->swipeBackLayout());
  save("exchange_centre");
  // advance(0.6) runs the push on before the top screen is read and cast to the list class.
  centre->selectEntry(0);
  advance(0.6);
  auto* list = qobject_cast<ExchangePrizeListViewController*>(nav->topViewController());
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(waitUntil([&] { return !list->pager()->items().isEmpty(); }));
  save("exchange_prize_list");
  nav->popViewController(false);
  centre->selectEntry(1);
  advance(0.6);
  auto* official = qobject_cast<OfficialPrizesListViewController*>(nav->topViewController());
  ASSERT_NE(official, nullptr);
  ASSERT_TRUE(waitUntil([&] { return !official->pager()->items().isEmpty(); }));
  save("official_prize_list");
}

TEST_F(PoolRenderTest, OffersAndTipsPopUps) {
  PrizeDetailsViewController* detail = openDetail(1, 1, "7005", "9101");
  ASSERT_TRUE(detail->prizeInfo());
  // Two offers must have arrived before the pay button is pressed, so the captured offers pop-up
  // has rows.
  ASSERT_TRUE(waitUntil([&] { return detail->otherUserSellData().size() == 2; }));
  detail->adPayBottomPayAction(nullptr);
  save("offers_popup");
  // The alert and every offers pop-up are removed, and time runs on, before the tips pop-up is
  // built, so its capture shows it alone.
  FLAlertView::dismissNewest();
  for (View* v : window->findChildren<PrizeOtherUserSellListPopView*>())
    static_cast<PrizeOtherUserSellListPopView*>(v)->dismissnow();
  advance(0.3);

  auto* tips = new QueryPrizesTips(false);
  QueryPrizesTipsModel news, old;
  news.initWith("最新中奖",
                {QVariantMap{{"prizename", "蓝牙耳机"}}, QVariantMap{{"prizename", "星巴克咖啡券"}},
                 QVariantMap{{"prizename", "电影票"}}});
  old.initWith("即将过期", {QVariantMap{{"prizename", "小米充电宝"}}});
  UIWindowFrontWindow::AddViewToFront(tips);
  tips->showSections({news, old});
  save("tips_popup");
  tips->sureButtonTapped();
}

}  // namespace
