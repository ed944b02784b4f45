#include "JourneyRunner.h"
#include "platform/ui/View.h"

// Comments: on an ad's detail, a comment posted and a reply to it; both
// show with the names of who wrote them.
JOURNEY(Comments, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  app->shake();
  ASSERT_TRUE(app->waitForText("下一个", 12));
  app->run(2);
  ASSERT_TRUE(app->tapText("下一个"));
  app->run(2);
  ASSERT_TRUE(app->waitForText("tip_seemerchant"));
  app->drag({83, 628}, {83, 300}, 0.3, 10);
  ASSERT_TRUE(app->waitForText("商家商品/奖品"));
  app->run(1);
  app->shot("detail");
  ASSERT_TRUE(app->fill("输入评论", "新品不错，想要一台"));
  app->shot("typed");
  ASSERT_TRUE(app->tapText("icon_send_red"));
  app->run(2);
  app->shot("posted");
  app->drag({187, 450}, {187, 150}, 0.3, 10);
  app->run(1.5);
  app->shot("scrolled");
  ASSERT_TRUE(app->tapText("更多 >"));
  app->run(1.5);
  app->shot("comments");
  EXPECT_TRUE(app->waitForText("新品不错，想要一台"));
  EXPECT_TRUE(app->shows("摇一摇达人"));
  ASSERT_TRUE(app->tapText("回复"));
  app->run(1);
  app->shot("reply");
  EXPECT_TRUE(app->shows("@摇一摇达人"));
  ASSERT_TRUE(app->fill("输入评论", "同问，什么时候发货"));
  app->shot("reply-typed");
  ASSERT_TRUE(app->tapText("icon_send_red"));
  // Sent, the reply shows under its comment as soon as the server has it.
  EXPECT_TRUE(app->waitFor([&] { return app->findContaining("同问，什么时候发货"); }, 5))
      << "the reply does not show after sending (the list is not reloaded)";
  app->shot("replied");
  // Opened again: both with the names of who wrote them and whom the reply answers.
  app->back();
  ASSERT_TRUE(app->tapText("更多 >"));
  app->run(1.5);
  app->shot("reopened");
  EXPECT_TRUE(app->waitForText("新品不错，想要一台"));
  View* reply = app->findContaining("同问，什么时候发货");
  ASSERT_TRUE(reply);
  // The reply's row: its writer and, before the text, whom it answers.
  const QRectF row = JourneyApp::frameOf(reply).adjusted(-375, -40, 375, 0);
  const QStringList shown = app->textsIn(row);
  EXPECT_TRUE(shown.contains("摇一摇达人") && shown.contains("@摇一摇达人"))
      << "the reply's row shows: " << shown.join(" | ").toStdString();
}
