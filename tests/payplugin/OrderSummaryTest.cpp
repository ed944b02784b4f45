/*
 * Fills a VXOrderSummary from a CSModelOrderInfo and checks the texts and vertical placement of
 * its labels. The cases vary the trade name's length and the swap currency; the other order fields
 * stay fixed.
 */
#include <gtest/gtest.h>

#include "payplugin/gateway/CSModelOrderInfo.h"
#include "payplugin/screens/VXOrderSummary.h"
#include "platform/ui/Label.h"

namespace {

TEST(OrderSummaryTest, LabelsFollowTheOrder) {
  struct Case {
    QString tradeName;
    QString currency;
    QString seller;
    QString rate;
    double sellerY;
  };
  const Case cases[] = {
      // Under 11 characters the seller shows; "CNY" has no rate line and
      // the two lines move down.
      {"充值", "CNY", "蕨光灯", "", 13},
      {"0123456789", "CNY", "蕨光灯", "", 13},
      // 11 characters or more: the name's first and last four.
      {"01234567890", "CNY", "0123**7890", "", 13},
      {"摇币充值一百个摇币送十个", "USD", "摇币充值**币送十个", "$ 1.50  汇率: 6.66 ", 5},
  };
  for (const Case& c : cases) {
    CSModelOrderInfo order;
    order.tradeName = c.tradeName;
    order.sellerName = "蕨光灯";
    order.outOrderNo = "20261213000000000001";
    order.tradeAmount = "10.00";
    order.swapCurrency = c.currency;
    order.swapAmount = "1.50";
    order.rate = "6.66";
    VXOrderSummary summary;
    summary.fill(order);
    SCOPED_TRACE(c.tradeName.toStdString());
    EXPECT_EQ(summary.lbSeller()->text(), c.seller);
    EXPECT_EQ(summary.lbOrderInfo()->text(), "订单号: 20261213000000000001");
    EXPECT_EQ(summary.lbAmount()->text(), "￥10.00");
    EXPECT_EQ(summary.lbrate()->text(), c.rate);
    // The seller label sits at y 13 without a rate line and at 5 with one; the order-number label
    // is always 20 below it.
    EXPECT_EQ(summary.lbSeller()->frame().y(), c.sellerY);
    EXPECT_EQ(summary.lbOrderInfo()->frame().y(), c.sellerY + 20);
  }
}

}  // namespace
