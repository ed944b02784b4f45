/*
 * Checks the prize lists, the trade market, the search and offers pop-ups and the exchange centre
 * against the sandbox server. The tests call the screens' actions directly and read back their
 * pagers, bar buttons, pushed screens and the requests the server received. List tests follow one
 * order: open a screen at the root, wait for its first page, act, then compare the form values
 * sent to a path (formsTo) with what the screen shows. Failures come from scripting a path on the
 * server, and clearScripts returns later requests to the sandbox's own data. The PrizeListPager
 * test instead swaps the network for two lambdas and answers each page by hand.
 */
#include <gtest/gtest.h>

#include "PoolTestSupport.h"
#include "api/UserPrizeModel.h"
#include "core/model/FLNotificationNames.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "prizes/ExchangeCenterViewController.h"
#include "prizes/ExchangePrizeListViewController.h"
#include "prizes/OfficialPrizesListViewController.h"
#include "prizes/PrizeListPager.h"
#include "prizes/PrizeOtherUserSellListPopView.h"
#include "prizes/PrizeSearchView.h"
#include "prizes/TradesViewController.h"

namespace {

using PoolScreensTest = PoolUiTest;

// These are the two request paths whose form values the tests read: the exchange list's, and the
// one the official list and the trade market both use.
const QString kExList = "/wlp/modeal_618/queryExPrize_new.do";
const QString kOffered = "/wlp/modeal_618/queryPrizeList.do";

// The table's load-more control may be null, so moreShown checks for null before asking whether it
// is shown.
RefreshControlView* more(TableView* t) {
  return t->infiniteScrollingView();
}
bool moreShown(TableView* t) {
  return more(t) && more(t)->isShown();
}

TEST_F(PoolScreensTest, ListPageSequences) {
  // Three pages: two load-mores ask for "1" and "2"; after the last one
  // load-more goes and the end is announced.
  auto* list = openRoot(new ExchangePrizeListViewController);
  ASSERT_TRUE(Settle::until([&] { return !list->pager()->items().isEmpty(); }));
  // The first reply reports three pages, so load-more is offered after page 0.
  EXPECT_EQ(list->pager()->allPage(), 3);
  EXPECT_TRUE(moreShown(list->tableView()));
  // Each load-more is awaited until currentPage passes page, so the two requests go one after the
  // other, with currentPage reaching 2 and then 3.
  for (int page = 1; page <= 2; ++page) {
    list->addMorePrizesList();
    ASSERT_TRUE(Settle::until([&] { return list->pager()->currentPage() == page + 1; }));
  }
  QStringList pages;
  // These are every form sent to the list path, in order, including the first load's; the 22 rows
  // are the sum of the three sandbox pages.
  for (const QVariantMap& f : formsTo(kExList))
    pages << f.value("pages").toString();
  EXPECT_EQ(pages, QStringList({"0", "1", "2"}));
  EXPECT_EQ(list->pager()->items().size(), 22);
  EXPECT_EQ(alertText(), PrizeOfferListViewController::kAllLoadedText);
  EXPECT_FALSE(moreShown(list->tableView()));
  // The end alert is closed here, so waitForAlert below sees only the failure's alert and does not
  // return at once.
  pressAlert(0);

  // A failed page keeps the rows, alerts its message; load-more stays.
  server->script(kExList, SandboxServer::failure("系统繁忙"));
  list->updatePrizesList();
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertText(), "系统繁忙");
  EXPECT_EQ(newestAlert()->titleLabel()->text(), "提示");
  EXPECT_EQ(list->pager()->items().size(), 22);
  pressAlert(0);
  // Clearing the script returns later requests to the sandbox's normal replies, which the official
  // list below relies on.
  server->clearScripts();

  // One page (the official list): no load-more and no end alert; its rows
  // are official and open the detail with (0, 0).
  auto* official = openRoot(new OfficialPrizesListViewController);
  ASSERT_TRUE(Settle::until([&] { return !official->pager()->items().isEmpty(); }));
  EXPECT_EQ(official->pager()->allPage(), 1);
  EXPECT_FALSE(moreShown(official->tableView()));
  EXPECT_TRUE(FLAlertView::alertsOnScreen().isEmpty());
  EXPECT_TRUE(formsTo(kOffered).last().contains("type"));
  // Row 0 of section 0 is selected directly; the id "8001" is the sandbox's first official row.
  official->didSelectRow(official->tableView(), {0, 0});
  advance(0.6);
  auto* detail = qobject_cast<PrizeDetailsViewController*>(nav->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->prizeFromType(), 0);
  EXPECT_EQ(detail->prizeStatusType(), 0);
  EXPECT_EQ(detail->prizeID(), "8001");

  // A failed first page of the official list shows the empty picture over its rows.
  nav->popViewController(false);
  advance(0.3);
  server->script(kOffered, SandboxServer::failure("系统繁忙"));
  official->updatePrizesList();
  ASSERT_TRUE(waitForAlert());
  EXPECT_FALSE(official->alertImage()->isHidden());
  EXPECT_EQ(official->pager()->items().size(), 8);
}

TEST_F(PoolScreensTest, PagerDropsOlderResetsAndRunsOneLoadMore) {
  // sent keeps each requested page string with the completion the pager handed over, so the test
  // decides when and how each request answers; results collects every finished reply the pager
  // reports.
  QList<QPair<QString, ExchangeCenterModel::PrizePageBlock>> sent;
  QList<PrizeListPager::Result> results;
  PrizeListPager pager(
      [&](const QString& page, auto block) {
        sent.append({page, block});
      },
      [&](const PrizeListPager::Result& r) { results.append(r); });
  auto page = [](const QString& name, std::optional<int> total) {
    ExchangePrizePage p;
    p.prizes << ExchangePrizeItem::initWithDataDic(QVariantMap{{"prizename", name}});
    p.totalpages = total;
    return p;
  };
  pager.reload();
  // Answering the first reload with three pages makes a load-more possible; the arguments after
  // the page are the message and the success flag.
  sent[0].second(page("a", 3), "", true);
  EXPECT_TRUE(pager.loadMore());
  EXPECT_FALSE(pager.loadMore());  // one at a time
  ASSERT_EQ(sent.size(), 2);
  EXPECT_EQ(sent[1].first, "1");
  pager.reload();  // a pull while the load-more is out
  // sent[1] is the load-more's request and sent[2] the new reload's; answering the older one first
  // checks that a reply superseded by a reload is not applied.
  sent[1].second(page("stale", 3), "", true);
  EXPECT_EQ(results.size(), 1);  // the stale page is dropped
  // The reload's own reply replaces every earlier row, so only "b" is left.
  sent[2].second(page("b", std::nullopt), "", true);
  EXPECT_EQ(pager.items().size(), 1);
  EXPECT_EQ(pager.items()[0].prizename(), "b");
  EXPECT_EQ(pager.allPage(), 0);  // no "totalpages" counts 0
  EXPECT_FALSE(pager.hasMore());
  // A failure keeps the rows and the counters.
  pager.reload();
  // sent[3] is the third reload; its failure carries an empty page and ok set to false.
  sent[3].second({}, "系统繁忙", false);
  EXPECT_EQ(pager.items().size(), 1);
  EXPECT_EQ(pager.currentPage(), 0);
  EXPECT_FALSE(results.last().ok);
}

TEST_F(PoolScreensTest, TradeMarketSearchAndBack) {
  auto* trades = openRoot(new TradesViewController);
  ASSERT_TRUE(waitUntil([&] { return !trades->pager()->items().isEmpty(); }));
  // The market opens on trade type "1" with two right bar buttons; search mode drops this to one.
  EXPECT_EQ(trades->tradetype(), "1");
  EXPECT_EQ(trades->navigationItem()->rightBarButtonItems().size(), 2);

  // Class "3", then a word: search mode with the pool button alone.
  trades->showSearchView();
  advance(0.4);
  PrizeSearchView* search = trades->searchView();
  ASSERT_NE(search, nullptr);
  for (Button* b : search->classButtons())
    if (b->title() == "虚拟奖品") b->sendActionsForControlEvents(Button::TouchUpInside);
  ASSERT_TRUE(waitUntil([&] { return trades->isSearchMode(); }));
  EXPECT_EQ(trades->searchType(), "3");
  EXPECT_EQ(trades->navigationItem()->rightBarButtonItems().size(), 1);
  advance(0.4);
  trades->showSearchView();
  advance(0.4);
  search->searchField()->setText("杯");
  search->textFieldShouldReturn();
  const int before = requestsTo(kOffered);
  ASSERT_TRUE(waitForRequests(kOffered, before));
  ASSERT_TRUE(waitUntil([&] { return trades->pager()->items().size() == 1; }));
  EXPECT_EQ(trades->pager()->items()[0].prizename(), "保温杯");

  // Back drops the word only: class "3" alone, search mode again.
  trades->backAction();
  EXPECT_TRUE(trades->searchWords().isEmpty());
  EXPECT_EQ(trades->searchType(), "3");
  // With the word gone, the class-only search returns three rows, against six for the whole
  // market.
  ASSERT_TRUE(waitUntil([&] { return trades->pager()->items().size() == 3; }));
  EXPECT_TRUE(trades->isSearchMode());
  // Then the class: the whole market, both bar buttons.
  trades->backAction();
  ASSERT_TRUE(waitUntil([&] { return trades->pager()->items().size() == 6; }));
  EXPECT_FALSE(trades->isSearchMode());
  EXPECT_EQ(trades->navigationItem()->rightBarButtonItems().size(), 2);

  // The user's own trades, and a row opens the detail with (1, 1).
  trades->MyTransaction();
  ASSERT_TRUE(waitUntil([&] {
    return !trades->pager()->items().isEmpty() &&
           trades->pager()->items()[0].exchangeid().startsWith("EX");
  }));
  trades->UserSell();
  ASSERT_TRUE(waitUntil([&] {
    return !trades->pager()->items().isEmpty() &&
           trades->pager()->items()[0].exchangeid() == "9101";
  }));
  trades->didSelectRow(trades->tableView(), {0, 0});
  advance(0.6);
  auto* detail = qobject_cast<PrizeDetailsViewController*>(nav->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->prizeFromType(), 1);
  EXPECT_EQ(detail->prizeStatusType(), 1);
  EXPECT_EQ(detail->exchangeID(), "9101");
  waitForDetail(detail);
  ASSERT_TRUE(detail->prizeInfo());

  // An empty answer shows "no_prize_White".
  nav->popViewController(false);
  advance(0.3);
  // This is a successful reply with an empty data list and one page; the empty picture must show
  // for it, not only for failures.
  server->script(kOffered, SandboxServer::json(QVariantMap{
                               {"status", "0"}, {"totalpages", 1}, {"data", QVariantList()}}));
  trades->UserSell();
  ASSERT_TRUE(waitUntil([&] { return trades->pager()->items().isEmpty(); }));
  EXPECT_FALSE(trades->alertImage()->isHidden());
}

TEST_F(PoolScreensTest, ExchangeListSearchAndBack) {
  auto* list = openRoot(new ExchangePrizeListViewController);
  ASSERT_TRUE(waitUntil([&] { return !list->pager()->items().isEmpty(); }));
  // Unfiltered, the list offers the search bar item; it is hidden while a class filter is on.
  EXPECT_TRUE(list->hasSearchItem());
  // An empty word counts as no word: unfiltered, the search button stays.
  list->showSearchView();
  advance(0.4);
  list->searchView()->textFieldShouldReturn();
  const int sent = requestsTo(kExList);
  ASSERT_TRUE(waitUntil(
      [&] { return requestsTo(kExList) > sent - 1 && list->pager()->currentPage() == 1; }));
  // settle() lets the reply and the animations it starts finish before the bar item and the last
  // form are checked.
  settle();
  EXPECT_TRUE(list->hasSearchItem());
  EXPECT_FALSE(formsTo(kExList).last().contains("prizename"));

  list->showSearchView();
  advance(0.4);
  for (Button* b : list->searchView()->classButtons())
    if (b->title() == "虚拟奖品") b->sendActionsForControlEvents(Button::TouchUpInside);
  ASSERT_TRUE(waitUntil([&] { return !list->hasSearchItem(); }));
  // The class filter reaches the request as an extype field.
  EXPECT_EQ(formsTo(kExList).last().value("extype").isValid(), true);
  list->backAction();
  EXPECT_TRUE(list->searchType().isEmpty());
  EXPECT_TRUE(list->hasSearchItem());
  ASSERT_TRUE(waitUntil([&] { return list->pager()->allPage() == 3; }));

  // A row opens the ad-prize detail with the prize id as both ids.
  list->didSelectRow(list->tableView(), {0, 0});
  advance(0.6);
  auto* detail = qobject_cast<PrizeDetailsViewController*>(nav->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->prizeFromType(), 3);
  EXPECT_EQ(detail->prizeStatusType(), 0);
  EXPECT_EQ(detail->prizeID(), "7001");
  EXPECT_EQ(detail->exchangeID(), "7001");
  waitForDetail(detail);
  ASSERT_TRUE(detail->prizeInfo());
  EXPECT_EQ(detail->prizeInfo()->name(), "电影票兑换券");
  // Back with no filter leaves the list.
  nav->popViewController(false);
  advance(0.3);
  list->backAction();
  advance(0.6);
  EXPECT_EQ(nav->viewControllers().size(), 1);
}

TEST_F(PoolScreensTest, SearchPopUpKeepsItselfAndReportsCodes) {
  // The pop-up is built on its own, without a list screen; the two blocks record each word and
  // class code it reports.
  PrizeSearchView search;
  QStringList words, types;
  search.setSearchWordBlock([&](const QString& w) { words << w; });
  search.setSearchTypeBlock([&](const QString& t) { types << t; });
  search.show();
  advance(0.4);
  // Choosing a class reports its code once and closes the pop-up, which also leaves its parent
  // widget.
  ASSERT_EQ(search.classButtons().size(), 6);
  for (Button* b : search.classButtons())
    if (b->title() == "彩票") b->sendActionsForControlEvents(Button::TouchUpInside);
  advance(0.4);
  EXPECT_EQ(types, QStringList({"5"}));
  EXPECT_TRUE(search.isClosed());
  EXPECT_EQ(search.parentWidget(), nullptr);
  // Shown again: an empty field; a return on it sends "".
  search.show();
  advance(0.4);
  search.searchField()->setText("耳机");
  search.textFieldShouldReturn();
  advance(0.4);
  // Showing it again clears the field, so the next return reports an empty word, as the second
  // entry of words shows.
  search.show();
  EXPECT_TRUE(search.searchField()->text().isEmpty());
  search.textFieldShouldReturn();
  EXPECT_EQ(words, QStringList({"耳机", ""}));
  advance(0.4);
  // Taps: inside the box nothing; outside while editing only ends the editing.
  search.show();
  advance(0.4);
  search.tapAt(search.backview()->frame().center());
  advance(0.4);
  EXPECT_FALSE(search.isClosed());
  search.searchField()->becomeFirstResponder();
  // The editing case is checked only when the field did take focus; the first outside tap then
  // only ends the editing, and the next one closes the pop-up.
  if (search.searchField()->isFirstResponder()) {
    search.tapAt(QPointF(2, 2));
    advance(0.4);
    EXPECT_FALSE(search.isClosed());
  }
  search.tapAt(QPointF(2, 2));
  advance(0.4);
  EXPECT_TRUE(search.isClosed());
}

TEST_F(PoolScreensTest, OffersPopUpRowsAndChoice) {
  auto* offers = new PrizeOtherUserSellListPopView;
  // The three offers each leave fields out: the second has no phone and the third no price, so
  // their cells show empty text there.
  QList<AccountItem> list{
      AccountItem::initWithDataDic(
          QVariantMap{{"userphone", "139****9000"}, {"dealpoints", "1500"}}),
      AccountItem::initWithDataDic(QVariantMap{{"dealpoints", "120"}, {"exchangeid", "E2"}}),
      AccountItem::initWithDataDic(QVariantMap{{"userphone", "137****7000"}})};
  AccountItem picked;
  offers->offerPicked = [&](const AccountItem& offer) { picked = offer; };
  offers->showWithListData(list);
  advance(0.4);
  // A QPointer is used because the pop-up may be deleted once an offer is picked; the last check
  // reads it only if it still exists.
  QPointer<PrizeOtherUserSellListPopView> alive(offers);
  QStringList texts;
  for (int row = 0; row < 3; ++row) {
    auto* cell = static_cast<PrizeOtherUserSellListTableViewCell*>(
        offers->sellListTableView()->cellForRow({0, row}));
    ASSERT_NE(cell, nullptr);
    texts << cell->userNameLabel()->text() + "|" + cell->priceLabel()->text();
  }
  // The price label appends the coin unit to dealpoints even when dealpoints is absent, as the
  // third row shows.
  EXPECT_EQ(texts, QStringList({"139****9000|1500个摇币", "|120个摇币", "137****7000|个摇币"}));
  auto* second = static_cast<PrizeOtherUserSellListTableViewCell*>(
      offers->sellListTableView()->cellForRow({0, 1}));
  // Tapping the second row's pay button hands that row's offer, exchange id "E2", to offerPicked.
  second->payBtn()->sendActionsForControlEvents(Button::TouchUpInside);
  EXPECT_EQ(picked.exchangeid(), "E2");
  EXPECT_TRUE(!alive || !alive->parentWidget());  // off at once, no fade
}

TEST_F(PoolScreensTest, ExchangeCentreBannersPhoneAndPool) {
  openNav("ExchangeCenter", "ExchangeCenterNav");
  auto* centre = qobject_cast<ExchangeCenterViewController*>(nav->topViewController());
  ASSERT_NE(centre, nullptr);
  ASSERT_TRUE(waitUntil([&] { return centre->bannerList().size() == 4; }));
  EXPECT_EQ(centre->imageSwipe()->numberOfPages(), 4);
  EXPECT_EQ(centre->logcellData().size(), 3);  // switches read off before they arrive

  // Banners: a shop, a link, an empty link, shop "0", and beyond the list.
  missing.clear();
  for (int i : {0, 1, 2, 3, 7})
    centre->didSelectItemAtIndex(i, centre->imageSwipe());
  EXPECT_EQ(missing, QStringList({"SellerDetail/SellerDetailNav"}));
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].scheme(), "http");

  // Phone credit: closed gives the server's hint, open goes on to the screen.
  server->state().insert("exchange/switches", QVariantMap{{"phoneopen", "OFF"}});
  centre->selectEntry(2);
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertText(), "该功能暂未开放，敬请期待");
  EXPECT_FALSE(ProgressHUD::isVisible());
  pressAlert(0);
  server->state().insert("exchange/switches", QVariantMap{{"phoneopen", "ON"}});
  missing.clear();
  centre->selectEntry(2);
  // With phoneopen ON, the recharge screen is asked for only after the reply, hence the wait.
  ASSERT_TRUE(waitUntil([&] { return !missing.isEmpty(); }));
  EXPECT_EQ(missing, QStringList({"ExchangeCenter/TelephoneRecharge"}));
  missing.clear();
  // The lottery entry asks for its screen at once, with no reply to wait for.
  centre->selectEntry(3);
  EXPECT_EQ(missing, QStringList({"ExchangeCenter/LotteryTicket"}));

  // The bar button presents the pool.
  centre->MyJangChiButAction();
  advance(0.6);
  ASSERT_TRUE(nav->presentedViewController());
  auto* poolNav = qobject_cast<NavigationController*>(nav->presentedViewController());
  ASSERT_NE(poolNav, nullptr);
  EXPECT_TRUE(qobject_cast<PrizePoolViewController*>(poolNav->topViewController()));
  // Dismissal only schedules deletion; posting the deferred deletes lets the QPointer show that
  // the pool was freed, so its reloads cannot reach later tests.
  QPointer<ViewController> pool(poolNav);
  nav->dismissViewController(false);
  advance(0.6);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(pool.isNull());
}

TEST_F(PoolScreensTest, MenuScreensAreRegistered) {
  const QList<QPair<QString, QString>> navs{{"ExchangeCenter", "ExchangeCenterNav"},
                                            {"PrizeTrade", "TradesNav"},
                                            {"PrizePool", "PrizePoolNav"}};
  // Each storyboard pair must build a NavigationController; unique_ptr frees it after the check,
  // and the id tags any failure.
  for (const auto& [storyboard, id] : navs) {
    std::unique_ptr<ViewController> made(Storyboard::instantiate(storyboard, id));
    ASSERT_TRUE(made) << id.toStdString();
    EXPECT_TRUE(qobject_cast<NavigationController*>(made.get())) << id.toStdString();
  }
}

}  // namespace
