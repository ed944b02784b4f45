#include "JourneyRunner.h"
#include "JourneySteps.h"
#include "platform/ui/View.h"

// Giving a prize from the pool: "赠送" opens the give-to-friend screen.
JOURNEY(Give, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(JourneySteps::openPrizePool(*app));
  // The row given: its prize's name, left of its "赠送".
  View* give = app->find("赠送");
  ASSERT_TRUE(give);
  const QRectF row = JourneyApp::frameOf(give).adjusted(-375, -50, 0, 20);
  QString prize;
  for (const QString& text : app->textsIn(row)) {
    bool number = false;
    text.toInt(&number);
    if (!number && text != "赠送" && !text.startsWith("截止") && prize.isEmpty()) prize = text;
  }
  ASSERT_FALSE(prize.isEmpty()) << app->textsIn(row).join(" | ").toStdString();
  // What the pool lists below its tabs (the user holds some prizes twice, so
  // the name alone does not tell the unit given from another).
  auto listed = [&] { return app->textsIn(QRectF(0, 108, 375, 559)); };
  const QStringList before = listed();
  ASSERT_TRUE(app->tap(give));
  app->run(1.5);
  // The address book: allowed, then the sample vCard chosen in the file dialog.
  ASSERT_TRUE(app->waitForText("“蕨光灯”想访问您的通讯录"));
  ASSERT_TRUE(app->tapText("好"));
  app->run(0.5);
  ASSERT_TRUE(JourneySteps::pickSampleAddressBook(*app));
  app->run(2);
  app->shot("give");
  ASSERT_TRUE(app->waitForText("转赠给好友", 3)) << "the friends screen opened for inviting";
  EXPECT_TRUE(app->findContaining(prize)) << "the friends screen does not name the prize";
  // A contact who uses the app (李小明 of the sample vCard) takes the prize:
  // the "赠送" of that row (the others invite), then the confirmation.
  ASSERT_TRUE(app->waitForText("李小明", 10));
  ASSERT_TRUE(app->tapText("赠送"));
  app->run(1.5);
  app->shot("confirm");
  ASSERT_TRUE(app->tapText("确定赠送"));
  // The gift leaves, and the app goes back to the pool by itself.
  ASSERT_TRUE(app->waitForText("我的奖池", 10));
  app->waitUntilSettled();
  app->shot("given");
  // Back on the pool, which lists one unit less once it has reloaded.
  EXPECT_TRUE(app->waitFor(
      [&] {
        const QStringList now = listed();
        return now.contains("赠送") && now != before;
      },
      5))
      << "the prize given stays in the pool";
  app->shot("pool-after");
}
