/*
 * Renders the purchase screens and pop-ups into saved images, one image per state, using the
 * behaviour tests' fixture and fixed prize data. PurchaseScreens captures a coin purchase, a money
 * purchase using the balance, the two unpaid screens and an offer purchase. PopUps captures the
 * pay-type, sell and bank pop-ups on a fresh root. Each state is set up before save is called.
 * Each pop-up is dismissed before the next is shown, so every image holds only one.
 */
#include <gtest/gtest.h>

#include "PrizeBuyingTestSupport.h"
#include "platform/ui/TextField.h"
#include "prizes/PrizePayTypePopView.h"
#include "prizes/PrizeRecellView.h"
#include "prizes/PrizeSellPopView.h"

namespace {

// A separate fixture name lets gtest filters select the render tests apart from the behaviour
// tests.
class PrizeBuyingRenderTest : public PrizeBuyingTest {};

}  // namespace

TEST_F(PrizeBuyingRenderTest, PurchaseScreens) {
  QVariantMap fields = officialPrize();
  fields.insert("maxexcount", "3");
  fields.insert("rmbprice", "20.00");
  PrizePayTableViewController* coins = openPurchase(0, fields);
  coins->setPrizeNum(2);
  save("purchase_coins");

  // Set before openPurchase so the money screen has a balance to offer.
  UserInfoItem::sharedUser().setTotalbonus("56.50");
  PrizePayTableViewController* money = openPurchase(3, fields);
  money->setPrizeNum(3);
  money->useBalanceAction();
  save("purchase_money_balance");

  const QVariantMap unpaid{{"name", "蓝牙耳机"},
                           {"goodsname", "蓝牙耳机套装"},
                           {"prizeprice", "59.00"},
                           {"realprice", "129.00"},
                           {"prizeid", "P202"},
                           {"shopname", "蕨光灯旗舰店"},
                           {"pasttime", "3"},
                           {"starttime", "2015-06-01 00:00:00"},
                           {"endtime", "2015-12-31 23:59:59"},
                           {"imgpath", server->baseURL() + "/images/prize_gift.svg"}};
  // The image path points at the sandbox server so the picture can load before the snapshot.
  auto* rmb = new PrizeUseRMBPayViewController;
  rmb->setPrizeInfo(prize(unpaid));
  rmb->setPayID("PAY7001");
  push(rmb);
  save("unpaid_money");
  auto* ticket = new PrizeUsedTicketPayTableViewController;
  ticket->setPrizeInfo(prize(unpaid));
  ticket->setPayID("PAY7001");
  push(ticket);
  save("unpaid_ticket");

  auto* offer = new PrizeUserDealPayTableViewController;
  QVariantMap cup = officialPrize();
  cup.insert("name", "保温杯");
  offer->setPrizeInfo(prize(cup));
  offer->setUserDealInfo(AccountItem::initWithDataDic(QVariantMap{{"prizeid", "9003"},
                                                                  {"exchangeid", "80003"},
                                                                  {"dealpoints", "700"},
                                                                  {"userphone", "139****9000"}}));
  push(offer);
  save("offer_purchase");
}

TEST_F(PrizeBuyingRenderTest, PopUps) {
  auto* root = new ViewController;
  window->setRootViewController(root);
  advance(0.1);
  auto* payType = new PrizePayTypePopView;
  QVariantMap fields = officialPrize();
  // A coin stock of 0 leaves only the money button enabled in the image.
  fields.insert("excount", "0");
  payType->updatePrizeInfo(prize(fields));
  payType->show();
  save("popup_pay_type");
  payType->dismissnow();

  auto* sell = new PrizeSellPopView;
  sell->updateReferencePrize("40.00");
  sell->show();
  sell->numTextField()->setText("380");
  save("popup_sell");
  sell->dismissnow();

  auto* bank = new PrizeRecellView;
  bank->present(root->view());
  bank->setUserAccountName("李小明");
  bank->setUserAccount("6222020000000000123");
  save("bank_form");
  // The chooser slides in over the form for the second bank image.
  bank->toChooseBank();
  save("bank_chooser");
}
