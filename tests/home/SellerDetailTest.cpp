// The ad and shop detail against the sandbox: loads, rows by mode, top bar,
// want, share, the prize routes and the stock rule.
#include <gtest/gtest.h>

#include <QScopeGuard>

#include "HomeTestSupport.h"
#include "api/HomeADEndpoints.h"
#include "comments/CommentInputBar.h"
#include "comments/TalbleCell.h"
#include "core/net/FLEncrypt.h"
#include "core/ui/FLAlertView.h"
#include "home/AdvDetailTableViewCell.h"
#include "home/CountBadge.h"
#include "home/SellerAwardTableViewCell.h"
#include "home/SellerDetailViewController.h"
#include "home/SellerLinkPhonesView.h"
#include "home/ShakeShareService.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextField.h"
#include "prizes/PoolScreens.h"
#include "prizes/PrizeDetailsViewController.h"

namespace {

// The share kit's stand-in: picks `picker.platform`, shares with `succeed`.
struct FakeShare {
  // Records each picker hint it is shown (tests read picker.hints) and answers the pick with
  // picker.platform; the share test clears platform to model a sheet closed with no choice.
  PickerUnderSheet picker;
  // The value handed to every shareToPlat done block; all tests shown leave it true, so each share
  // reports success.
  bool succeed = true;
  // Ad ids passed to shareToApp, in call order. One successful ad share adds exactly one id, and a
  // shop share adds none.
  QStringList extraShakes;
  // The last share's text, title and picture; each shareToPlat call overwrites them.
  QString text;
  QString title;
  Image picture;
  // Swaps three hooks on the process-wide ShakeShareService for lambdas that capture this. The
  // FakeShare must therefore outlive every share the screen starts; the fixture keeps it in a
  // shared_ptr, and TearDown resets the service first.
  void install() {
    ShakeShareService& service = ShakeShareService::shared();
    // Forwards the hint and the screen's pick callback unchanged, so whatever picker.pick passes
    // back drives the screen's own handling.
    service.showPicker = [this](ShakeShareService::PickerHint hint,
                                ShakeShareService::PickBlock picked) { picker.pick(hint, picked); };
    // The unnamed parameters (a platform list, a second string and the presenting controller) are
    // ignored. done runs before shareToPlat returns, so a share's alert and counts can be checked
    // straight after the tap.
    service.shareToPlat = [this](const QStringList&, const QString& t, const Image& p,
                                 const QString& ti, const QString&, ViewController*,
                                 ShakeShareService::DoneBlock done) {
      text = t;
      title = ti;
      picture = p;
      done(succeed);
    };
    service.shareToApp = [this](const QString& advid) { extraShakes << advid; };
  }
};

// The detail's key: an award's "prizeid" and "prizeimgpath" travel encrypted.
QString detailKey() {
  // The DES key declared on the ad-detail endpoint. award() encrypts prizeid and prizeimgpath with
  // it, and every AdvDetailModel::initWithDic call here gets the same key, so the model's decrypt
  // gives back "P1" and "x".
  return HomeADEndpoints::kQueryAdvDetail.keys().desKey;
}
// Builds one raw award. The StockRuleAndRouting case names read ex (prizeexcount) as the coin
// stock, isrmb as the money-purchase flag and rmb as the money stock. For example,
// award("3","1","0") means coins in stock and money allowed but sold out.
QVariantMap award(const QString& ex, const QString& isrmb, const QString& rmb) {
  // value_or(QString()) turns a failed encryption into an empty string, so building the map never
  // throws.
  return {{"prizeid", FLEncrypt::desEncrypt("P1", detailKey()).value_or(QString())},
          {"prizename", "奖品"},
          {"advcount", "3"},
          {"prizeexcount", ex},
          {"dealpoints", "100"},
          {"isrmbbuy", isrmb},
          {"rmbcount", rmb},
          {"rmbprice", "9.90"},
          {"prizeimgpath", FLEncrypt::desEncrypt("x", detailKey()).value_or(QString())}};
}
// One top-level comment with an empty parent id and no replies. id becomes commentsId, so the
// comments of one page stay distinct.
QVariantMap commentItem(const QString& id) {
  return {{"sendUserMap", QVariantMap{{"nickname", "甲"}, {"phone", "1"}}},
          {"userId", "10001"},
          {"commentsId", id},
          {"commentsParentId", ""},
          {"commentsContent", "不错"},
          {"commentsList", QVariantList{}}};
}

class SellerDetailTest : public HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    // The fixture owns the FakeShare for the whole test, because the lambdas install() sets hold a
    // raw pointer to it.
    share = std::make_shared<FakeShare>();
    share->install();
  }
  void TearDown() override {
    // Dismisses every alert left on screen, newest first, and advances 0.5 s after each.
    // alertText() reads the newest alert, so leftover alerts would be read by the next test.
    while (!FLAlertView::alertsOnScreen().isEmpty()) {
      FLAlertView::dismissNewest();
      advance(0.5);
    }
    // A default-constructed service replaces the three hooks, so no lambda points at the FakeShare
    // once it is released.
    ShakeShareService::shared() = ShakeShareService();
    HomeTest::TearDown();
  }
  // Makes a fresh screen the root of a new navigation controller and gives it 0.1 s to start
  // loading. With wait set, it then waits through Settle::until for pendingLoads() to reach 0. A
  // timeout is only recorded as a failure, and the screen is returned anyway.
  SellerDetailViewController* open(const QString& id, const QString& mode, bool wait = true) {
    auto* screen = new SellerDetailViewController;
    screen->setDetailId(id, mode);
    // Each call replaces the window's root, so each loop case works on a new screen.
    window->setRootViewController(new BaseNavigationViewController(screen));
    advance(0.1);
    if (wait) {
      EXPECT_TRUE(Settle::until([&] { return screen->pendingLoads() == 0; }));
    }
    return screen;
  }
  // The detail pushed over a screen with its navigation bar, as the ad-code
  // room pushes it.
  SellerDetailViewController* push(const QString& id) {
    auto* root = new BaseViewController;
    window->setRootViewController(new BaseNavigationViewController(root));
    advance(0.1);
    auto* screen = new SellerDetailViewController;
    // Only ad mode is pushed; the header-picture and top-bar tests need the root's navigation bar
    // above the detail.
    screen->setDetailId(id, SellerDetailViewController::kAdvDetailIdentify);
    root->navigationController()->pushViewController(screen, true);
    EXPECT_TRUE(Settle::until([&] { return screen->pendingLoads() == 0; }));
    return screen;
  }
  // Whether the window shows the header's picture there: ad_food.svg is red
  // (its ground and its light frame line); the rows are grey and white.
  bool showsPicture(const QPointF& windowPoint) {
    // Samples one pixel of a full window grab. Red minus blue above 50 marks the red picture,
    // while grey and white rows have equal red and blue.
    const QColor c = window->grab().toImage().pixelColor(windowPoint.toPoint());
    return c.red() - c.blue() > 50;
  }
  void saveDetail(const QString& name) {
    // Grabs only after Settle::settle returns; if it fails, the failure is recorded and the image
    // is saved anyway.
    EXPECT_TRUE(Settle::settle());
    QDir().mkpath(TestEnv::outputDir() + "/detail");
    window->grab().toImage().save(TestEnv::outputDir() + "/detail/" + name);
  }
  // Walks the server's received requests from newest to oldest and returns the params of the
  // latest request to path, or an empty map if there was none.
  QVariantMap lastForm(const QString& path) {
    const auto& all = sandbox.server.received();
    for (auto it = all.crbegin(); it != all.crend(); ++it)
      if (it->path == path) return it->params;
    return {};
  }
  // Counts every recorded request whose path matches exactly, so repeated loads raise the count.
  int requestsTo(const QString& path) {
    int n = 0;
    for (const auto& r : sandbox.server.received())
      n += r.path == path;
    return n;
  }
  // Message of the newest alert, or an empty QString when none is shown; the stock cases compare
  // it to "" to assert that no alert appeared.
  static QString alertText() {
    const auto alerts = FLAlertView::alertsOnScreen();
    return alerts.isEmpty() ? QString() : alerts.last()->msgLabel()->text();
  }
  std::shared_ptr<FakeShare> share;
};

TEST_F(SellerDetailTest, AdPageLoadsThreeWaysAndRenders) {
  ASSERT_TRUE(signInSandbox());
  SellerDetailViewController* screen = open("1001", SellerDetailViewController::kAdvDetailIdentify);
  ASSERT_TRUE(screen->currentModel());
  EXPECT_EQ(screen->navTitle()->text(), "味道小馆");
  EXPECT_EQ(screen->shopName(), "味道小馆 招牌套餐");
  EXPECT_EQ(screen->advWantCount(), "10");
  EXPECT_EQ(screen->shareCount(), "20");
  EXPECT_EQ(screen->statusFrames().size(), 2);  // three comments, two shown
  const int n = int(screen->currentModel()->awards().size());
  // With awards and comments, ad mode has awards + 5 rows. This matches the 2 + 5 = 7 case in
  // RowsAndHeightsByModeAwardsAndComments.
  EXPECT_EQ(screen->tableView()->numberOfRows(0), n + 5);
  // The comment list is asked for page 0 with 100 comments per page, both sent as strings.
  const QVariantMap list = lastForm("/wlp/comment_618/list.do");
  EXPECT_EQ(list.value("pageindex"), "0");
  EXPECT_EQ(list.value("pageSize"), "100");
  // Ad mode asks for the user's unexchanged prizes once per load; shop mode never does.
  EXPECT_EQ(requestsTo("/wlp/mouserprize_618/queryUnExchangePrizeByUser.do"), 1);
  ASSERT_TRUE(screen->hasHeaderPicture());
  // The header is as tall as the picture (ad_food.svg: 640 x 400), not scaled
  // to the screen's width.
  EXPECT_EQ(screen->currentModel()->logo().section('/', -1), "ad_food.svg");
  EXPECT_EQ(screen->tableView()->tableHeaderView()->frame().height(), 400);
  ASSERT_NE(CountBadge::on(screen->wantButton()), nullptr);
  EXPECT_EQ(CountBadge::on(screen->navShareButton())->text(), "20");
  // At offset 0 the bar is in its clear state over the picture.
  EXPECT_TRUE(screen->navHeadState());
  saveDetail("detail_top.png");

  TableView* table = screen->tableView();
  // One point past the header height, the picture lies fully above the bar. The bar turns solid,
  // and the want button moves from the page to the top bar.
  table->setContentOffset(QPointF(0, table->tableHeaderView()->frame().height() + 1));
  advance(0.1);
  EXPECT_FALSE(screen->navHeadState());
  EXPECT_TRUE(screen->wantButton()->isHidden());
  EXPECT_FALSE(screen->navWantButton()->isHidden());
  saveDetail("detail_scrolled.png");
  table->setContentOffset(QPointF(0, 0));
  advance(0.1);
  EXPECT_TRUE(screen->navHeadState());
}

// Pulled down, the header picture stretches over the space above it (no
// grey gap); let go, it springs back to its height.
TEST_F(SellerDetailTest, PullingDownStretchesTheHeaderPicture) {
  ASSERT_TRUE(signInSandbox());
  SellerDetailViewController* screen = push("1001");
  ASSERT_TRUE(screen->hasHeaderPicture());
  TableView* table = screen->tableView();
  // Drag down 160 points: the table follows at half speed.
  View* picture = screen->headerView();
  ASSERT_NE(picture, nullptr);
  // At rest the picture spans the full 375-point width at the origin and is exactly as tall as the
  // table header.
  const QRectF resting = picture->frame();
  EXPECT_EQ(resting, QRectF(0, 0, 375, table->tableHeaderView()->frame().height()));
  // Eight 20-point moves, 0.02 s apart, drag 160 points. At half speed that is about -80; the test
  // only requires the offset to go below -60.
  const QPointF from(187, 250);
  Touch::press(table, from);
  for (int i = 1; i <= 8; ++i) {
    Touch::move(table, from + QPointF(0, 20 * i));
    advance(0.02);
  }
  ASSERT_LT(table->contentOffset().y(), -60);
  saveDetail("detail_pulled.png");
  // Checks 10 and 40 points from the top and 4 points above the bottom of the opened gap, which is
  // -offset tall, so the whole uncovered strip must show picture.
  for (double y : {10.0, 40.0, -table->contentOffset().y() - 4}) {
    SCOPED_TRACE(y);
    EXPECT_TRUE(showsPicture(QPointF(187, y)));
  }
  // The release point matches the last move. After 1 s, both the offset and the picture frame must
  // be back at rest.
  Touch::release(table, from + QPointF(0, 160));
  advance(1);
  EXPECT_EQ(table->contentOffset().y(), 0);
  EXPECT_EQ(picture->frame(), resting);
  saveDetail("detail_pulled_back.png");
}

// The top bar is clear while the header picture lies under all of it and
// turns solid as soon as the picture has slid behind it: no rows through a
// clear bar, no picture under a solid one.
TEST_F(SellerDetailTest, TopBarTurnsSolidAsThePictureLeavesIt) {
  ASSERT_TRUE(signInSandbox());
  SellerDetailViewController* screen = push("1001");
  ASSERT_TRUE(screen->hasHeaderPicture());
  TableView* table = screen->tableView();
  const double h = table->tableHeaderView()->frame().height();
  const double bar = SellerDetailViewController::kTopBarHeight;
  // Sweeps offsets in 2-point steps from 20 before h - bar (where the picture's bottom meets the
  // bar's bottom) to 10 past the header. For h = 400 the sweep runs from 380 - bar to 410. A clear
  // bar must have picture just above its bottom edge; a solid bar must have none just below it.
  for (double offset = h - bar - 20; offset <= h + 10; offset += 2) {
    SCOPED_TRACE(offset);
    table->setContentOffset(QPointF(0, offset));
    advance(0.05);
    if (screen->navHeadState())
      EXPECT_TRUE(showsPicture(QPointF(4, bar - 2)));  // down to the bar's bottom
    else
      EXPECT_FALSE(showsPicture(QPointF(4, bar + 2)));  // the rows below the bar
  }
  // Pins the switch exactly at h - bar: one point before it the bar is clear, one point after it
  // the bar is solid.
  table->setContentOffset(QPointF(0, h - bar - 1));
  advance(0.05);
  EXPECT_TRUE(screen->navHeadState());
  table->setContentOffset(QPointF(0, h - bar + 1));
  advance(0.05);
  EXPECT_FALSE(screen->navHeadState());
  saveDetail("detail_bar_solid.png");
}

TEST_F(SellerDetailTest, ShopModeMakesNoAdCalls) {
  // Shop mode has no bottom input bar, no want button and no comment or prize requests, and its
  // first row is 77 high instead of 140.
  SellerDetailViewController* screen =
      open("501", SellerDetailViewController::kSellerDetailIdentify);
  ASSERT_TRUE(screen->currentModel());
  EXPECT_EQ(screen->bottomView(), nullptr);
  EXPECT_TRUE(screen->wantButton()->isHidden());
  EXPECT_EQ(requestsTo("/wlp/comment_618/list.do"), 0);
  EXPECT_EQ(requestsTo("/wlp/mouserprize_618/queryUnExchangePrizeByUser.do"), 0);
  EXPECT_DOUBLE_EQ(screen->heightForRow(nullptr, {0, 0}), 77);
  saveDetail("detail_shop.png");
  // A shop share still shows the picker with no hint and reports success, but it never calls
  // shareToApp, and its text carries the download-address line.
  screen->navShareButtonPressed();
  EXPECT_EQ(share->picker.hints, QList{ShakeShareService::PickerHint::None});
  EXPECT_TRUE(share->extraShakes.isEmpty());  // a shop id is no ad id
  EXPECT_EQ(alertText(), SellerDetailViewController::kShareSuccessText);
  EXPECT_TRUE(share->text.contains("下载地址："));
}

TEST_F(SellerDetailTest, FailedLoadLeavesAnEmptyTable) {
  // The sandbox returns no detail for 9999: no model, zero rows and an alert with an empty title.
  // Later tests open 9999 to get a blank screen and then feed it a page with showPage.
  SellerDetailViewController* screen = open("9999", SellerDetailViewController::kAdvDetailIdentify);
  EXPECT_FALSE(screen->currentModel());
  EXPECT_EQ(screen->tableView()->numberOfRows(0), 0);
  ASSERT_FALSE(FLAlertView::alertsOnScreen().isEmpty());
  EXPECT_TRUE(FLAlertView::alertsOnScreen().last()->titleLabel()->text().isEmpty());
}

TEST_F(SellerDetailTest, RowsAndHeightsByModeAwardsAndComments) {
  struct Case {
    const char* name;
    bool adMode;
    int awards;
    int comments;
    int rows;
  };
  // Ad mode with no awards stays at 4 rows even when comments arrive. With 2 awards it has 5 rows,
  // and 7 once a comment page arrives. Shop mode stays at 4 rows whatever the awards.
  const QList<Case> cases = {{"ad, no awards, no comments", true, 0, 0, 4},
                             {"ad, no awards, comments", true, 0, 3, 4},
                             {"ad, awards, no comments", true, 2, 0, 5},
                             {"ad, awards, one comment", true, 2, 1, 7},
                             {"shop, awards", false, 2, 0, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SellerDetailViewController* screen =
        open("9999", c.adMode ? SellerDetailViewController::kAdvDetailIdentify
                              : SellerDetailViewController::kSellerDetailIdentify);
    QVariantList awards;
    for (int i = 0; i < c.awards; ++i)
      awards << award("1", "0", "0");
    // showPage skips the network. Passing detailKey() lets the model decrypt the encrypted award
    // fields.
    screen->showPage(AdvDetailModel::initWithDic({{"advid", "1"}, {"small", awards}}, detailKey()));
    QList<TableModel> page;
    for (int i = 0; i < c.comments; ++i)
      page << TableModel::fromItem(commentItem(QString::number(i)));
    screen->showComments(page);
    screen->showComments({});  // an empty page keeps the rows
    EXPECT_EQ(screen->numberOfRows(nullptr, 0), c.rows);
    // Row 0 is 140 high in ad mode and 77 in shop mode, row 1 is always 40, and row 2 is 100 when
    // it holds an award.
    EXPECT_DOUBLE_EQ(screen->heightForRow(nullptr, {0, 0}), c.adMode ? 140 : 77);
    EXPECT_DOUBLE_EQ(screen->heightForRow(nullptr, {0, 1}), 40);
    if (c.awards > 0) {
      EXPECT_DOUBLE_EQ(screen->heightForRow(nullptr, {0, 2}), 100);
    }
    if (c.adMode && c.comments == 1) {  // the second comment row is empty
      // With 2 awards and one comment, row 6 (awards + 4) is the empty second comment row.
      EXPECT_DOUBLE_EQ(screen->heightForRow(nullptr, {0, c.awards + 4}), 0);
    }
    if (c.adMode && c.comments > 0) {
      // Row awards + 3 is the first comment row, so it has height once any comment has been shown.
      EXPECT_GT(screen->heightForRow(nullptr, {0, c.awards + 3}), 0);
    }
  }
}

TEST_F(SellerDetailTest, StockRuleAndRouting) {
  struct Case {
    const char* name;
    QVariantMap award;
    QString alert;    // the alert shown, or empty
    QString missing;  // the route reported missing, or empty
  };
  const QString soldOut = "该奖品已兑完";
  const QString late = "您下手慢了,该商品已出售完,请选购其它商品";
  // Both stocks at 0 alert sold out. With coins at 0 but money stock left, it routes straight to
  // the pay screen. Coins in stock with isrmbbuy "1" open the pay-type pop view even when the
  // money stock is 0. isrmbbuy "0" goes to the pay screen, and "2" alerts the late message. The
  // last column is the name added to the inherited missing list.
  const QList<Case> cases = {
      {"both stocks 0", award("0", "1", "0"), soldOut, ""},
      {"money only", award("0", "1", "2"), "", "Pay/PrizePayTableViewController"},
      {"both ways", award("3", "1", "2"), "", "nib/PrizePayTypePopView"},
      {"both ways, money gone", award("3", "1", "0"), "", "nib/PrizePayTypePopView"},
      {"coins only", award("3", "0", "0"), "", "Pay/PrizePayTableViewController"},
      {"coins, odd isrmbbuy", award("3", "2", "0"), late, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SellerDetailViewController* screen =
        open("9999", SellerDetailViewController::kAdvDetailIdentify);
    // Clears the alert from the failed 9999 load, so alertText() sees only the purchase's alert.
    while (!FLAlertView::alertsOnScreen().isEmpty()) {
      FLAlertView::dismissNewest();
      advance(0.5);
    }
    // missing is reset for each case, because the expectation compares the whole list.
    missing.clear();
    screen->showPage(AdvDetailModel::initWithDic({{"advid", "1"}, {"small", QVariantList{c.award}}},
                                                 detailKey()));
    // Row 2 is the first award row, after rows 0 and 1.
    screen->handleSellerAwardCellPurchaseEvent({0, 2});
    EXPECT_EQ(alertText(), c.alert);
    EXPECT_EQ(missing, c.missing.isEmpty() ? QStringList() : QStringList{c.missing});
  }
}

TEST_F(SellerDetailTest, PriceLineAndDetailRoute) {
  // The prize area's detail, opened through its route.
  Storyboard::registerScreen("PrizeDetail", "PrizeDetailsViewController",
                             [] { return new PrizeDetailsViewController; });
  // Fills the prize-detail route with a push onto the screen's navigation stack. The scope guard
  // empties the route when the test ends, so later tests find it unfilled.
  Routes::prizeDetail.fill(
      [](ViewController& from, PrizeDetailInputs in) { PoolScreens::pushPrizeDetail(&from, in); });
  const auto unfill = qScopeGuard([] { Routes::prizeDetail.fill({}); });
  SellerDetailViewController* screen = open("9999", SellerDetailViewController::kAdvDetailIdentify);
  screen->showPage(AdvDetailModel::initWithDic(
      {{"advid", "1"}, {"small", QVariantList{award("3", "1", "2"), award("0", "1", "0")}}},
      detailKey()));
  advance(0.2);
  // Rows 2 and 3 hold the two awards in the order given to showPage.
  auto* both = static_cast<SellerAwardTableViewCell*>(screen->tableView()->cellForRow({0, 2}));
  auto* gone = static_cast<SellerAwardTableViewCell*>(screen->tableView()->cellForRow({0, 3}));
  ASSERT_TRUE(both && gone);
  // A buyable award with money allowed shows the money price, an "or" line and the coin price,
  // separated by line breaks.
  EXPECT_EQ(both->awardPrice()->text(), "￥9.90元\n或\n100个摇币");
  EXPECT_FALSE(both->imagePurchase()->isHidden());
  // A sold-out award hides its purchase image and shows a sold-out label, yet still shows the
  // shake count taken from advcount 3.
  EXPECT_EQ(gone->awardPrice()->text(), "已售罄");
  EXPECT_TRUE(gone->imagePurchase()->isHidden());
  EXPECT_EQ(gone->shakeCount()->text(), "可摇3个");

  gone->intoAwardDetailAction();  // sold out still opens the detail
  advance(0.5);
  auto* detail = qobject_cast<PrizeDetailsViewController*>(
      screen->navigationController()->topViewController());
  ASSERT_NE(detail, nullptr);
  // The detail opened from this route receives from-type 3 and status 0.
  EXPECT_EQ(detail->prizeFromType(), 3);
  EXPECT_EQ(detail->prizeStatusType(), 0);
}

TEST_F(SellerDetailTest, WantGateSuccessAndRefusal) {
  SellerDetailViewController* screen = open("1001", SellerDetailViewController::kAdvDetailIdentify);
  int gate = 0;
  // Counts gate calls and answers with the real sign-in state. The first wantThisAdv, made before
  // sign-in, passes the gate once and sends no request.
  HomeShell::shared().judgeLogin = [&](ViewController*) {
    ++gate;
    return UserInfoItem::sharedUser().isLogin();
  };
  screen->wantThisAdv();
  EXPECT_EQ(gate, 1);
  EXPECT_EQ(requestsTo("/wlp/iWant_618/add.do"), 0);

  ASSERT_TRUE(signInSandbox());
  screen->wantThisAdv();
  // Waits for the want request to be counted and for the progress HUD to hide, so the count and
  // badge have settled.
  ASSERT_TRUE(Settle::until(
      [&] { return requestsTo("/wlp/iWant_618/add.do") == 1 && !ProgressHUD::isVisible(); }));
  // The want count goes from 10 to 11 on success, and the badge shows the new count.
  EXPECT_EQ(screen->advWantCount(), "11");
  EXPECT_TRUE(screen->isWanted());
  EXPECT_EQ(CountBadge::on(screen->wantButton())->text(), "11");

  screen->wantThisAdv();  // the sandbox refuses a second want
  ASSERT_TRUE(Settle::until([&] { return requestsTo("/wlp/iWant_618/add.do") == 2; }));
  // The refused want leaves the count at 11.
  EXPECT_EQ(screen->advWantCount(), "11");

  // The next top-bar change marks the top-bar want button too.
  screen->updateNavHeadState(false);
  // The same call clears isWanted, while the top-bar badge keeps showing 11.
  EXPECT_FALSE(screen->isWanted());
  EXPECT_EQ(CountBadge::on(screen->navWantButton())->text(), "11");
}

// The share button's picker has no hint line in either mode; the picture
// shared is the detail the user saw, not the picker over it.
TEST_F(SellerDetailTest, ShareEarnsTheAdsExtraShake) {
  SellerDetailViewController* screen = open("1001", SellerDetailViewController::kAdvDetailIdentify);
  share->picker.platform.clear();  // closed sheet: nothing
  Touch::tap(screen->navShareButton());
  // A pick with no platform shows no alert.
  EXPECT_TRUE(FLAlertView::alertsOnScreen().isEmpty());
  share->picker.platform = "sinaWeibo";
  Touch::tap(screen->navShareButton());
  using Hint = ShakeShareService::PickerHint;
  // Each tap shows the picker once with no hint, including the tap whose sheet was closed.
  EXPECT_EQ(share->picker.hints, (QList<Hint>{Hint::None, Hint::None}));
  ASSERT_FALSE(share->picture.isNull());
  // The captured picture must not contain the picker sheet, so the screen is grabbed before the
  // sheet covers it.
  EXPECT_FALSE(PickerUnderSheet::showsSheet(share->picture));
  // Exactly one extra shake is earned, for ad 1001. The share count goes from 20 to 21 in both the
  // label and the badge.
  EXPECT_EQ(share->extraShakes, QStringList{"1001"});
  EXPECT_EQ(screen->shareCount(), "21");
  EXPECT_EQ(CountBadge::on(screen->navShareButton())->text(), "21");
  // The shared text joins the screen's shop-name line with a fixed invitation sentence.
  EXPECT_EQ(share->text,
            "味道小馆 招牌套餐 奖品在免费摇奖平台（蕨光灯APP）等您来拿，先到先摇，奖品多多！");
  EXPECT_EQ(share->title, "蕨光灯");
}

TEST_F(SellerDetailTest, CommentHeadOpensTheListAndNamesTag) {
  SellerDetailViewController* screen = open("1001", SellerDetailViewController::kAdvDetailIdentify);
  const int n = int(screen->currentModel()->awards().size());
  const TableModel first = screen->statusFrames().first().tableModel();
  // Adds an "@name" tag to the input bar and makes that comment the parent of the next reply.
  screen->relpyName("甲", first);
  EXPECT_EQ(screen->bottomView()->tagsControl()->tags(), QStringList{"@甲"});
  EXPECT_EQ(screen->bottomView()->commentsParentId(), first.commentsId);
  // Row n + 2 is the comment head row, just before the first comment row at n + 3. Selecting it
  // pushes another screen.
  screen->didSelectRow(screen->tableView(), {0, n + 2});
  advance(0.5);
  EXPECT_NE(screen->navigationController()->topViewController(), screen);
}

// A comment sent from the detail's input bar shows as its first comment row
// once the server took it.
TEST_F(SellerDetailTest, SentCommentShowsInTheRows) {
  ASSERT_TRUE(signInSandbox());
  SellerDetailViewController* screen = open("1001", SellerDetailViewController::kAdvDetailIdentify);
  CommentInputBar* bar = screen->bottomView();
  // Types text into the tag control's input field, then taps reply. The wait covers both the post
  // and the comment reload it starts.
  bar->tagsControl()->tagInputField()->setText("门店几点开门");
  ASSERT_TRUE(Touch::tap(bar->replyBtn()));
  ASSERT_TRUE(Settle::until([&] { return !bar->isPosting() && screen->pendingLoads() == 0; }));
  ASSERT_FALSE(screen->statusFrames().isEmpty());
  EXPECT_EQ(screen->statusFrames().first().tableModel().text, "门店几点开门");
}

}  // namespace

namespace {

// The URL opener records every URL and reports success. TearDown drains alerts and clears the
// opener and geocoder hooks so later tests get the defaults.
class ContactRowTest : public HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    UrlOpener::setHandler([this](const QUrl& url) {
      opened << url;
      return true;
    });
  }
  void TearDown() override {
    while (!FLAlertView::alertsOnScreen().isEmpty()) {
      FLAlertView::dismissNewest();
      advance(0.5);
    }
    UrlOpener::setHandler({});
    AdvDetailTableViewCell::setGeocoder({});
    HomeTest::TearDown();
  }
  static FLAlertView* alert() {
    const auto alerts = FLAlertView::alertsOnScreen();
    return alerts.isEmpty() ? nullptr : alerts.last();
  }
  // Fires the TouchUpInside action of the newest alert's button at index, then advances 0.5 s. An
  // alert must be on screen, because alert() returns null otherwise.
  static void tap(int index) {
    alert()->buttons().at(index)->sendActionsForControlEvents(Button::TouchUpInside);
    advance(0.5);
  }
  QList<QUrl> opened;
};

TEST_F(ContactRowTest, MissingValuesDimAndSay) {
  // The cell is placed straight in the window, without a table.
  auto* cell = new AdvDetailTableViewCell;
  window->addSubview(cell);
  // With no WeChat account or website set, both controls are dimmed to 0.4, and each action shows
  // an explanatory alert instead of copying.
  EXPECT_DOUBLE_EQ(cell->weiChat()->alpha(), 0.4);
  EXPECT_DOUBLE_EQ(cell->guanwangLabel()->alpha(), 0.4);
  cell->weiChatAction();
  EXPECT_EQ(alert()->msgLabel()->text(), "该商家暂时未提供微信公众账号！");
  FLAlertView::dismissNewest();
  advance(0.5);
  cell->urlAction();
  EXPECT_EQ(alert()->msgLabel()->text(), "该商家暂时未提供官方网站链接！");
  FLAlertView::dismissNewest();
  advance(0.5);
  // Setting a number restores alpha 1.0. The action then shows a titled alert whose first button
  // copies the number.
  cell->setWeiChatNumber("wx_501");
  EXPECT_DOUBLE_EQ(cell->weiChat()->alpha(), 1.0);
  cell->weiChatAction();
  EXPECT_EQ(alert()->titleLabel()->text(), "微信公众号");
  tap(0);
  EXPECT_EQ(Pasteboard::string(), "wx_501");
}

TEST_F(ContactRowTest, PhoneOpensThePhonePopUp) {
  auto* cell = new AdvDetailTableViewCell;
  window->addSubview(cell);
  cell->setPhoneNumber("0755-26001001");
  cell->callPhonePressed();
  advance(0.5);
  // Exactly one SellerLinkPhonesView appears under the window, carrying the cell's number.
  const auto shown = window->findChildren<SellerLinkPhonesView*>();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown.first()->getSellerPhone(), "0755-26001001");
  shown.first()->dismiss();
  advance(1);
}

TEST_F(ContactRowTest, WebSiteOpensEscapedThroughTheOpener) {
  auto* cell = new AdvDetailTableViewCell;
  window->addSubview(cell);
  // The URL contains non-ASCII characters and a space. Open percent-encodes them as UTF-8, while
  // copy keeps the raw text unchanged.
  cell->setOpendUrl("http://example.com/店铺 首页");
  cell->urlAction();
  EXPECT_EQ(alert()->titleLabel()->text(), "官方链接");
  tap(1);  // "打开"
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened.first().toEncoded(),
            "http://example.com/%E5%BA%97%E9%93%BA%20%E9%A6%96%E9%A1%B5");
  cell->urlAction();
  tap(0);  // "复制"
  EXPECT_EQ(Pasteboard::string(), "http://example.com/店铺 首页");
}

TEST_F(ContactRowTest, AddressCopiesOrMaps) {
  auto* cell = new AdvDetailTableViewCell;
  window->addSubview(cell);
  cell->setAddress("深圳市南山区科技园南路18号");
  cell->addressedPressed();
  EXPECT_EQ(alert()->titleLabel()->text(), "详细地址");
  tap(0);
  EXPECT_EQ(Pasteboard::string(), "深圳市南山区科技园南路18号");

  // No geocoding here: the error alert with "取消".
  cell->addressedPressed();
  // With no geocoder set, the second button gives a one-button error alert and opens nothing.
  tap(1);
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->buttons().size(), 1);
  EXPECT_TRUE(opened.isEmpty());
  FLAlertView::dismissNewest();
  advance(0.5);

  // A geocoder that answers at once with a map URL and an empty error string; the second button
  // then passes that URL to the opener.
  AdvDetailTableViewCell::setGeocoder([](const QString&, auto done) {
    done("https://www.openstreetmap.org/?mlat=22.54&mlon=113.95", QString());
  });
  cell->addressedPressed();
  tap(1);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened.first().host(), "www.openstreetmap.org");
}

}  // namespace
