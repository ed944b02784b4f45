/*
 * Tests the prize bottom bars, which sit on a screen and show its prize. Each bar observes a
 * screen object and updates its labels and buttons from prize-info and user-offer notifications
 * posted through the default NotificationCenter. The fixture posts as `screen` unless another
 * sender is given, so a bar only reacts to posts whose sender matches what it observes.
 * Separately, every button press is routed to the bar's delegate, which the Recorder captures in
 * order.
 */
#include <gtest/gtest.h>

#include "core/model/FLNotificationNames.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTestSupport.h"
#include "prizes/PrizeADPayBottomView.h"
#include "prizes/PrizeExchangedBottomView.h"
#include "prizes/PrizeNotExchangedBottomView.h"
#include "prizes/PrizeNotPayBottomView.h"
#include "prizes/PrizeUserDealBottomView.h"

namespace {

class PrizeBarsTest : public UiTest {
 protected:
  // One shared 375×60 frame for every bar; only the price layout width checks depend on it.
  QRectF frame{0, 0, 375, 60};
  QObject screen;
  // The sender defaults to `screen`; passing another object lets a test check that bars ignore
  // other screens.
  void postInfo(const QVariantMap& info, const QObject* from = nullptr) {
    NotificationCenter::defaultCenter().post(kNotificationPrizeInfoUpdate, info,
                                             from ? from : &screen);
  }
  void postOffer(const QVariantMap& offer) {
    NotificationCenter::defaultCenter().post(kNotificationUserSellPrizeInfoUpdate, offer, &screen);
  }
};

// Records the events a bar sends.
class Recorder : public QObject, public BasePrizeBottomViewDelegate {
 public:
  // Each override appends a distinct tag, so the list's order mirrors the order of presses.
  QStringList events;
  void adPayBottomPayAction(BasePrizeBottomView*) override { events << "pay"; }
  void notPayBottomPayAction(BasePrizeBottomView*) override { events << "notPay"; }
  void notExchangedBottomDeleteAction(BasePrizeBottomView*) override { events << "giveUp"; }
  void notExchangedBottomSellAction(BasePrizeBottomView*) override { events << "sell"; }
  void notExchangedBottomExchangeAction(BasePrizeBottomView*) override { events << "exchange"; }
  void givingBottomExchangeAction(BasePrizeBottomView*) override { events << "give"; }
  void exchangedBottomCopyAction(BasePrizeBottomView*) override { events << "copy"; }
  void exchangedBottomDeleteAction(BasePrizeBottomView*) override { events << "delete"; }
  void userDealBottomCancelAction(BasePrizeBottomView*) override { events << "cancel"; }
};

// A TouchUpInside action stands in for a real tap, which fires the bar's delegate callback.
void press(Button* b) {
  b->sendActionsForControlEvents(Button::TouchUpInside);
}

}  // namespace

// A coin price needs isexchange 1 and points, given as strings or numbers. A money price needs
// isexchange 0 with isrmbbuy 1 and rmbprice. Any other mix, including isexchange 2, leaves only
// the prefix.
TEST_F(PrizeBarsTest, PriceLineByCoinsAndMoney) {
  struct Case {
    const char* what;
    QVariantMap info;
    QString text;
  };
  // The bare prefix expected whenever no price can be built.
  const QString start = "售价:";
  const QList<Case> cases{
      {"coins", {{"isexchange", "1"}, {"points", "100"}}, "售价:100摇币起"},
      {"coins as a number", {{"isexchange", 1}, {"points", 100}}, "售价:100摇币起"},
      {"coins without points", {{"isexchange", "1"}}, start},
      {"money only",
       {{"isexchange", "0"}, {"isrmbbuy", "1"}, {"rmbprice", "9.90"}},
       "售价:9.90元起"},
      {"money without a price", {{"isexchange", "0"}, {"isrmbbuy", "1"}}, start},
      {"isexchange 2", {{"isexchange", "2"}, {"isrmbbuy", "1"}, {"rmbprice", "9"}}, start},
      {"no way", {{"isexchange", "0"}, {"isrmbbuy", "0"}, {"rmbprice", "9"}}, start},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh bar per case, so neither earlier info nor a lowest offer carries over.
    PrizeADPayBottomView bar(frame);
    bar.observe(&screen);
    postInfo(c.info);
    EXPECT_EQ(bar.priceLabel()->text(), c.text);
  }
}

// The lowest offer is final; prize data from another screen, or without user
// info, changes nothing.
TEST_F(PrizeBarsTest, LowestOfferStaysAndOtherScreensAreIgnored) {
  PrizeADPayBottomView before(frame), after(frame);
  before.observe(&screen);
  after.observe(&screen);
  postInfo({{"isexchange", "1"}, {"points", "100"}});
  EXPECT_EQ(after.priceLabel()->text(), "售价:100摇币起");
  // Once an offer of 80 arrives, later info with points 120 no longer replaces the line; the
  // minimum price is kept.
  postOffer({{"dealpoints", "80"}});
  postInfo({{"isexchange", "1"}, {"points", "120"}});
  EXPECT_EQ(after.priceLabel()->text(), "最低售价:80摇币起");
  EXPECT_TRUE(after.hasMinPrice());

  QObject otherScreen;
  PrizeADPayBottomView bar(frame);
  bar.observe(&screen);
  // A post sent from otherScreen, and one with an empty map, both leave the label at its starting
  // prefix.
  postInfo({{"isexchange", "1"}, {"points", "7"}}, &otherScreen);
  postInfo({});
  EXPECT_EQ(bar.priceLabel()->text(), "售价:");
}

TEST_F(PrizeBarsTest, UnpaidPriceDiscountAndDeadline) {
  struct Case {
    QVariant price;
    QString text;
  };
  // Prices show two decimals: 12.5 gives 12.50 and 1234567.891 rounds to 1234567.89. A missing or
  // non-numeric price gives 0.00.
  for (const Case& c : QList<Case>{{"12.5", "￥12.50"},
                                   {QVariant(), "￥0.00"},
                                   {"abc", "￥0.00"},
                                   {"1234567.891", "￥1234567.89"}}) {
    SCOPED_TRACE(c.text.toStdString());
    PrizeNotPayBottomView bar(frame);
    bar.observe(&screen);
    QVariantMap info{{"discount", "8"}, {"paypasstime", "30分钟内"}};
    if (c.price.isValid()) info.insert("prizeprice", c.price);
    postInfo(info);
    EXPECT_EQ(bar.priceLabel()->text(), c.text);
    // For every one of these texts the price width stays between kMinPriceWidth and
    // kMaxPriceWidth.
    EXPECT_GE(bar.priceLayout(), PrizeNotPayBottomView::kMinPriceWidth);
    EXPECT_LE(bar.priceLayout(), PrizeNotPayBottomView::kMaxPriceWidth);
    EXPECT_EQ(bar.discountLabel()->text(), "8折");
    EXPECT_EQ(bar.endTimeLabel()->text(), "30分钟内");
  }
  // For empty and one-character text the result is 31, the width of the given size.
  EXPECT_EQ(PrizeNotPayBottomView::hightChangedByText(QString(), QSizeF(31, 24), QFont()), 31);
  EXPECT_EQ(PrizeNotPayBottomView::hightChangedByText("1", QSizeF(31, 24), QFont()), 31);
}

TEST_F(PrizeBarsTest, SellButtonGoesForGoodAndExchangeLineByPrizeType) {
  PrizeNotExchangedBottomView held(frame);
  held.observe(&screen);
  // The sell button shows for issell 1. It hides once info without issell arrives, and stays
  // hidden even when issell 1 comes back.
  postInfo({{"issell", "1"}});
  EXPECT_FALSE(held.sellBtn()->isHidden());
  postInfo({{"name", "x"}});  // missing "issell"
  EXPECT_TRUE(held.sellBtn()->isHidden());
  postInfo({{"issell", "1"}});
  EXPECT_TRUE(held.sellBtn()->isHidden());

  PrizeExchangedBottomView done(frame);
  done.observe(&screen);
  // Prizetype 8 labels the code as a lottery line, type 2 as an exchange code, and a missing code
  // empties the label.
  postInfo({{"exchangecode", "03,09,12,20,27,31:07"}, {"prizetype", "8"}});
  EXPECT_EQ(done.exchangedInfoLabel()->text(), "彩票:\n03,09,12,20,27,31:07");
  postInfo({{"exchangecode", "FL1"}, {"prizetype", "2"}});
  EXPECT_EQ(done.exchangedInfoLabel()->text(), "兑换码:\nFL1");
  postInfo({{"prizetype", "2"}});
  EXPECT_EQ(done.exchangedInfoLabel()->text(), "");
}

// Every button sends its event to a live delegate; without one nothing happens.
TEST_F(PrizeBarsTest, ButtonsReportToTheDelegate) {
  auto recorder = std::make_unique<Recorder>();
  PrizeADPayBottomView pay(frame);
  PrizeNotPayBottomView notPay(frame);
  PrizeNotExchangedBottomView held(frame);
  PrizeExchangedBottomView done(frame);
  PrizeUserDealBottomView deal(frame);
  // All five bars share one delegate, so one list records every press in order.
  for (BasePrizeBottomView* b : QList<BasePrizeBottomView*>{&pay, &notPay, &held, &done, &deal})
    b->setDelegate(recorder.get());
  press(pay.payBtn());
  press(notPay.payBtn());
  press(held.deleteBtn());
  press(held.sellBtn());
  press(held.exchangeBtn());
  press(held.givingBtn());
  press(done.duplicateBtn());
  press(done.deleteBtn());
  press(deal.cancelBtn());
  // Each button maps to its own delegate method; held.deleteBtn reports as "giveUp" while
  // done.deleteBtn reports as "delete".
  EXPECT_EQ(recorder->events, QStringList({"pay", "notPay", "giveUp", "sell", "exchange", "give",
                                           "copy", "delete", "cancel"}));
  // Destroying the Recorder leaves the bar with no live delegate; the later presses, including one
  // with a plain QObject set as delegate, must do nothing.
  recorder.reset();
  press(pay.payBtn());  // the delegate is gone: nothing, no crash
  QObject notADelegate;
  pay.setDelegate(&notADelegate);
  press(pay.payBtn());
}
