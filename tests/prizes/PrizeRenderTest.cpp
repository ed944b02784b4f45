#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "PrizeTestSupport.h"
#include "payments/LotteryCreatOptions.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/TextField.h"
#include "prizes/PrizeExchangeCodeGotPopView.h"
#include "prizes/PrizeFetchTimeTableViewCell.h"
#include "prizes/PrizeGetWaysPopView.h"
#include "prizes/PrizeGiveUpPopView.h"
#include "prizes/PrizeGotMailPopView.h"
#include "prizes/PrizeGotOnlinePopView.h"
#include "prizes/PrizeGotToShopPopView.h"
#include "prizes/PrizeLotteryTicketPopView.h"

namespace {

class PrizeRenderTest : public PrizeUiTest {
 protected:
  void SetUp() override {
    PrizeUiTest::SetUp();
    PrizeFetchTimeTableViewCell::setClock(
        [] { return QDateTime(QDate(2015, 6, 10), QTime(12, 0)); });
  }
  void TearDown() override {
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
    ASSERT_TRUE(s->prizeInfo());
    save(c.file);
  }
  PrizeDetailsViewController* s = openDetail(1, 4, "", "EX10001");
  s->tableView()->setContentOffset(QPointF(0, 260));
  save("detail_held_scrolled");
}

TEST_F(PrizeRenderTest, PhoneSheet) {
  PrizeDetailsViewController* s = openDetail(1, 4, "", "EX10001");
  s->showPhoneSheet("商家电话", s->prizeInfo()->msisdn());
  save("phone_sheet");
}

TEST_F(PrizeRenderTest, PopUps) {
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
    p->dismissnow();
    advance(0.1);
  }
  LotteryCreatOptions::setDefaultGenerator(nullptr);
}
