#include "JourneyRunner.h"
#include "JourneySteps.h"

namespace {

// The prize names the pool's list shows below its tabs.
QStringList namesListed(JourneyApp& app) {
  static const QStringList names{"小米充电宝", "星巴克咖啡券", "蓝牙耳机",   "话费充值卡",
                                 "电影票",     "双色球彩票",   "电影兑换券", "精美礼品"};
  QStringList shown;
  for (const QString& text : app.textsIn(QRectF(0, 108, 375, 559)))
    if (names.contains(text)) shown << text;
  return shown;
}

}  // namespace

// The pool scrolled down its pages, a row opened and the detail left: the
// pool shows rows again, without a drag.
JOURNEY(PoolScrollBack, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(JourneySteps::openPrizePool(*app));
  ASSERT_TRUE(app->waitFor([&] { return !namesListed(*app).isEmpty(); }));
  // Up the list until its last page shows its unpaid goods ("马上使用").
  for (int i = 0; i < 12 && !app->find("马上使用"); ++i) {
    app->drag({187, 600}, {187, 200}, 0.3, 10);
    app->waitFor([&] { return app->find("马上使用") != nullptr; }, 2);
  }
  ASSERT_TRUE(app->find("马上使用")) << "the last page never showed";
  app->shot("scrolled");
  const QStringList names = namesListed(*app);
  ASSERT_FALSE(names.isEmpty());
  ASSERT_TRUE(app->tapText(names.first()));
  ASSERT_TRUE(app->waitForText("使用规则"));
  app->shot("detail");
  ASSERT_TRUE(app->tapText("back_btn_w"));
  ASSERT_TRUE(app->waitForText("我的奖池"));
  // The detail gone from sight: its own name no longer counts as a row.
  ASSERT_TRUE(app->waitUntilSettled());
  EXPECT_TRUE(app->waitFor([&] { return !namesListed(*app).isEmpty(); }, 5))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  app->shot("back");
}
