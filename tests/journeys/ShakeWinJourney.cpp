#include <QPointF>
#include <QRectF>

#include "JourneyRunner.h"
#include "JourneySteps.h"

namespace {

// The goods the ads' wheels give (every award that is neither coins nor
// nothing), with the shops that give each.
QMultiHash<QString, QString> goodsOfTheWheels(JourneyApp& app) {
  QMultiHash<QString, QString> goods;
  for (const QVariant& v : app.server().sampleData("home/ads.json").toList()) {
    const QVariantMap ad = v.toMap();
    for (const QVariant& a : ad.value("awards").toList()) {
      const QVariantMap award = a.toMap();
      if (!QStringList{"0", "1", "5"}.contains(award.value("advtype").toString()))
        goods.insert(award.value("tuntablename").toString(), ad.value("shopname").toString());
    }
  }
  return goods;
}

}  // namespace

// Shaking until the wheel gives goods: the result says the prize went to the
// pool; the pool greets with it among the new prizes and lists it first under
// "未兑换"; its row opens the held prize's detail, from the ad's shop, with
// the held prize's actions.
JOURNEY(ShakeWinToPool, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  const QMultiHash<QString, QString> goods = goodsOfTheWheels(*app);
  ASSERT_FALSE(goods.isEmpty());

  // Shake, and again, card after card, until a result names goods.
  QString won;
  app->shake();
  for (int shakes = 1; won.isEmpty() && shakes <= 24; ++shakes) {
    ASSERT_TRUE(app->waitForText("下一个", 12)) << app->visibleTexts().join(" | ").toStdString();
    ASSERT_TRUE(app->waitUntilSettled());
    app->shot(QStringLiteral("result-%1").arg(shakes));
    // Goods come as "一份", with the tip that they went to the pool.
    if (app->shows("一份")) {
      EXPECT_TRUE(app->shows("奖品已放入您的奖池"));
      for (const QString& text : app->visibleTexts())
        if (goods.contains(text)) won = text;
      ASSERT_FALSE(won.isEmpty()) << app->visibleTexts().join(" | ").toStdString();
      break;
    }
    // Lost or coins: the same card while it has shakes left, else the next.
    if (app->shows("再摇一次") && !app->findContaining("次数已用完")) {
      ASSERT_TRUE(app->tapText("再摇一次"));
      app->waitForTextGone("下一个", 5);
      continue;
    }
    ASSERT_TRUE(app->tapText("下一个"));
    ASSERT_TRUE(app->waitForTextGone("下一个"));
    ASSERT_TRUE(app->waitUntilSettled());
    app->shake();
  }
  ASSERT_FALSE(won.isEmpty()) << "no goods in 24 shakes";
  ASSERT_TRUE(app->tapText("下一个"));
  ASSERT_TRUE(app->waitForTextGone("下一个"));

  // The pool: its greeting names the prize, and "未兑换" lists it first.
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(app->tapText("奖品"));
  ASSERT_TRUE(app->waitForText("恭喜你获得新奖品", 5))
      << app->visibleTexts().join(" | ").toStdString();
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("greeting");
  EXPECT_TRUE(app->shows(won)) << app->visibleTexts().join(" | ").toStdString();
  ASSERT_TRUE(app->tapText("确定"));
  ASSERT_TRUE(app->waitForTextGone("恭喜你获得新奖品"));
  ASSERT_TRUE(app->waitForText("未兑换"));
  // The list starts below the tabs; the first row is 230 points high.
  const QRectF list(0, 108, 375, 559);
  ASSERT_TRUE(app->waitFor([&] { return !JourneySteps::topMost(*app, won, list).isNull(); }, 10))
      << app->visibleTexts().join(" | ").toStdString();
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("pool");
  const QPointF row = JourneySteps::topMost(*app, won, list);
  ASSERT_FALSE(row.isNull());
  EXPECT_LT(row.y(), list.top() + 230) << "not the first row";

  // Its row opens the held prize: its name, its shop and "兑换".
  app->tap(row);
  ASSERT_TRUE(app->waitForText("使用规则")) << app->visibleTexts().join(" | ").toStdString();
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("detail");
  EXPECT_TRUE(app->shows(won)) << app->visibleTexts().join(" | ").toStdString();
  bool shopShown = false;
  for (const QString& shop : goods.values(won))
    shopShown |= app->shows(QStringLiteral("商家名称：%1").arg(shop));
  EXPECT_TRUE(shopShown) << app->visibleTexts().join(" | ").toStdString();
  EXPECT_TRUE(app->shows("兑换")) << app->visibleTexts().join(" | ").toStdString();
  EXPECT_FALSE(app->findContaining("奖品不存在"));
}
