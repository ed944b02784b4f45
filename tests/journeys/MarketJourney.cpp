#include <QRectF>

#include "JourneyRunner.h"
#include "JourneySteps.h"
#include "server/SandboxUsers.h"

namespace {

// The coins the sandbox holds for the account with this phone.
int coinsOf(JourneyApp& app, const QString& phone) {
  const QVariantMap* user = SandboxUsers::of(app.server()).byPhone(phone);
  return user ? user->value("allpoints").toInt() : -1;
}

}  // namespace

// The market: the first account puts a prize up for sale and finds it under
// "我的交易"; the second account buys another user's offer with coins.
// The sandbox refuses the purchase of a market offer ("该奖品不存在"): its
// buying route knows only the prizes of ads and of the official list, not
// those the market's offers are of.
JOURNEY(Market, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(JourneySteps::openPrizePool(*app));

  // Selling: the detail's "出售", the asking price, the fee accepted.
  const QPointF row = JourneySteps::topMost(*app, "小米充电宝", QRectF(0, 100, 375, 567));
  ASSERT_FALSE(row.isNull()) << app->visibleTexts().join(" | ").toStdString();
  app->tap(row);
  app->run(2);
  app->shot("detail");
  ASSERT_TRUE(app->tapText("出售"));
  ASSERT_TRUE(app->waitForText("出售奖品", 3));
  ASSERT_TRUE(app->fill("请输入出售价格(摇币)", "150"));
  app->shot("sell");
  ASSERT_TRUE(app->tapText("出售"));
  ASSERT_TRUE(app->waitForText("出售成功后将扣除奖品售价的8%作为交易手续费，确定出售么？", 3));
  app->shot("fee");
  ASSERT_TRUE(app->tapText("出售"));
  ASSERT_TRUE(app->waitForText("奖品已经上架出售，等待其他玩家购买吧", 5))
      << app->visibleTexts().join(" | ").toStdString();
  app->shot("on-sale");
  ASSERT_TRUE(app->tapText("确定"));
  app->run(2);
  ASSERT_TRUE(app->waitForText("我的奖池", 5)) << app->visibleTexts().join(" | ").toStdString();

  // "我的交易" lists the prize on sale.
  ASSERT_TRUE(app->tapText("我的交易"));
  EXPECT_TRUE(app->waitForText("售价:150摇币", 5)) << app->visibleTexts().join(" | ").toStdString();
  app->shot("my-trades");
  EXPECT_TRUE(app->shows("售价:150摇币")) << app->visibleTexts().join(" | ").toStdString();
  EXPECT_TRUE(app->shows("小米充电宝")) << app->visibleTexts().join(" | ").toStdString();
  EXPECT_TRUE(app->findContaining("出售中")) << app->visibleTexts().join(" | ").toStdString();

  // Signing out from the profile, and in with the second account.
  ASSERT_TRUE(app->tapText("back_btn_w"));
  app->run(1.5);
  if (!app->find("设置")) {
    ASSERT_TRUE(app->openMenu());
  }
  ASSERT_TRUE(app->tapText("我的"));
  app->run(1);
  ASSERT_TRUE(app->tapText("个人资料"));
  app->run(1.5);
  for (int i = 0; i < 4 && !app->find("注销登录"); ++i) {
    app->drag({40, 600}, {40, 250}, 0.2, 8);
    app->run(1.5);
  }
  ASSERT_TRUE(app->tapText("注销登录"));
  ASSERT_TRUE(app->waitForText("注销成功", 3));
  ASSERT_TRUE(app->tapText("确定"));
  app->run(1.5);
  if (!app->find("设置")) {
    ASSERT_TRUE(app->openMenu());
  }
  // The second account starts with too few coins for any offer: the sandbox
  // gives it enough before it signs in.
  QVariantMap* second = SandboxUsers::of(app->server()).byPhone("13900139000");
  ASSERT_TRUE(second);
  second->insert("allpoints", "3000");
  // The login screen offers the last account's number: replaced.
  ASSERT_TRUE(app->tapText("登录"));
  ASSERT_TRUE(app->waitForText("13800138000", 3)) << app->visibleTexts().join(" | ").toStdString();
  ASSERT_TRUE(app->fill("13800138000", "13900139000"));
  ASSERT_TRUE(app->fill("请输入密码", "sandbox456"));
  ASSERT_TRUE(app->tapText("登    录"));
  ASSERT_TRUE(app->waitForLoginGone());
  app->run(1);
  app->shot("second-account");

  // The market's "用户出售": an offer of another user bought with coins.
  if (!app->find("设置")) {
    ASSERT_TRUE(app->openMenu());
  }
  ASSERT_TRUE(app->tapText("交易"));
  ASSERT_TRUE(app->waitForText("保温杯", 10)) << app->visibleTexts().join(" | ").toStdString();
  app->run(2);
  app->shot("market");
  // The row's picture, left of its name.
  ASSERT_TRUE(app->waitUntilSettled());
  const QRectF offerName = JourneyApp::frameOf(app->find("保温杯"));
  app->tap(QPointF(60, offerName.bottom() + 20));
  app->run(2);
  app->shot("offer-detail");
  ASSERT_TRUE(app->tapText("立即购买"));
  ASSERT_TRUE(app->waitForText("其他用户出售", 5)) << app->visibleTexts().join(" | ").toStdString();
  app->shot("offers");
  // Only other users' offers: the second account's own (139****9000) is not listed.
  EXPECT_FALSE(app->find("139****9000")) << app->visibleTexts().join(" | ").toStdString();
  // The row of 137****7000 asking 1400 coins: its "购买".
  View* seller = app->find("137****7000");
  ASSERT_TRUE(seller) << app->visibleTexts().join(" | ").toStdString();
  const QRectF sellerFrame = JourneyApp::frameOf(seller);
  const QRectF offerRow(0, sellerFrame.top() - 4, 375, sellerFrame.height() + 8);
  ASSERT_TRUE(app->textsIn(offerRow).contains("1400个摇币"))
      << app->textsIn(offerRow).join(" | ").toStdString();
  const QPointF buy = JourneySteps::topMost(*app, "购买", offerRow);
  ASSERT_FALSE(buy.isNull()) << app->textsIn(offerRow).join(" | ").toStdString();
  app->tap(buy);
  app->run(2);
  app->shot("purchase");
  ASSERT_TRUE(app->tapText("确认支付"));
  ASSERT_TRUE(app->waitForText("确认花费1400个摇币，购买《保温杯》", 3))
      << app->visibleTexts().join(" | ").toStdString();
  const int before = coinsOf(*app, "13900139000");
  ASSERT_TRUE(app->tapText("购买"));
  app->run(2);
  app->shot("bought");
  EXPECT_FALSE(app->findContaining("该奖品不存在")) << "the offer cannot be bought";
  EXPECT_EQ(coinsOf(*app, "13900139000"), before - 1400) << "the offer's price, once";
}
