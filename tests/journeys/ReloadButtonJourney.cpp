#include "JourneyRunner.h"
#include "JourneySteps.h"
#include "platform/ui/View.h"

namespace {

const QString kReload = QStringLiteral("点击刷新");

// The reload button, shown and still, reads against what is behind it.
void expectReadable(JourneyApp& app, const char* where) {
  View* button = app.find(kReload);
  ASSERT_TRUE(button) << where;
  const double ratio = JourneySteps::textContrast(app, button);
  EXPECT_GE(ratio, 4.5) << where << ": \"" << kReload.toStdString() << "\" reads at " << ratio
                        << ":1";
}

}  // namespace

// The reload button where a user meets it: an empty 我的收藏 and the lobby
// after signing out (its only control). Both sit on the theme colour; the
// title reads on it.
JOURNEY(ReloadButtonReads, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());

  // The account has collected nothing.
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(app->tapText("我的"));
  ASSERT_TRUE(app->tapText("我的收藏"));
  ASSERT_TRUE(app->waitForText(kReload));
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("empty-collection");
  expectReadable(*app, "an empty 我的收藏");

  // The lobby, signed out under it.
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(app->tapText("菜单"));
  ASSERT_TRUE(app->tapText("博奖"));
  ASSERT_TRUE(app->waitForText("进入房间"));
  ASSERT_TRUE(JourneySteps::signOutThroughMenu(*app));
  ASSERT_TRUE(app->waitForText(kReload));
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("guest-lobby");
  expectReadable(*app, "the guest lobby");
}
