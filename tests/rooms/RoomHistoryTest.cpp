#include <gtest/gtest.h>

#include "RoomScreensTestSupport.h"
#include "api/BoAwardModel.h"
#include "core/ui/ToolBars.h"
#include "platform/ui/Contrast.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RefreshControlView.h"
#include "platform/ui/TableView.h"
#include "rooms/BoAwardHistoryViewController.h"
#include "rooms/BoAwardNotOpendViewController.h"
#include "rooms/BoAwardOpendHeader.h"
#include "rooms/BoAwardOpenedRoomViewController.h"
#include "rooms/BoAwardRoomGridView.h"
#include "rooms/BoAwardTableViewCell.h"
#include "rooms/BoCodeListBottomView.h"
#include "server/SandboxRooms.h"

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

// The paid room 小米充电宝 (PM502) closes undrawn when its time comes with two
// codes of the three it needs, the user's 1000002 among them. The user finds
// it under "已开奖" and opens it: without a winner there is no header, yet
// the title and the back arrow stand out from what lies under them, and one
// line, whole on the screen, says that the room was not drawn and the codes
// went back to the bonus; the total and the user's code show at the foot.
TEST_F(RoomHistoryTest, APaidRoomClosedUndrawnOpensReadable) {
  qint64 clockMs = 0;
  server->http().setClock([&clockMs] { return clockMs; });
  SandboxRooms::rooms(*server);  // the rooms' times count from here
  clockMs = 130620 * 1000;       // PM502's time
  server->runDueTasks();
  ASSERT_EQ(SandboxRooms::room(*server, "PM502").value("isopen").toInt(), 1);

  History* history = openHistory();
  ASSERT_NE(history, nullptr);
  ASSERT_TRUE(Settle::until([&] { return rows(history) > 0; }));
  Button* drawnTab = nullptr;
  for (Button* b : history->toolBarView()->findChildren<Button*>())
    if (b->currentTitle() == "已开奖") drawnTab = b;
  ASSERT_NE(drawnTab, nullptr);
  ASSERT_TRUE(Touch::tap(drawnTab));
  ASSERT_TRUE(Settle::until([&] { return history->getDataType() == "1" && rows(history) >= 3; }));
  // Its row, scrolled up into sight as the user drags the list.
  BoAwardTableViewCell* row = nullptr;
  for (int attempt = 0; attempt < 4 && !row; ++attempt) {
    for (TableViewCell* c : history->tableView()->visibleCells()) {
      auto* cell = static_cast<BoAwardTableViewCell*>(c);
      if (cell->awardName()->text() == "小米充电宝" && Touch::isVisibleToUser(cell->openRoom()))
        row = cell;
    }
    if (!row) {
      ASSERT_TRUE(Touch::pan(history->tableView(), QPointF(187, 400), QPointF(187, 200)));
      ASSERT_TRUE(Settle::settle());
    }
  }
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->awardState()->text(), "【未中奖】");
  ASSERT_TRUE(Touch::tap(row->openRoom()));
  advance(0.6);
  auto* room = qobject_cast<BoAwardOpenedRoomViewController*>(nav->topViewController());
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->prizemessageid(), "PM502");
  ASSERT_TRUE(waitUntil([&] { return !room->isLoading(); }));
  save("opened_paid_undrawn");

  EXPECT_TRUE(room->opendHeader()->isHidden());
  EXPECT_EQ(room->currentModel()->isopen, 1);
  // Title, back arrow and the line: each stands out from what it is drawn on
  // (large text and pictograms 3, the line as body text 4.5).
  const auto contrastOf = [&](View* shown) {
    const QRect place = shown->convertRect(shown->bounds(), window.get()).toAlignedRect();
    const QImage with = window->grab(place).toImage();
    shown->setHidden(true);
    const QImage without = window->grab(place).toImage();
    shown->setHidden(false);
    return Contrast::strongest(with, without);
  };
  EXPECT_TRUE(Touch::isVisibleToUser(room->backButton()));
  EXPECT_GE(contrastOf(room->backButton()), 3.0);
  EXPECT_EQ(room->viewTitle()->text(), "博奖房间");
  EXPECT_GE(contrastOf(room->viewTitle()), 3.0);
  Label* note = room->undrawnNote();
  ASSERT_TRUE(Touch::isVisibleToUser(note));
  EXPECT_EQ(note->text(), "本房间未开奖，博奖码已退回奖金");
  EXPECT_GE(contrastOf(note), 4.5);
  // Whole: its text fits its frame, and its frame lies on the screen above the grid.
  const QSizeF needed = note->sizeThatFits(QSizeF(note->bounds().width(), 1e6));
  EXPECT_LE(needed.height(), note->bounds().height());
  EXPECT_LE(needed.width(), note->bounds().width());
  const QRectF frame = note->convertRect(note->bounds(), window.get());
  EXPECT_TRUE(QRectF(0, 0, 375, 667).contains(frame));
  EXPECT_LT(
      frame.bottom(),
      room->collectionView()->convertRect(room->collectionView()->bounds(), window.get()).top());
  EXPECT_EQ(room->totleCountLabel()->text(), "总参与人数:2");
  EXPECT_EQ(room->winStateLabel()->text(), "未中奖");
  ASSERT_NE(room->codeList(), nullptr);
  EXPECT_EQ(room->codeList()->codesLabel()->text(), "1000002 ");

  // Back to the list the user came from.
  ASSERT_TRUE(Touch::tap(room->backButton()));
  advance(0.6);
  EXPECT_EQ(nav->topViewController(), history);
}

}  // namespace
