// Purchases against the sandbox, from the pay button to the user's pool.
#include <gtest/gtest.h>

#include "PrizeBuyingTestSupport.h"
#include "api/DealModel.h"
#include "core/model/FLNotificationNames.h"

namespace {
// The notification names as QString, so postsNamed can count the posts made during a purchase.
const QString kPool = QString::fromLatin1(kFLNotificationForUserPoolUpdate);
const QString kInfo = QString::fromLatin1(kFLNotificationForUserInfoChanged);
const QString kSell = QString::fromLatin1(FLLiteralNotifications::kUpdateSellInfoList);
}  // namespace

TEST_F(PrizeBuyingTest, CoinPurchaseOfAnAdPrizeLandsInThePool) {
  const QVariantMap fields{
      {"name", "味道小馆代金券"},  {"points", "100"},        {"excount", "5"},
      {"maxexcount", "2"},         {"advid", "1001"},        {"rmbprice", "9.00"},
      {"starttime", "2024-01-01"}, {"endtime", "2030-12-31"}};
  PrizePayTableViewController* s = openPurchase(0, fields, "10011");
  s->setPrizeNum(2);
  // Two units at 100 points each give a sum of 200.
  EXPECT_EQ(s->priceSumLabel()->text(), "200");
  s->makeSureToPay();
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertText(), PrizePayFlow::kSuccessText);
  EXPECT_EQ(badge(), 1);
  EXPECT_EQ(poolNames().count("味道小馆代金券"), 2);
  QVariantMap* account = SandboxUsers::of(*server).byAccountId("10001");
  ASSERT_NE(account, nullptr);
  // After paying 200 coins the sandbox account reports 1080 points.
  EXPECT_EQ(account->value("allpoints").toString(), "1080");
}

TEST_F(PrizeBuyingTest, BalanceCoveredMoneyOrderLowersStockAndBalance) {
  UserInfoItem::sharedUser().setTotalbonus("56.50");
  PrizePayTableViewController* s = openPurchase(3, officialPrize());
  s->setPrizeNum(2);
  s->useBalanceAction();
  // A 56.50 balance covers the whole order, so nothing is left to pay.
  EXPECT_EQ(s->factPayLabel()->text(), "0.00元");
  s->makeSureToPay();
  advance(0.3);
  // With nothing left to pay, no pay-mode sheet opens.
  EXPECT_EQ(s->payModeSheet(), nullptr);
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertText(), PrizePayFlow::kSuccessText);
  EXPECT_EQ(poolNames().count("10元话费"), 2);
  QVariantMap* account = SandboxUsers::of(*server).byAccountId("10001");
  ASSERT_NE(account, nullptr);
  // The balance falls from 56.50 to 36.50, so the two units cost 20.00 in total.
  EXPECT_EQ(account->value("totalbonus").toString(), "36.50");
  std::optional<PrizeDetailItem> detail;
  DealModel::sharedModel().queryLocalPrizeDetailWithPrizeid(
      "9002", [&](const PrizeDetailItem& data, const QString&, bool) { detail = data; });
  ASSERT_TRUE(waitUntil([&] { return detail.has_value(); }));
  // The local prize detail reads back a stock of 98 after the purchase.
  EXPECT_EQ(detail->rmbcount(), "98");
}

TEST_F(PrizeBuyingTest, OfferPurchaseConfirmsBuysAndLeavesTheMarket) {
  PrizeUserDealPayTableViewController* s = openOffer();
  EXPECT_EQ(s->merchantNameLabel()->text(), "商家:139****9000");
  EXPECT_EQ(s->priceSumLabel()->text(), "700");
  EXPECT_EQ(s->prizePriceLabel()->text(), "700");

  // Clearing the log means lastRequest only sees this attempt; pressing alert button 0 must send
  // no buyPrize request.
  server->clearReceived();
  s->makeSureToPay();
  advance(0.3);
  EXPECT_EQ(alertText(), "确认花费700个摇币，购买《保温杯》");
  pressAlert(0);
  advance(0.5);
  EXPECT_FALSE(lastRequest("/wlp/modeal_618/buyPrize.do"));

  // Posts are cleared so each count below reflects only the confirmed purchase.
  posts.clear();
  s->makeSureToPay();
  advance(0.3);
  pressAlert(1);
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertText(), PrizePayFlow::kSuccessText);
  const auto request = lastRequest("/wlp/modeal_618/buyPrize.do");
  ASSERT_TRUE(request);
  // The offer purchase is sent with buytype 1 and the offer's 700 points.
  EXPECT_EQ(request->params.value("buytype").toString(), "1");
  EXPECT_EQ(request->params.value("dealpoints").toString(), "700");
  EXPECT_EQ(postsNamed(kInfo), 1);
  EXPECT_EQ(postsNamed(kSell), 1);
  EXPECT_EQ(postsNamed(kPool), 1);
  EXPECT_EQ(badge(), 1);
  EXPECT_EQ(poolNames().count("保温杯"), 1);

  // The offer left the market and shows sold to its seller.
  bool done = false;
  QList<AccountItem> offers;
  DealModel::sharedModel().queryAccountPrizeListWithExchangeid(
      "70002", [&](const QList<AccountItem>& list, const QString&, bool) {
        offers = list;
        done = true;
      });
  ASSERT_TRUE(waitUntil([&] { return done; }));
  // The bought offer, 80003, no longer appears in the market list for exchange 70002, and the
  // seller's sandbox record marks it sold.
  for (const AccountItem& o : offers)
    EXPECT_NE(o.exchangeid(), "80003");
  bool sold = false;
  for (const QVariant& p : server->state().value("prizes").toMap().value("10002").toList())
    sold |= p.toMap().value("exchangeid") == "80003" && p.toMap().value("state") == "sold";
  EXPECT_TRUE(sold);

  // Bought once: a second purchase is refused, the screen stays.
  dismissAlerts();
  // Buying the same offer again gets the already-sold alert, and the screen stays on top.
  s->makeSureToPay();
  advance(0.3);
  pressAlert(1);
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertText(), "该奖品已售出");
  EXPECT_EQ(nav->topViewController(), s);
}

TEST_F(PrizeBuyingTest, UnpaidOrderPaidFromTheBalanceLosesItsPayId) {
  UserInfoItem::sharedUser().setTotalbonus("56.50");
  auto* s = new PrizeUseRMBPayViewController;
  s->setPrizeInfo(prize({{"name", "蓝牙耳机"}, {"prizeprice", "59.00"}, {"prizeid", "P202"}}));
  s->setPayID("PAY7001");
  push(s);
  // 56.50 does not cover 59.00: the sheet, then the payment-app order.
  s->useBalanceAction();
  EXPECT_EQ(s->balanceLabel()->text(), "56.50元");
  EXPECT_EQ(s->factPayLabel()->text(), "2.50元");
  s->makeSureToPay();
  advance(0.3);
  ASSERT_NE(s->payModeSheet(), nullptr);
  s->payModeSheet()->buttonAtIndex(2)->sendActionsForControlEvents(Button::TouchUpInside);
  advance(0.3);

  // With more money the balance pays it all.
  SandboxUsers::of(*server).byAccountId("10001")->insert("totalbonus", "80.00");
  UserInfoItem::sharedUser().setTotalbonus("80.00");
  // After these two calls the balance is used again with the new 80.00 figure, as the full payment
  // that follows shows.
  s->useBalanceAction();
  s->useBalanceAction();
  s->makeSureToPay();
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertText(), PrizePayFlow::kSuccessText);
  // Once the balance pays, the order's payid is emptied, and 80.00 minus 59.00 leaves 21.00.
  bool paid = true;
  for (const QVariant& p : server->state().value("prizes").toMap().value("10001").toList())
    if (p.toMap().value("exchangeid") == "EX10011")
      paid = p.toMap().value("payid").toString().isEmpty();
  EXPECT_TRUE(paid);
  EXPECT_EQ(SandboxUsers::of(*server).byAccountId("10001")->value("totalbonus").toString(),
            "21.00");
}
