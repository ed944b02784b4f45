#include <gtest/gtest.h>

#include "PoolTestSupport.h"
#include "api/UserPrizeModel.h"
#include "community/CommunityScreens.h"
#include "community/FLPeoplePickerViewController.h"
#include "community/MyFriendsViewController.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/ToolBars.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ImageView.h"
#include "prizes/PrizeNotExchangedBottomView.h"
#include "prizes/PrizeNotPayBottomView.h"
#include "prizes/PrizePayFlow.h"
#include "prizes/PrizeUseRMBPayViewController.h"
#include "prizes/QueryPrizesTips.h"
#include "server/SandboxPurchases.h"

namespace {

const QString kUnExchangePath = "/wlp/mouserprize_618/queryUnExchangePrize.do";
const QString kExpiredPath = "/wlp/mouserprize_618/queryExpiredExchangePrize.do";
const QString kDeletePath = "/wlp/mouserprize_618/deletePrize.do";
const QString kNotPaidDetailPath = "/wlp/mouserprize_618/prizeNotPayDetail.do";

class PrizePoolTest : public PoolUiTest {
 protected:
  PrizePoolViewController* openPool() {
    openNav("PrizePool", "PrizePoolNav");
    auto* pool = qobject_cast<PrizePoolViewController*>(nav->topViewController());
    EXPECT_NE(pool, nullptr);
    if (pool) waitForRows(pool);
    return pool;
  }
  bool waitForRows(PrizePoolViewController* pool, int atLeast = 1) {
    return Settle::until([&] { return pool->rows().size() >= atLeast; });
  }
  // A point on a row's card, clear of its buttons.
  static constexpr QPointF kOnCard{40, 40};
  // A row of the list that a tap at kOnCard reaches now, or nullptr.
  static TableViewCell* rowInSight(TableView* table) {
    for (TableViewCell* cell : table->visibleCells()) {
      if (!cell->window()) continue;
      View* hit = Touch::hitView(cell->window(), cell->convertPoint(kOnCard, cell->window()));
      if (hit && hit->isDescendantOfView(cell)) return cell;
    }
    return nullptr;
  }
  // Taps the row's card; the detail it pushes once it has its first answer.
  PrizeDetailsViewController* openRow(TableViewCell* row) {
    if (!row || !Touch::tap(row, kOnCard)) return nullptr;
    Settle::until(
        [&] { return qobject_cast<PrizeDetailsViewController*>(nav->topViewController()); });
    auto* detail = qobject_cast<PrizeDetailsViewController*>(nav->topViewController());
    if (detail) waitForDetail(detail);
    return detail;
  }
  // The second account's unpaid order PAY7002, given `seconds` to be paid
  // from the server's first answer on, and the pool opened on it; the
  // server's clock is `serverMs`.
  PrizeNeedPayTableViewCell* openPoolOnOrder(qint64 seconds) {
    signIn("13900139000", "sandbox456");
    server->http().setClock([this] { return serverMs; });
    QVariantList prizes = SandboxPurchases::prizesOf(*server, "10002");
    for (QVariant& p : prizes) {
      QVariantMap prize = p.toMap();
      if (prize.value("payid") == "PAY7002") prize.insert("passtimesec", seconds);
      p = prize;
    }
    SandboxPurchases::store(*server, "10002", prizes);
    pool = openPool();
    return pool ? orderCell() : nullptr;
  }
  // The row of PAY7002 scrolled into sight and settled, or nullptr when the
  // list has none.
  PrizeNeedPayTableViewCell* orderCell() {
    const QList<UserPrizeOtherItem> rows = pool->rows();
    for (int i = 0; i < rows.size(); ++i) {
      if (rows[i].payid() != "PAY7002") continue;
      pool->viewTableView()->scrollToRow({0, i}, TableView::Top, false);
      settle();
      return static_cast<PrizeNeedPayTableViewCell*>(pool->viewTableView()->cellForRow({0, i}));
    }
    return nullptr;
  }
  // Pay buttons of unpaid rows the user sees.
  int payButtonsShown() const {
    int n = 0;
    for (auto* cell : window->findChildren<PrizeNeedPayTableViewCell*>())
      n += Touch::isVisibleToUser(cell->purchase());
    return n;
  }
  // Pixels of the button's face, as the window shows it, that are red.
  int redPixelsOf(Button* button) const {
    const QRect face = button->convertRect(button->bounds(), window.get()).toAlignedRect();
    const QImage image = window->grab(face).toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
      }
    return red;
  }

  qint64 serverMs = 5'000'000;
  PrizePoolViewController* pool = nullptr;

  static bool moreShown(PrizePoolViewController* pool) {
    RefreshControlView* more = pool->viewTableView()->infiniteScrollingView();
    return more && more->isShown();
  }
};

TEST_F(PrizePoolTest, PagesToTheEndThenNoMore) {
  PrizePoolViewController* pool = openPool();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->currentSelectedItem(), "kUnExchange");
  EXPECT_EQ(pool->rows().size(), 4);
  EXPECT_TRUE(moreShown(pool));
  pool->reloadDataWithIdentify(false);
  ASSERT_TRUE(waitForRows(pool, 8));
  pool->reloadDataWithIdentify(false);
  ASSERT_TRUE(waitForRows(pool, 12));
  EXPECT_TRUE(FLAlertView::alertsOnScreen().isEmpty());
  // Past the last page the model answers at once: "没有更多了!".
  pool->reloadDataWithIdentify(false);
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertText(), UserPrizeModel::kNoMoreText);
  EXPECT_TRUE(newestAlert()->titleLabel()->text().isEmpty());
  EXPECT_EQ(pool->rows().size(), 12);
  pressAlert(0);

  // A pull and a load-more in flight: neither the dropped reply nor the
  // refused second load is alerted, and the pull's rows stand.
  pool->reloadDataWithIdentify(true);
  pool->reloadDataWithIdentify(false);
  pool->reloadDataWithIdentify(true);
  ASSERT_TRUE(waitUntil([&] { return pool->rows().size() == 4; }));
  settle();
  EXPECT_TRUE(FLAlertView::alertsOnScreen().isEmpty());

  // A failed first page keeps the rows and alerts the message.
  server->script(kUnExchangePath, SandboxServer::failure("系统繁忙"));
  pool->reloadDataWithIdentify(true);
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertText(), "系统繁忙");
  EXPECT_EQ(pool->rows().size(), 4);
}

TEST_F(PrizePoolTest, RowsOpenTheDetailWithTheirInputs) {
  PrizePoolViewController* pool = openPool();
  ASSERT_NE(pool, nullptr);
  pool->reloadDataWithIdentify(false);
  ASSERT_TRUE(waitForRows(pool, 8));
  pool->reloadDataWithIdentify(false);
  ASSERT_TRUE(waitForRows(pool, 12));
  struct Case {
    QString exchangeid;
    int from, status;
    QString ids, payID;
  };
  const QList<Case> cases{
      {"EX10001", 1, 4, "EX10001", ""},
      {"EX10011", 5, 3, "", "PAY7001"},
      {"EX10023", 4, 2, "", "PAY7003"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exchangeid.toStdString());
    const auto rows = pool->rows();
    int row = -1;
    for (int i = 0; i < rows.size(); ++i)
      if (rows[i].exchangeid() == c.exchangeid) row = i;
    ASSERT_GE(row, 0);
    EXPECT_EQ(pool->heightForRow(pool->viewTableView(), {0, row}), c.payID.isEmpty() ? 230 : 261);
    pool->didSelectRow(pool->viewTableView(), {0, row});
    advance(0.6);
    auto* detail = qobject_cast<PrizeDetailsViewController*>(nav->topViewController());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->prizeFromType(), c.from);
    EXPECT_EQ(detail->prizeStatusType(), c.status);
    EXPECT_EQ(detail->prizeID(), c.ids);
    EXPECT_EQ(detail->exchangeID(), c.ids);
    EXPECT_EQ(detail->payID(), c.payID);
    EXPECT_FALSE(detail->needChickPrizeOwn());
    nav->popViewController(false);
    // Coming back reloads the tab from its first page.
    ASSERT_TRUE(waitUntil([&] { return pool->rows().size() == 4; }));
    settle();
    pool->reloadDataWithIdentify(false);
    ASSERT_TRUE(waitForRows(pool, 8));
    pool->reloadDataWithIdentify(false);
    ASSERT_TRUE(waitForRows(pool, 12));
  }
  // Pay: the order's detail picks the pay screen (a goods name: the ticket
  // screen), pushed with the order's pay id.
  const auto rows = pool->rows();
  for (const auto& [id, screen] :
       QList<QPair<QString, QString>>{{"EX10011", "PrizeUsedTicketPayTableViewController"},
                                      {"EX10023", "PrizeUseRMBPayViewController"}}) {
    SCOPED_TRACE(screen.toStdString());
    int row = -1;
    for (int i = 0; i < rows.size(); ++i)
      if (rows[i].exchangeid() == id) row = i;
    ASSERT_GE(row, 0);
    pool->viewTableView()->scrollToRow({0, row}, TableView::Top, false);
    advance(0.1);
    auto* cell =
        static_cast<PrizeNeedPayTableViewCell*>(pool->viewTableView()->cellForRow({0, row}));
    ASSERT_NE(cell, nullptr);
    missing.clear();
    cell->purchase()->sendActionsForControlEvents(Button::TouchUpInside);
    ASSERT_TRUE(
        Settle::until([&] { return !missing.isEmpty() || nav->topViewController() != pool; }));
    EXPECT_TRUE(missing.isEmpty());
    ASSERT_NE(nav->topViewController(), pool);
    EXPECT_EQ(QString(nav->topViewController()->metaObject()->className()), screen);
    EXPECT_FALSE(ProgressHUD::isVisible());
    nav->popViewController(false);
    advance(0.3);
  }
  // Give: the friends screen in its prize-giving mode, with the row's prize.
  CommunityScreens::registerScreens();
  const int before = int(nav->viewControllers().size());
  UserPrizeOtherItem first = rows.first();
  pool->didGivingWithPrizeNotConvertedTableViewCell(&first);
  pool->didGivingWithPrizeNotConvertedTableViewCell(nullptr);
  advance(0.6);
  EXPECT_TRUE(missing.isEmpty());
  ASSERT_EQ(int(nav->viewControllers().size()), before + 1);
  auto* friends = qobject_cast<MyFriendsViewController*>(nav->topViewController());
  ASSERT_NE(friends, nullptr);
  EXPECT_EQ(friends->title(), "转赠给好友");
  EXPECT_EQ(friends->peopleVC()->statusPicker(), 1);
  EXPECT_EQ(friends->peopleVC()->prizeInfo(),
            (QVariantMap{{"id", first.exchangeid()}, {"name", first.name()}}));
  nav->popViewController(false);
  advance(0.6);

  // A tap past the rows: "正在为你刷新!".
  pool->didSelectRow(pool->viewTableView(), {0, 40});
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertText(), PrizePoolViewController::kRefreshingText);
}

TEST_F(PrizePoolTest, ExpiredDeleteAsksAndReports) {
  PrizePoolViewController* pool = openPool();
  ASSERT_NE(pool, nullptr);
  pool->selectTab(2);
  ASSERT_TRUE(waitUntil(
      [&] { return pool->currentSelectedItem() == "kExpired" && pool->rows().size() == 4; }));
  settle();
  auto* cell = static_cast<PrizeOutTimeCell*>(pool->viewTableView()->cellForRow({0, 0}));
  ASSERT_NE(cell, nullptr);
  const QString first = pool->rows()[0].exchangeid();

  // "取消" does nothing.
  cell->deleteBut()->sendActionsForControlEvents(Button::TouchUpInside);
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertText(), PrizePoolViewController::kDeleteQuestion);
  EXPECT_EQ(newestAlert()->buttons()[0]->title(), "取消");
  pressAlert(0);
  settle();
  EXPECT_EQ(requestsTo(kDeletePath), 0);

  // A refused deletion alerts the server's message and keeps the row.
  server->script(kDeletePath, SandboxServer::failure("该奖品不能删除"));
  cell->deleteBut()->sendActionsForControlEvents(Button::TouchUpInside);
  ASSERT_TRUE(waitForAlert());
  pressAlert(1);
  ASSERT_TRUE(waitUntil([&] { return requestsTo(kDeletePath) == 1; }));
  ASSERT_TRUE(waitUntil([&] { return alertText() == "该奖品不能删除"; }));
  EXPECT_EQ(newestAlert()->titleLabel()->text(), "提示");
  EXPECT_EQ(pool->rows()[0].exchangeid(), first);
  pressAlert(0);
  server->clearScripts();

  // Confirmed: the row goes.
  cell = static_cast<PrizeOutTimeCell*>(pool->viewTableView()->cellForRow({0, 0}));
  cell->deleteBut()->sendActionsForControlEvents(Button::TouchUpInside);
  ASSERT_TRUE(waitForAlert());
  pressAlert(1);
  ASSERT_TRUE(
      waitUntil([&] { return pool->rows().isEmpty() || pool->rows()[0].exchangeid() != first; }));
  EXPECT_FALSE(ProgressHUD::isVisible());
  EXPECT_EQ(pool->rows().size(), 3);
}

TEST_F(PrizePoolTest, ReloadsHintDotsAndTipsOncePerLaunch) {
  FLClient::currentClient().setPrizePoolTipCount(2);
  FLClient::currentClient().setPrizeUserPoolTipCount(1);
  FLClient::currentClient().setShowAwardAlert(true);
  PrizePoolViewController* pool = openPool();
  ASSERT_NE(pool, nullptr);
  const auto tabs = pool->viewToolBar()->buttons();
  EXPECT_TRUE(tabs[0]->showDot());
  EXPECT_TRUE(tabs[PrizePoolViewController::kUserPoolDotIndex]->showDot());
  EXPECT_EQ(FLClient::currentClient().prizePoolTipCount(), 0);
  EXPECT_FALSE(FLClient::currentClient().showAwardAlert());
  // The tips arrive from the hint endpoint and show.
  ASSERT_TRUE(waitUntil([&] {
    for (auto* t : window->findChildren<QueryPrizesTips*>())
      if (!t->isHidden()) return true;
    return false;
  }));

  // The user-pool counter raises the dot on "我的交易".
  pool->selectTab(3);
  EXPECT_FALSE(tabs[3]->showDot());
  FLClient::currentClient().setPrizeUserPoolTipCount(1);
  EXPECT_TRUE(tabs[3]->showDot());
  EXPECT_EQ(FLClient::currentClient().prizeUserPoolTipCount(), 0);

  // A pool update reloads the selected tab.
  ASSERT_TRUE(waitForRows(pool));
  const QString tradePath = "/wlp/modeal_618/queryPrizeList.do";
  const int before = requestsTo(tradePath);
  NotificationCenter::defaultCenter().post(kFLNotificationForUserPoolUpdate);
  ASSERT_TRUE(waitUntil([&] { return requestsTo(tradePath) > before; }));

  // A second pool in the same launch shows no tips.
  openNav("PrizePool", "PrizePoolNav");
  settle();
  int shown = 0;
  for (auto* t : window->findChildren<QueryPrizesTips*>())
    shown += !t->isHidden();
  EXPECT_LE(shown, 1);
}

// Back from a row opened far down the list: the pool reloads its first page
// and shows it, not the empty space below it.
TEST_F(PrizePoolTest, BackFromARowFarDownShowsTheReloadedRows) {
  PrizePoolViewController* pool = openPool();
  ASSERT_NE(pool, nullptr);
  TableView* table = pool->viewTableView();
  for (int rows : {8, 12}) {
    pool->reloadDataWithIdentify(false);
    ASSERT_TRUE(waitForRows(pool, rows));
  }
  table->setContentOffset(table->maximumOffset());
  settle();
  PrizeDetailsViewController* detail = openRow(rowInSight(table));
  ASSERT_NE(detail, nullptr);
  // The detail's own back control, top left.
  ASSERT_TRUE(Touch::tap(detail->view(), QPointF(30, 44)));
  ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == pool; }));
  ASSERT_TRUE(waitUntil([&] { return pool->rows().size() == 4; }));
  settle();
  EXPECT_NE(rowInSight(table), nullptr)
      << "offset " << table->contentOffset().y() << " of " << table->maximumOffset().y();
  save("pool_back_from_far_down");
}

// Paying an unpaid order from its detail, opened from the pool (the second
// account's order, paid from the balance): the success alert stays with its
// "去奖池", and "返回" finds the detail showing the held prize, no longer
// offered for payment.
TEST_F(PrizePoolTest, PayingFromTheDetailEndsInSuccessAndAHeldPrize) {
  signIn("13900139000", "sandbox456");
  SandboxUsers::of(*server).byAccountId("10002")->insert("totalbonus", "80.00");
  UserInfoItem::sharedUser().setTotalbonus("80.00");
  PrizePoolViewController* pool = openPool();
  ASSERT_NE(pool, nullptr);
  int row = -1;
  for (int i = 0; i < pool->rows().size(); ++i)
    if (pool->rows()[i].payid() == "PAY7002") row = i;
  ASSERT_GE(row, 0);
  PrizeDetailsViewController* detail = openRow(pool->viewTableView()->cellForRow({0, row}));
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(detail->prizeInfo());
  QPointer<PrizeNotPayBottomView> unpaidBar =
      dynamic_cast<PrizeNotPayBottomView*>(detail->bottomBar());
  ASSERT_NE(unpaidBar, nullptr);
  ASSERT_TRUE(Touch::tap(unpaidBar->payBtn()));
  ASSERT_TRUE(Settle::until([&] { return nav->topViewController() != detail; }));
  auto* pay = qobject_cast<PrizeUseRMBPayViewController*>(nav->topViewController());
  ASSERT_NE(pay, nullptr);
  ASSERT_TRUE(Touch::tap(pay->balanceUseBtn()));
  ASSERT_TRUE(Touch::tap(pay->payBtn()));
  ASSERT_TRUE(waitForAlert());
  // The refreshes the success posted have had their answers.
  settle();
  EXPECT_EQ(alertText(), PrizePayFlow::kSuccessText);
  ASSERT_NE(newestAlert(), nullptr);
  ASSERT_EQ(newestAlert()->buttons().size(), 2);
  EXPECT_EQ(newestAlert()->buttons()[0]->title(), "去奖池");
  ASSERT_TRUE(Touch::tap(newestAlert()->buttons()[1]));  // "返回"
  ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == detail; }));
  settle();
  EXPECT_EQ(detail->prizeFromType(), 1);
  EXPECT_EQ(detail->prizeStatusType(), 4);
  EXPECT_EQ(detail->exchangeID(), "EX20002");
  auto* heldBar = dynamic_cast<PrizeNotExchangedBottomView*>(detail->bottomBar());
  ASSERT_NE(heldBar, nullptr);
  EXPECT_TRUE(Touch::isVisibleToUser(heldBar->exchangeBtn()));
  EXPECT_TRUE(!unpaidBar || !Touch::isVisibleToUser(unpaidBar));
  EXPECT_TRUE(FLAlertView::alertsOnScreen().isEmpty());
  save("detail_after_paying");
}

// An unpaid order whose time to pay has run out on the phone: its row reads
// the end of the count, its pay button turns grey, and a tap on it asks
// nothing and opens nothing.
TEST_F(PrizePoolTest, AnOrderAtItsDeadlineOffersNoPayment) {
  PrizeNeedPayTableViewCell* cell = openPoolOnOrder(5);
  ASSERT_NE(cell, nullptr);
  Button* pay = cell->purchase();
  EXPECT_EQ(cell->payLimitTime()->text(), "00天 00:00:05");
  ASSERT_TRUE(Touch::isVisibleToUser(pay));
  EXPECT_GT(redPixelsOf(pay), 0);
  save("pool_order_payable");

  advance(6);
  EXPECT_EQ(cell->payLimitTime()->text(), "00天 00:00:00");
  ASSERT_TRUE(Touch::isVisibleToUser(pay));
  EXPECT_EQ(redPixelsOf(pay), 0);
  const QRectF face = pay->convertRect(pay->bounds(), window.get());
  EXPECT_EQ(Touch::hitView(window.get(), face.center()), pay);
  ASSERT_TRUE(Touch::tap(pay));
  settle();
  EXPECT_EQ(requestsTo(kNotPaidDetailPath), 0);
  EXPECT_EQ(nav->topViewController(), pool);
  EXPECT_FALSE(ProgressHUD::isVisible());
  EXPECT_TRUE(FLAlertView::alertsOnScreen().isEmpty());
  save("pool_order_at_deadline");
}

// The server's deadline passed before the phone's count ended: the tap on
// "马上支付" is refused, "订单已过期，无法支付", and the pool reloads: the order
// the server released leaves it.
TEST_F(PrizePoolTest, AnOrderRefusedAsExpiredLeavesThePool) {
  PrizeNeedPayTableViewCell* cell = openPoolOnOrder(60);
  ASSERT_NE(cell, nullptr);
  serverMs += 61'000;
  const int lists = requestsTo(kUnExchangePath);
  ASSERT_TRUE(Touch::tap(cell->purchase()));
  ASSERT_TRUE(waitUntil([&] { return alertText() == "订单已过期，无法支付"; }));
  ASSERT_TRUE(waitUntil([&] { return requestsTo(kUnExchangePath) > lists; }));
  settle();
  ASSERT_NE(newestAlert(), nullptr);
  EXPECT_TRUE(Touch::isVisibleToUser(newestAlert()->msgLabel()));
  EXPECT_EQ(newestAlert()->msgLabel()->text(), "订单已过期，无法支付");
  EXPECT_EQ(nav->topViewController(), pool);
  save("pool_order_refused");
  ASSERT_TRUE(Touch::tap(newestAlert()->buttons().first()));
  settle();
  for (const UserPrizeOtherItem& row : pool->rows())
    EXPECT_NE(row.payid(), "PAY7002");
  EXPECT_FALSE(pool->rows().isEmpty());
  EXPECT_EQ(payButtonsShown(), 0);
  EXPECT_TRUE(FLAlertView::alertsOnScreen().isEmpty());
  save("pool_after_release");
}

}  // namespace
