/*
 * Renders the prize detail screen, its action bars and its pop-ups into saved pictures, one file
 * per case, and checks that their texts read. The fixture fixes the fetch-time cell's clock to one
 * moment so time-based text draws the same each run, and clears it afterwards. picture grabs a
 * view's pixels from the window. contrastOf pictures a view with and without its text and hands
 * both to Contrast::strongest; each check asks for at least 4.5.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <functional>

#include "PrizeTestSupport.h"
#include "core/model/UserInfoItem.h"
#include "payments/LotteryCreatOptions.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Contrast.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/TextField.h"
#include "prizes/PrizeExchangeCodeGotPopView.h"
#include "prizes/PrizeFetchTimeTableViewCell.h"
#include "prizes/PrizeGetWaysPopView.h"
#include "prizes/PrizeGiveUpPopView.h"
#include "prizes/PrizeGotMailPopView.h"
#include "prizes/PrizeGotOnlinePopView.h"
#include "prizes/PrizeGotToShopPopView.h"
#include "prizes/PrizeLotteryTicketPopView.h"
#include "prizes/PrizeNotExchangedBottomView.h"

namespace {

// What a view shows, in window pixels.
QImage picture(Window* window, View* view) {
  // The view's bounds are mapped into window coordinates and rounded outward to whole pixels, so
  // the grab covers the entire view.
  return window->grab(view->convertRect(view->bounds(), window).toAlignedRect()).toImage();
}

// How a text stands out where it is drawn: its view pictured with and
// without it (`setText` takes it away and puts it back).
double contrastOf(Window* window, View* view, const std::function<void(bool)>& setText) {
  // The picture with the text comes first and the text is put back last, so the view ends as it
  // started.
  const QImage with = picture(window, view);
  setText(false);
  const QImage without = picture(window, view);
  setText(true);
  return Contrast::strongest(with, without);
}
double contrastOf(Window* window, Label* label) {
  const QString text = label->text();
  // The text is kept here so the callback can put it back after the blank picture.
  return contrastOf(window, label, [&](bool on) { label->setText(on ? text : QString()); });
}
double contrastOf(Window* window, Button* button) {
  const QString title = button->title();
  return contrastOf(window, button, [&](bool on) { button->setTitle(on ? title : QString()); });
}

class PrizeRenderTest : public PrizeUiTest {
 protected:
  void SetUp() override {
    PrizeUiTest::SetUp();
    PrizeFetchTimeTableViewCell::setClock(
        [] { return QDateTime(QDate(2015, 6, 10), QTime(12, 0)); });
  }
  void TearDown() override {
    // An empty function takes the fixed clock away again.
    PrizeFetchTimeTableViewCell::setClock({});
    PrizeUiTest::TearDown();
  }
};

}  // namespace

TEST_F(PrizeRenderTest, DetailWithEachBar) {
  struct Case {
    const char* file;
    int from, status;
    QString prizeId, exchangeId, payId;
  };
  // from and status pick which bar the detail shows; prizeId, exchangeId and payId pick the prize
  // it loads.
  const QList<Case> cases{
      {"detail_official_pay_bar", 0, 0, "8001", "", ""},
      {"detail_ad_prize_name_cell", 3, 0, "10011", "10011", ""},
      {"detail_unpaid_bar", 4, 2, "", "", "PAY7001"},
      {"detail_unpaid_use_now_bar", 5, 3, "", "", "PAY7001"},
      {"detail_held_bar", 1, 4, "", "EX10001", ""},
      {"detail_held_not_for_sale_bar", 1, 4, "", "EX10009", ""},
      {"detail_exchanged_lottery_bar", 1, 5, "", "EX10022", ""},
      {"detail_on_sale_bar", 1, 6, "", "EX10020", ""},
      {"detail_treasure_room", 2, 0, "PM500", "PM500", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    PrizeDetailsViewController* s = openDetail(c.from, c.status, c.prizeId, c.exchangeId, c.payId);
    // The prize must have loaded before the picture is saved, or the picture would show an empty
    // screen.
    ASSERT_TRUE(s->prizeInfo());
    save(c.file);
  }
  PrizeDetailsViewController* s = openDetail(1, 4, "", "EX10001");
  // Scrolled 260 points so rows pass under the held prize's bar.
  s->tableView()->setContentOffset(QPointF(0, 260));
  save("detail_held_scrolled");
}

// The action bar is opaque: whatever rows scroll under it, it looks the
// same, and its texts (an exchange code, lottery numbers, a pay deadline)
// and the captions of its grey buttons read against it.
TEST_F(PrizeRenderTest, ActionBarKeepsTheRowsOutOfItsTexts) {
  struct Case {
    const char* file;
    int from, status;
    QString exchangeId, payId;
    QString shows;
    QString greyButton;
  };
  const QList<Case> cases{
      {"bar_exchanged_lottery", 1, 5, "EX10022", "", "彩票:", "删除"},
      {"bar_unpaid_deadline", 4, 2, "", "PAY7001", "前支付", ""},
      {"bar_held", 1, 4, "EX10001", "", "", "放弃"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    PrizeDetailsViewController* s = pushDetail(c.from, c.status, "", c.exchangeId, c.payId);
    ASSERT_TRUE(s->prizeInfo());
    View* bar = s->buttomView();
    save(QString(c.file) + "_top");
    const QImage top = picture(window.get(), bar);
    s->tableView()->setContentOffset(QPointF(0, 150));
    save(QString(c.file) + "_scrolled");
    // Equal pixels before and after scrolling 150 points show the bar is opaque: no row drawn
    // under it shows through.
    EXPECT_EQ(picture(window.get(), bar), top);
    bool found = false;
    for (Label* label : bar->findChildren<Label*>()) {
      if (label->text().isEmpty()) continue;
      // found can only be set when the case names a text, so a case without one asserts nothing
      // was matched.
      found |= !c.shows.isEmpty() && label->text().contains(c.shows);
      EXPECT_TRUE(Touch::isVisibleToUser(label)) << label->text().toStdString();
      EXPECT_GE(contrastOf(window.get(), label), 4.5) << label->text().toStdString();
    }
    EXPECT_EQ(found, !c.shows.isEmpty()) << c.shows.toStdString();
    int grey = 0;
    for (Button* b : bar->findChildren<Button*>()) {
      // Only buttons titled greyButton are checked. With an empty greyButton the loop matches
      // untitled buttons, so expecting zero also asserts the bar has none.
      if (b->title() != c.greyButton) continue;
      ++grey;
      EXPECT_TRUE(Touch::isVisibleToUser(b));
      EXPECT_GE(contrastOf(window.get(), b), 4.5) << b->title().toStdString();
    }
    EXPECT_EQ(grey, c.greyButton.isEmpty() ? 0 : 1);
  }
}

// The fetch-way chooser and the lottery ticket, opened with the held prize's
// exchange button: the captions of their grey buttons read against them
// (the others are white on the theme colour).
TEST_F(PrizeRenderTest, ChooserAndLotteryCaptionsRead) {
  UserInfoItem::sharedUser().setIsbindPhone("1");
  QRandomGenerator seeded(7);
  // A seeded default generator makes the ticket's numbers the same each run; it is cleared at the
  // end so other tests draw as usual.
  LotteryCreatOptions::setDefaultGenerator(&seeded);
  struct Case {
    const char* file;
    QString exchangeId;
    QStringList captions;
  };
  const QList<Case> cases{
      {"ways_from_the_bar", "EX10005", {"暂不领取"}},
      {"lottery_from_the_bar", "EX10006", {"换一注", "取消"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    PrizeDetailsViewController* s = pushDetail(1, 4, "", c.exchangeId);
    ASSERT_TRUE(s->prizeInfo());
    // value(0) yields nullptr when the bar holds no such view, which the next assertion catches.
    auto* bar = s->buttomView()->findChildren<PrizeNotExchangedBottomView*>().value(0);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(Touch::tap(bar->exchangeBtn()));
    advance(0.5);
    const auto pops = window->findChildren<PrizePopView*>();
    // The exchange button must open exactly one pop-up, so the captions are read from the right
    // one.
    ASSERT_EQ(pops.size(), 1);
    save(c.file);
    int checked = 0;
    for (Button* b : pops.first()->box()->findChildren<Button*>()) {
      if (!c.captions.contains(b->title())) continue;
      ++checked;
      EXPECT_TRUE(Touch::isVisibleToUser(b)) << b->title().toStdString();
      EXPECT_GE(contrastOf(window.get(), b), 4.5) << b->title().toStdString();
    }
    // Each listed caption must have been found on a button in the box.
    EXPECT_EQ(checked, c.captions.size());
    pops.first()->dismissnow();
    advance(0.1);
  }
  LotteryCreatOptions::setDefaultGenerator(nullptr);
}

TEST_F(PrizeRenderTest, PhoneSheet) {
  PrizeDetailsViewController* s = openDetail(1, 4, "", "EX10001");
  s->showPhoneSheet("商家电话", s->prizeInfo()->msisdn());
  save("phone_sheet");
}

TEST_F(PrizeRenderTest, PopUps) {
  // A detail screen is opened first so each pop-up is pictured over it.
  openDetail(1, 4, "", "EX10001");
  QRandomGenerator seeded(7);
  LotteryCreatOptions::setDefaultGenerator(&seeded);
  struct Case {
    const char* file;
    std::function<PrizePopView*()> make;
  };
  const QList<Case> cases{
      {"popup_mail",
       [] {
         auto* p = new PrizeGotMailPopView;
         p->setPostage("10");
         p->nameTextField()->setText("李小明");
         return p;
       }},
      {"popup_shop_code", [] { return new PrizeGotToShopPopView; }},
      {"popup_online", [] { return new PrizeGotOnlinePopView; }},
      {"popup_exchange_code", [] { return new PrizeExchangeCodeGotPopView; }},
      {"popup_ways_mail_shop",
       [] {
         return new PrizeGetWaysPopView({1, 2});
       }},
      {"popup_ways_all",
       [] {
         return new PrizeGetWaysPopView({1, 2, 3, 4, 5, 6});
       }},
      {"popup_lottery", [] { return new PrizeLotteryTicketPopView; }},
      {"popup_give_up", [] { return new PrizeGiveUpPopView; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    PrizePopView* p = c.make();
    p->show();
    save(c.file);
    // Each pop-up is freed before the next, so every picture shows only one.
    p->dismissnow();
    advance(0.1);
  }
  LotteryCreatOptions::setDefaultGenerator(nullptr);
}
