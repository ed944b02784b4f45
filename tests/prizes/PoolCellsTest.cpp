/*
 * Tests for the prize-pool cells and the static helpers behind them. Each test lists its cases as
 * plain structs and turns each case's field map into an item through `initWithDataDic`. It feeds
 * the item to a cell or a static planner, then checks texts, colours and which views are hidden.
 * The `UiTest` fixture supplies `advance()`, which moves the main queue's clock, so the countdown
 * cells can be stepped through time without waiting.
 */
#include <gtest/gtest.h>

#include "core/ui/UIColorHexBinary.h"
#include "platform/MainQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/UiTestSupport.h"
#include "prizes/ExchangeCenterViewController.h"
#include "prizes/ImageSwipeView.h"
#include "prizes/PrizeNeedPayTableViewCell.h"
#include "prizes/PrizeNotConvertedTableViewCell.h"
#include "prizes/PrizeOutTimeCell.h"
#include "prizes/PrizePoolViewController.h"
#include "prizes/PrizeTableViewCell.h"

namespace {

using PoolCellsTest = UiTest;

// Lets each case list only the keys it cares about; keys left out are simply absent from the item.
UserPrizeOtherItem prize(const QVariantMap& fields) {
  return UserPrizeOtherItem::initWithDataDic(fields);
}

TEST_F(PoolCellsTest, NotConvertedLooks) {
  // Finished states (handed out, sold) are expected in this green; states still in progress are
  // expected in `Qt::red`.
  const QColor green = UIColorHexBinary::colorWithHexBinary("25D911");
  struct Case {
    const char* what;
    int type;
    QVariantMap fields;
    QString time, state;
    QColor colour;
    QString price;  // "" hidden
    // `give`, `grey` and `badge` are the expected visibility of the give button, the content mask
    // and the level label.
    bool stamp, give, grey, badge;
  };
  const QVariantMap base{{"name", "蓝牙耳机"},
                         {"validtime", "2015-12-31 23:59:59"},
                         {"exchangetime", "2015-06-01 10:00:00"},
                         {"exprietime", "2015-09-30 23:59:59"},
                         {"dealpoints", "300"},
                         {"prizelevel", "1"}};
  // `QVariantMap::insert(map)` replaces keys already in `base`, so `{"prizelevel", "?等奖"}`
  // overrides the base's "1" instead of adding a second entry.
  auto with = [&](QVariantMap extra) {
    QVariantMap m = base;
    m.insert(extra);
    return m;
  };
  // The time line depends on the type: type 0 shows `validtime` as a deadline, type 1 shows
  // `exchangetime`, and type 2 shows `exprietime`. A level of "?等奖" hides the badge.
  const QList<Case> cases{
      {"not exchanged", 0, base, "截止时间:2015-12-31 23:59:59", "", Qt::red, "", false, true,
       false, true},
      {"handed out", 1, with({{"isaward", 1}}), "兑奖时间:2015-06-01 10:00:00", "【已发放】", green,
       "", false, false, true, true},
      {"in hand", 1, with({{"isaward", 0}}), "兑奖时间:2015-06-01 10:00:00", "【处理中】", Qt::red,
       "", false, false, false, true},
      {"sold", 2, with({{"issale", "1"}}), "截止时间:2015-09-30 23:59:59", "【已出售】", green,
       "售价:300摇币", false, false, true, true},
      {"on sale, no level", 2, with({{"issale", "0"}, {"prizelevel", "?等奖"}}),
       "截止时间:2015-09-30 23:59:59", "【出售中】", Qt::red, "售价:300摇币", false, false, false,
       false},
  };
  // Reusing one cell checks that each update undoes the previous case; for example, the mask shown
  // for "handed out" must hide again for "in hand".
  PrizeNotConvertedTableViewCell cell;  // one cell for every case: reuse
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cell.setPrizeType(c.type);
    cell.updatePrizeData(prize(c.fields));
    EXPECT_EQ(cell.prizeNameLabel()->text(), "蓝牙耳机");
    EXPECT_EQ(cell.prizeTimeLimit()->text(), c.time);
    // The state label is hidden only for type 0, so its text and colour are checked only for the
    // other types.
    EXPECT_EQ(cell.prizeStateLabel()->isHidden(), c.type == 0);
    if (c.type != 0) {
      EXPECT_EQ(cell.prizeStateLabel()->text(), c.state);
      EXPECT_EQ(cell.prizeStateLabel()->textColor(), c.colour);
    }
    EXPECT_EQ(cell.prizePrice()->isHidden(), c.price.isEmpty());
    if (!c.price.isEmpty()) {
      EXPECT_EQ(cell.prizePrice()->text(), c.price);
    }
    EXPECT_EQ(cell.givingBtn()->isHidden(), !c.give);
    EXPECT_EQ(cell.contentMaskView()->isHidden(), !c.grey);
    EXPECT_EQ(cell.prizeLevelLabel()->isHidden(), !c.badge);
    // The exchanged look shows the stamp, grey when handed out.
    EXPECT_EQ(cell.prizeImageState()->isHidden(), c.type != 1);
  }
  // The give button hands the item over only to a delegate.
  struct Giving : PrizeNotConvertedTableViewCellDelegate {
    QString got;
    void didGivingWithPrizeNotConvertedTableViewCell(const UserPrizeOtherItem* item) override {
      got = item->exchangeid();
    }
  } giving;
  // With no delegate set, the first tap must do nothing; after the delegate is set, the second tap
  // passes the item, and `got` receives its exchangeid "EX1".
  cell.setPrizeType(0);
  cell.updatePrizeData(prize({{"exchangeid", "EX1"}}));
  cell.givingBtn()->sendActionsForControlEvents(Button::TouchUpInside);
  cell.delegate = &giving;
  cell.givingBtn()->sendActionsForControlEvents(Button::TouchUpInside);
  EXPECT_EQ(giving.got, "EX1");
}

TEST_F(PoolCellsTest, UnpaidCellTextsAndCountdownAcrossReuse) {
  struct Case {
    QVariantMap fields;
    QString name, title, countdown;
  };
  // `passtimesec` counts seconds and may be a string or a number. 3725 = 1h 2m 5s gives "00天
  // 01:02:05"; 90061 = 86400 + 3600 + 60 + 1 gives "01天 01:01:01"; a missing value reads as zero.
  // A non-empty `goodsname` replaces the name and changes the button title, while an empty one
  // falls back to `name`.
  const QList<Case> cases{
      {{{"name", "耳机"}, {"goodsname", "运动耳机"}, {"passtimesec", "3725"}},
       "运动耳机",
       "马上使用",
       "00天 01:02:05"},
      {{{"name", "耳机"}, {"goodsname", ""}, {"passtimesec", 90061}},
       "耳机",
       "马上支付",
       "01天 01:01:01"},
      {{{"name", "耳机"}}, "耳机", "马上支付", "00天 00:00:00"},
  };
  for (const Case& c : cases) {
    // A fresh cell per case, so no countdown carries over from one case to the next.
    PrizeNeedPayTableViewCell cell;
    QVariantMap f = c.fields;
    f.insert({{"prizeprice", "59.00"}, {"discount", "8"}, {"prizelevel", "?等奖"}});
    cell.updatePrizeData(prize(f));
    EXPECT_EQ(cell.prizeName()->text(), c.name);
    EXPECT_EQ(cell.purchase()->title(), c.title);
    EXPECT_EQ(cell.payLimitTime()->text(), c.countdown);
    EXPECT_EQ(cell.neefPayCash()->text(), "￥59.00");
    EXPECT_EQ(cell.prizeZhe()->text(), "8折");
    // The unpaid cell shows every level, "?等奖" included.
    EXPECT_FALSE(cell.prizeLevel()->isHidden());
  }

  // The deadline comes from the list; a refill of a reused cell keeps it.
  const double deadline = MainQueue::main().now() + 10;
  const UserPrizeOtherItem item = prize({{"payid", "P1"}, {"passtimesec", "10"}});
  PrizeNeedPayTableViewCell cell;
  cell.updatePrizeData(item, deadline);
  EXPECT_EQ(cell.payLimitTime()->text(), "00天 00:00:10");
  // 3 seconds on, 10 − 3 = 7 remain.
  advance(3);
  EXPECT_EQ(cell.payLimitTime()->text(), "00天 00:00:07");
  // Filling the cell with another order and then back with the first item and its deadline still
  // reads 7, not a fresh 10: the count follows the deadline handed in, not `passtimesec`.
  cell.updatePrizeData(prize({{"payid", "P2"}, {"passtimesec", "500"}}));
  cell.updatePrizeData(item, deadline);
  EXPECT_EQ(cell.payLimitTime()->text(), "00天 00:00:07");
  // Running 20 seconds past a deadline that was 7 seconds away clamps the display at zero; it does
  // not go negative.
  advance(20);
  EXPECT_EQ(cell.payLimitTime()->text(), "00天 00:00:00");
  // If the number of pending tasks does not grow while time advances, the cell's tick was not
  // rescheduled.
  const int pending = MainQueue::main().pendingCount();
  advance(5);
  EXPECT_LE(MainQueue::main().pendingCount(), pending);  // stopped at zero
  EXPECT_EQ(cell.payLimitTime()->text(), "00天 00:00:00");
}

TEST_F(PoolCellsTest, ExpiredIntervalText) {
  struct Case {
    QString from, to, text;
  };
  // Seconds are dropped: 3d 2h 30m 59s reads "3天2小时30分钟". A reversed pair is negative in each
  // part: −26h reads "-1天-2小时0分钟". A trailing ".0" on `from` is accepted, while an empty or
  // date-only `from` gives "".
  const QList<Case> cases{
      {"2015-03-01 10:00:00.0", "2015-03-04 12:30:59", "3天2小时30分钟"},
      {"2015-03-02 12:00:00", "2015-03-01 10:00:00", "-1天-2小时0分钟"},
      {"2015-03-01 10:00:00", "2015-03-01 10:00:59", "0天0小时0分钟"},
      {"", "2015-03-04 12:30:59", ""},
      {"2015-03-01", "2015-03-04 12:30:59", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PrizeOutTimeCell::intervalFromLastDate(c.from, c.to), c.text) << c.from.toStdString();

  // The cell counts from `exchangetime` to `validtime`, so it shows the same interval as the first
  // case above, and here it keeps a "?等奖" level visible.
  PrizeOutTimeCell cell;
  cell.updatePrizeData(prize({{"name", "台历"},
                              {"exchangetime", "2015-03-01 10:00:00.0"},
                              {"validtime", "2015-03-04 12:30:59"},
                              {"prizelevel", "?等奖"}}));
  EXPECT_EQ(cell.systemLabel()->text(), "系统自动删除倒计时3天2小时30分钟");
  EXPECT_EQ(cell.lastLab()->text(), "截止日期：2015-03-04 12:30:59");
  EXPECT_FALSE(cell.prizeLevel()->isHidden());
}

TEST_F(PoolCellsTest, PrizeListCellPriceMarksAndBadge) {
  struct Case {
    const char* what;
    QVariantMap fields;
    bool official;
    QString price, first, second, date;
    bool badge;
  };
  // When both coins and money are allowed, the price shows `dealpoints` and the coin mark takes
  // the first slot. With money only, "元" is added and the single mark sits in the second slot. The
  // date keeps only the date part of `exprietime`. The badge shows exactly when `prizecount` is
  // present, even if empty. Official rows show no price and only `prize_class_2_n`.
  const QList<Case> cases{
      {"coins first",
       {{"dealpoints", "120"},
        {"price", "9.9"},
        {"isexchange", "1"},
        {"isrmbbuy", "1"},
        {"exprietime", "2015-03-31 23:59:59"}},
       false,
       "价格:120",
       "prize_class_0_n",
       "prize_class_1_n",
       "2015-03-31",
       false},
      {"money only",
       {{"price", "9.9"}, {"isexchange", "0"}, {"isrmbbuy", "1"}, {"exprietime", "2015-03-31"}},
       false,
       "价格:9.9元",
       "",
       "prize_class_1_n",
       "2015-03-31",
       false},
      {"coins only, empty count",
       {{"dealpoints", "50"}, {"isexchange", "1"}, {"isrmbbuy", "0"}, {"prizecount", ""}},
       false,
       "价格:50",
       "",
       "prize_class_0_n",
       "",
       true},
      {"official",
       {{"isexchange", "1"}, {"isrmbbuy", "1"}, {"prizecount", "3"}},
       true,
       "",
       "",
       "prize_class_2_n",
       "",
       true},
      {"neither", {{"isexchange", "0"}, {"isrmbbuy", "0"}}, false, "", "", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrizeTableViewCell cell;
    cell.setIsOfficial(c.official);
    cell.updatePrizeData(ExchangePrizeItem::initWithDataDic(c.fields));
    EXPECT_EQ(cell.priceLabel()->text(), c.price);
    EXPECT_EQ(cell.endTimeLabel()->text(), c.date);
    EXPECT_EQ(cell.prizeLog1()->isHidden(), c.first.isEmpty());
    EXPECT_EQ(cell.prizeLog2()->isHidden(), c.second.isEmpty());
    // `marksFor` is checked on its own with a fresh item, against the same pair the cell's logos
    // were judged by.
    const auto marks =
        PrizeTableViewCell::marksFor(ExchangePrizeItem::initWithDataDic(c.fields), c.official);
    EXPECT_EQ(marks.first, c.first);
    EXPECT_EQ(marks.second, c.second);
    EXPECT_EQ(cell.prizeCountView()->isHidden(), !c.badge);
  }
}

TEST_F(PoolCellsTest, PoolRowPlans) {
  struct Case {
    const char* what;
    QString tab;
    QVariantMap fields;
    PrizePoolViewController::RowPlan::Cell cell;
    int look, from, status;
    QString ids;
    std::optional<QString> payID;
    double height;
  };
  using C = PrizePoolViewController::RowPlan::Cell;
  // On `kUnExchange`, a non-empty payid plans a `NeedPay` row: from type 5 with a goodsname or 4
  // without, no ids, height 261. An empty payid plans a held row of 230 keyed by its exchangeid.
  // On `kExchanged`, the row uses look 1, status 5 and height 261 whatever its payid. `kExpired`
  // gives an `OutTime` row, and `kMyTrade` uses look 2 with status 6.
  const QList<Case> cases{
      {"unpaid goods",
       "kUnExchange",
       {{"payid", "P1"}, {"goodsname", "耳机"}, {"exchangeid", "E1"}},
       C::NeedPay,
       0,
       5,
       3,
       "",
       QString("P1"),
       261},
      {"unpaid money",
       "kUnExchange",
       {{"payid", "P2"}, {"exchangeid", "E2"}},
       C::NeedPay,
       0,
       4,
       2,
       "",
       QString("P2"),
       261},
      {"held, empty payid",
       "kUnExchange",
       {{"payid", ""}, {"exchangeid", "E3"}},
       C::NotConverted,
       0,
       1,
       4,
       "E3",
       std::nullopt,
       230},
      {"held, no exchangeid", "kUnExchange", {}, C::NotConverted, 0, 1, 4, "", std::nullopt, 230},
      {"exchanged with a payid",
       "kExchanged",
       {{"payid", "P4"}, {"exchangeid", "E4"}},
       C::NotConverted,
       1,
       1,
       5,
       "E4",
       std::nullopt,
       261},
      {"expired", "kExpired", {{"exchangeid", "E5"}}, C::OutTime, 0, 1, 4, "E5", std::nullopt, 230},
      {"traded",
       "kMyTrade",
       {{"exchangeid", "E6"}},
       C::NotConverted,
       2,
       1,
       6,
       "E6",
       std::nullopt,
       230},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto plan = PrizePoolViewController::planFor(c.tab, prize(c.fields));
    EXPECT_EQ(plan.cell, c.cell);
    EXPECT_EQ(plan.prizeType, c.look);
    EXPECT_EQ(plan.fromType, c.from);
    EXPECT_EQ(plan.statusType, c.status);
    EXPECT_EQ(plan.prizeID, c.ids);
    EXPECT_EQ(plan.exchangeID, c.ids);
    EXPECT_EQ(plan.payID, c.payID);
    EXPECT_EQ(plan.height, c.height);
  }
}

TEST_F(PoolCellsTest, CarouselDotsAndMenuBySwitches) {
  // The dots are capped at 6: 8 pages give 6 dots, while up to 6 pages give one dot each.
  for (auto [pages, dots] : QList<QPair<int, int>>{{0, 0}, {1, 1}, {5, 5}, {6, 6}, {8, 6}})
    EXPECT_EQ(ImageSwipeView::dotsFor(pages), dots) << pages;

  ImageSwipeView swipe(QRectF(0, 0, 343, 171));
  QStringList urls;
  for (int i = 0; i < 8; ++i)
    urls << QString("http://127.0.0.1:1/banner%1.png").arg(i);
  swipe.updateCompereShowData(urls);
  EXPECT_EQ(swipe.numberOfPages(), 8);
  EXPECT_EQ(swipe.pageControl()->numberOfPages(), 6);
  struct Taps : ImageSwipeViewDelegate {
    QList<qint64> selected;
    void didSelectItemAtIndex(qint64 i, ImageSwipeView*) override { selected << i; }
  } taps;
  swipe.delegate = &taps;
  // Pages 5 to 7 all light the last dot, index 5.
  for (int page : {5, 6, 7}) {
    swipe.currentPageChanged(page);
    EXPECT_EQ(swipe.pageControl()->currentPage(), 5) << page;
  }
  swipe.currentPageChanged(2);
  EXPECT_EQ(swipe.pageControl()->currentPage(), 2);
  // Page 9 is past the 8 pages and is ignored, so the current index stays 2 and the tap reports 2.
  swipe.currentPageChanged(9);  // beyond the pages: nothing
  EXPECT_EQ(swipe.currentIndex(), 2);
  swipe.tapCurrentPage();
  EXPECT_EQ(taps.selected, QList<qint64>({2}));
  // An empty list clears the dots back to 0.
  swipe.updateCompereShowData({});
  EXPECT_EQ(swipe.pageControl()->numberOfPages(), 0);

  // Writes each entry as "title/cellId", so the order and the ids are compared together.
  auto titles = [](const QList<ExchangeCenterEntry>& menu) {
    QStringList t;
    for (const ExchangeCenterEntry& e : menu)
      t << e.title + "/" + QString::number(e.cellId);
    return t;
  };
  // The second flag adds the entry with id 4 and the first flag adds id 3; either way the ids keep
  // their order from 0 to 4, and only one entry carries an extra image.
  EXPECT_EQ(titles(ExchangeCenterViewController::logIconList(false, false)),
            QStringList({"奖品/0", "官方兑/1", "话费/2"}));
  EXPECT_EQ(titles(ExchangeCenterViewController::logIconList(false, true)),
            QStringList({"奖品/0", "官方兑/1", "话费/2", "免费赚摇币/4"}));
  EXPECT_EQ(titles(ExchangeCenterViewController::logIconList(true, true)),
            QStringList({"奖品/0", "官方兑/1", "话费/2", "彩票/3", "免费赚摇币/4"}));
  QStringList badges;
  for (const ExchangeCenterEntry& e : ExchangeCenterViewController::logIconList(true, true))
    if (!e.extraImage.isEmpty()) badges << e.extraImage;
  EXPECT_EQ(badges, QStringList({"exchangeCenter_ty_hot"}));
}

}  // namespace
