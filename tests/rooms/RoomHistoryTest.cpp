#include <gtest/gtest.h>

#include "RoomScreensTestSupport.h"
#include "api/BoAwardModel.h"
#include "core/ui/ToolBars.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RefreshControlView.h"
#include "platform/ui/TableView.h"
#include "rooms/BoAwardHistoryViewController.h"
#include "rooms/BoAwardNotOpendViewController.h"
#include "rooms/BoAwardOpenedRoomViewController.h"
#include "rooms/BoAwardTableViewCell.h"

namespace {

using History = BoAwardHistoryViewController;

class RoomHistoryTest : public RoomScreenUiTest {
 protected:
  History* openHistory() {
    openNav("BoAwardHistory", "BoAwardHistoryNav");
    return qobject_cast<History*>(nav->topViewController());
  }
  static int rows(History* h) {
    return h->dataModel() ? int(h->dataModel()->itemList().size()) : 0;
  }
  static bool loadMoreShown(History* h) {
    MainQueue::main().drain();
    RefreshControlView* more = h->tableView()->infiniteScrollingView();
    return more && more->isShown();
  }
  const QString kPath = "/wlp/mobo_618/queryHistoryRoom.do";
};

// The first tab pages by four: the second page adds its room below, and the
// load-more goes with the last page. Rows open the unopened room.
TEST_F(RoomHistoryTest, NotDrawnTabPagesAndOpensUnopenedRooms) {
  FLClient::currentClient().setBoAwardRoomTipCount(3);
  History* history = openHistory();
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(FLClient::currentClient().boAwardRoomTipCount(), 0);
  ASSERT_TRUE(waitUntil([&] { return rows(history) == 4; }));
  EXPECT_EQ(history->getDataType(), "2");
  EXPECT_TRUE(loadMoreShown(history));
  EXPECT_TRUE(history->alertImage()->isHidden());
  save("history_not_drawn");

  history->loadMoreData();
  ASSERT_TRUE(waitUntil([&] { return rows(history) == 5; }));
  EXPECT_FALSE(loadMoreShown(history));
  EXPECT_EQ(history->dataModel()->itemList().first().prizemessageid(), "PM500");
  EXPECT_EQ(history->dataModel()->itemList().last().prizemessageid(), "PM504");

  auto* cell = static_cast<BoAwardTableViewCell*>(history->tableView()->cellForRow({0, 0}));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->awardState()->text(), "【未开奖】");
  EXPECT_EQ(history->heightForRow(history->tableView(), {0, 0}), 230);
  cell->openRoom()->sendActionsForControlEvents(Button::TouchUpInside);
  advance(0.6);
  auto* room = qobject_cast<BoAwardNotOpendViewController*>(nav->topViewController());
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->prizemessageid(), "PM500");
}

// The drawn tab: won and lost tags; a row opens the drawn room. Switching
// back reloads the first tab from page 0.
TEST_F(RoomHistoryTest, DrawnTabTagsAndOpensDrawnRooms) {
  History* history = openHistory();
  ASSERT_NE(history, nullptr);
  ASSERT_TRUE(waitUntil([&] { return rows(history) == 4; }));
  history->selectTab(1);
  ASSERT_TRUE(waitUntil([&] { return rows(history) == 3; }));
  EXPECT_EQ(history->getDataType(), "1");
  EXPECT_EQ(history->currentSelectedItem(), "kAwardOpend");
  EXPECT_FALSE(loadMoreShown(history));
  advance(0.5);
  QStringList tags;
  for (int row = 0; row < 3; ++row) {
    auto* cell = static_cast<BoAwardTableViewCell*>(history->tableView()->cellForRow({0, row}));
    if (cell) tags << cell->awardState()->text();
  }
  EXPECT_EQ(tags.value(0), "【未中奖】");
  EXPECT_EQ(tags.value(1), "【恭喜中奖】");
  save("history_drawn");

  history->selectedCellAtIndexPath({0, 1});
  advance(0.6);
  auto* room = qobject_cast<BoAwardOpenedRoomViewController*>(nav->topViewController());
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->prizemessageid(), "PM505");
  nav->popViewController(false);
  advance(0.3);

  const int before = requestsTo(kPath);
  history->selectTab(0);
  ASSERT_TRUE(waitUntil([&] { return requestsTo(kPath) > before && rows(history) == 4; }));
  EXPECT_EQ(server->received().last().params.value("currpage"), "0");
}

// The badge is cleared even when the list cannot load; the failure shows.
TEST_F(RoomHistoryTest, FailedLoadClearsTheBadgeAndShowsTheMessage) {
  FLClient::currentClient().setBoAwardRoomTipCount(4);
  UserInfoItem::sharedUser().setSign("stale");
  History* history = openHistory();
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(FLClient::currentClient().boAwardRoomTipCount(), 0);
  ASSERT_TRUE(waitUntil([] { return !FLAlertView::alertsOnScreen().isEmpty(); }));
  EXPECT_FALSE(alertText().isEmpty());
  EXPECT_FALSE(history->alertImage()->isHidden());
  EXPECT_FALSE(history->alertText()->isHidden());
  EXPECT_EQ(rows(history), 0);
}

// A second load-more while one is under way, and a load a pull replaced,
// are no results: nothing shows, and the list ends as the last load left it.
TEST_F(RoomHistoryTest, InFlightAnswersAreNoResult) {
  History* history = openHistory();
  ASSERT_NE(history, nullptr);
  ASSERT_TRUE(waitUntil([&] { return rows(history) == 4; }));
  const int before = requestsTo(kPath);
  history->loadMoreData();
  history->loadMoreData();
  history->getDataWithType("2", History::kNotOpenedKey, false, true);
  ASSERT_TRUE(waitUntil([&] { return requestsTo(kPath) == before + 2; }));
  save("history_reloaded");
  EXPECT_TRUE(FLAlertView::alertsOnScreen().isEmpty());
  EXPECT_EQ(rows(history), 4);
  EXPECT_TRUE(loadMoreShown(history));
}

}  // namespace
