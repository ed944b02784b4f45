#include <gtest/gtest.h>

#include <QCoreApplication>

#include "ShellTestSupport.h"
#include "app/AppraiseOptions.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Button.h"

namespace {

const QDateTime kStart(QDate(2026, 3, 1), QTime(9, 0));

class AppraiseTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    now = kStart;
    AppraiseOptions::setClock([this] { return now; });
    FLClient::setRatingHandler([this] {
      ++ratings;
      return true;
    });
  }
  void TearDown() override {
    AppraiseOptions::setClock({});
    FLClient::setRatingHandler({});
    ShellTest::TearDown();
  }
  // One launch: the prompt is prepared; true when the alert came 120 s later.
  bool launch() {
    for (FLAlertView* alert : FLAlertView::alertsOnScreen())
      alert->dispose();
    options = std::make_unique<AppraiseOptions>();
    options->prepareAppraise();
    advance(119);
    if (!FLAlertView::alertsOnScreen().isEmpty()) return false;
    advance(1.5);
    return !FLAlertView::alertsOnScreen().isEmpty();
  }
  void answer(int index) {
    FLAlertView* alert = FLAlertView::alertsOnScreen().last();
    alert->buttons().at(index)->sendActionsForControlEvents(Button::TouchUpInside);
    advance(1);
  }
  QDateTime lastCheck() const {
    return UserDefaults::standard().date(FLLiteralDefaultsKeys::kShouldAppraiseTime);
  }

  QDateTime now;
  int ratings = 0;
  std::unique_ptr<AppraiseOptions> options;
};

}  // namespace

TEST_F(AppraiseTest, FirstLaunchAsksAfterTwoMinutesAndStoresTheDate) {
  EXPECT_FALSE(lastCheck().isValid());
  ASSERT_TRUE(launch());
  EXPECT_EQ(lastCheck(), kStart);
  EXPECT_EQ(alertMessage(), "程序猿已累出内伤，亲，给个好评鼓励下程序猿吧");
  EXPECT_EQ(FLAlertView::alertsOnScreen().last()->buttons().size(), 2);
  answer(0);  // "残忍拒绝": nothing stored
  EXPECT_EQ(ratings, 0);
  EXPECT_FALSE(UserDefaults::standard().boolValue(AppraiseOptions::agreedKey()));
}

TEST_F(AppraiseTest, AtMostOnceEveryTwoDays) {
  ASSERT_TRUE(launch());
  answer(0);
  struct Step {
    qint64 hoursAfterFirst;
    bool asks;
  };
  // One day (even 47 hours) is too soon; two whole days is enough.
  for (const Step& s : {Step{24, false}, Step{47, false}, Step{48, true}, Step{60, false}}) {
    now = kStart.addSecs(s.hoursAfterFirst * 3600);
    EXPECT_EQ(launch(), s.asks) << s.hoursAfterFirst;
    if (s.asks) {
      EXPECT_EQ(lastCheck(), now);
      answer(0);
    }
  }
}

TEST_F(AppraiseTest, AgreeingOpensTheStoreAndIsRememberedForThisBuild) {
  // The answer is kept under the build version, not the short version.
  EXPECT_EQ(AppraiseOptions::agreedKey(), FL_APP_BUILD);
  EXPECT_EQ(AppraiseOptions::agreedKey(), QCoreApplication::applicationVersion() + ".1");
  ASSERT_TRUE(launch());
  answer(1);  // "来，桃一个"
  EXPECT_EQ(ratings, 1);
  EXPECT_TRUE(UserDefaults::standard().boolValue(FL_APP_BUILD));
  EXPECT_FALSE(UserDefaults::standard().contains(QCoreApplication::applicationVersion()));
  // Later checks of the same build run (and store their date) but ask nothing.
  now = kStart.addDays(3);
  EXPECT_FALSE(launch());
  EXPECT_EQ(lastCheck(), now);
  // A new build of the same short version asks again.
  qApp->setProperty("buildVersion", QCoreApplication::applicationVersion() + ".2");
  now = kStart.addDays(6);
  const bool asked = launch();
  qApp->setProperty("buildVersion", QVariant());
  EXPECT_TRUE(asked);
}

TEST_F(AppraiseTest, ThePendingCheckDiesWithItsObject) {
  options = std::make_unique<AppraiseOptions>();
  options->prepareAppraise();
  options.reset();
  advance(121);
  EXPECT_TRUE(FLAlertView::alertsOnScreen().isEmpty());
  EXPECT_FALSE(lastCheck().isValid());
}
