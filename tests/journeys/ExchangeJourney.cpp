#include <QRectF>
#include <QStringList>
#include <algorithm>

#include "JourneyRunner.h"
#include "JourneySteps.h"

namespace {

// The names of the prizes the list shows, top to bottom.
QStringList prizeRows(JourneyApp& app, const QStringList& names) {
  QStringList rows;
  for (const QString& text : app.textsIn(QRectF(0, 100, 375, 567)))
    if (names.contains(text)) rows.append(text);
  return rows;
}

// Scrolls the list up by `distance` points with a finger held still before
// it lifts, so the list stops where the finger left it.
void scrollBy(JourneyApp& app, double distance) {
  const QPointF from(187, 560);
  app.press(from);
  for (int i = 1; i <= 20; ++i) {
    app.move(from - QPointF(0, distance * i / 20));
    app.run(0.03);
  }
  app.run(0.5);
  app.release(from - QPointF(0, distance));
  app.run(1);
}

}  // namespace

// Exchanging prizes from the pool: by mail, by a shop's code and as an
// online code; each leaves "未兑换" and shows under "已兑换".
JOURNEY(Exchange, nullptr) {
  const QStringList names{"小米充电宝", "星巴克咖啡券", "蓝牙耳机",  "话费充值卡",
                          "电影票",     "双色球彩票",   "电影兑换券"};
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(JourneySteps::openPrizePool(*app));
  ASSERT_TRUE(app->tapText("已兑换"));
  app->run(2);
  app->shot("exchanged-before");
  ASSERT_TRUE(app->tapText("未兑换"));
  app->run(2);
  ASSERT_TRUE(app->waitFor([&] { return prizeRows(*app, names).value(0) == "小米充电宝"; }, 10))
      << app->visibleTexts().join(" | ").toStdString();
  app->shot("pool");

  // Opens the top-most row of `prize`, then taps the detail's "兑换". A prize
  // the home's shake won sits above the others: the list is scrolled up to
  // the row when it is out of sight.
  auto openAndExchange = [&](const QString& prize, const QString& step) {
    if (!app->waitUntilSettled()) return false;
    QPointF at = JourneySteps::topMost(*app, prize, QRectF(0, 100, 375, 567));
    for (int i = 0; i < 3 && at.isNull(); ++i) {
      scrollBy(*app, 200);
      at = JourneySteps::topMost(*app, prize, QRectF(0, 100, 375, 567));
    }
    if (at.isNull()) return false;
    app->tap(at);
    app->run(2);
    app->shot(step + "-detail");
    if (!app->tapText("兑换")) return false;
    app->run(1);
    app->shot(step + "-form");
    return true;
  };
  // The confirmation, the server's answer, and back to the pool.
  auto confirmAndClose = [&](const QString& confirm, const QString& button, const QString& step) {
    if (!app->waitForText(confirm, 3)) return false;
    app->shot(step + "-confirm");
    if (!app->tapText(button)) return false;
    // The answer sends the user to "已兑换".
    if (!app->waitFor([&] { return app->findContaining("请在\"已兑换\"查看") != nullptr; }, 5))
      return false;
    app->shot(step + "-done");
    if (!app->tapText("确定")) return false;
    app->run(2);
    return app->waitForText("我的奖池", 5);
  };

  // By mail: the address form.
  ASSERT_TRUE(openAndExchange("小米充电宝", "mail"));
  ASSERT_TRUE(app->waitForText("邮寄信息", 3)) << app->visibleTexts().join(" | ").toStdString();
  ASSERT_TRUE(app->fill("收件人姓名", "王小明"));
  ASSERT_TRUE(app->fill("联系电话", "13800138000"));
  ASSERT_TRUE(app->fill("详细邮寄地址", "深圳市南山区科技园1号"));
  app->shot("mail-filled");
  ASSERT_TRUE(app->tapText("兑换"));
  ASSERT_TRUE(confirmAndClose("是否兑换", "兑换", "mail"))
      << app->visibleTexts().join(" | ").toStdString();

  // At the shop: the shop's code.
  ASSERT_TRUE(openAndExchange("星巴克咖啡券", "shop"));
  ASSERT_TRUE(app->waitForText("到店领取", 3)) << app->visibleTexts().join(" | ").toStdString();
  ASSERT_TRUE(app->fill("请向商家索取商家码", "886622"));
  app->shot("shop-filled");
  ASSERT_TRUE(app->tapText("兑换"));
  ASSERT_TRUE(confirmAndClose("是否兑换", "兑换", "shop"))
      << app->visibleTexts().join(" | ").toStdString();

  // Online: the exchange code fetched.
  ASSERT_TRUE(openAndExchange("话费充值卡", "online"));
  ASSERT_TRUE(confirmAndClose("确定现在获取该奖品的兑换码吗？", "获取", "online"))
      << app->visibleTexts().join(" | ").toStdString();

  app->run(1);
  app->shot("pool-after");
  // The three left the top of "未兑换".
  EXPECT_TRUE(app->waitFor([&] { return prizeRows(*app, names).value(0) == "蓝牙耳机"; }, 10))
      << app->visibleTexts().join(" | ").toStdString();

  // "已兑换" lists them first, above the prizes exchanged before: the coffee
  // coupon now followed by the phone card.
  ASSERT_TRUE(app->tapText("已兑换"));
  EXPECT_TRUE(app->waitFor(
      [&] {
        return prizeRows(*app, names).mid(0, 2) == QStringList{"小米充电宝", "星巴克咖啡券"};
      },
      10))
      << app->visibleTexts().join(" | ").toStdString();
  app->run(1);
  app->shot("exchanged-after");
  scrollBy(*app, 200);
  app->shot("exchanged-scrolled");
  const QStringList rows = prizeRows(*app, names);
  EXPECT_EQ(rows.mid(0, 2), (QStringList{"星巴克咖啡券", "话费充值卡"}))
      << rows.join(" | ").toStdString();
}
