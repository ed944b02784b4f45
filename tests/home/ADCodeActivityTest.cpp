// The ad-code shake room: the ad's card, shakes only while it shows, the
// next-ad answer back to the code entry, and the detail from the wave.
#include <gtest/gtest.h>

#include "ShakeTestSupport.h"
#include "home/ADCodeActivityViewController.h"
#include "home/ADCodeViewController.h"
#include "home/HomeADListItemView.h"
#include "home/HomeScreens.h"
#include "home/SellerDetailViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace {

class ADCodeActivityTest : public ShakeTest {
 protected:
  // Alerts left on screen are dismissed newest first, each given 0.5 s to leave, before the base
  // teardown.
  void TearDown() override {
    while (!FLAlertView::alertsOnScreen().isEmpty()) {
      FLAlertView::dismissNewest();
      advance(0.5);
    }
    ShakeTest::TearDown();
  }
  // The room over the code entry, as the entry pushes it.
  ADCodeActivityViewController* openRoom(const QString& advid) {
    if (!signInSandbox()) return nullptr;
    auto* entry = new ADCodeViewController;
    window->setRootViewController(new BaseNavigationViewController(entry));
    advance(0.1);
    auto* room = new ADCodeActivityViewController;
    room->setAdvid(advid);
    entry->navigationController()->pushViewController(room, false);
    EXPECT_TRUE(Settle::until([&] { return !room->isLoading(); }));
    return room;
  }
  // Sends TouchUpInside straight to the button at index on the newest alert, then gives it 0.5 s.
  static void tapAlert(int index) {
    FLAlertView::alertsOnScreen().last()->buttons().at(index)->sendActionsForControlEvents(
        Button::TouchUpInside);
    advance(0.5);
  }
  // Searches the sandbox's requests from newest to oldest for the last getShakeData.do and
  // decrypts its advid with the shake key; empty when there is none or it does not decrypt.
  QString lastShakeAdvid() {
    const auto& all = sandbox.server.received();
    for (auto it = all.crbegin(); it != all.crend(); ++it)
      if (it->path.endsWith("getShakeData.do"))
        return FLEncrypt::desDecrypt(it->params.value("advid").toString(), shakeKey())
            .value_or(QString());
    return {};
  }
};

TEST_F(ADCodeActivityTest, ShowsTheAdAndShakesItWhileInSight) {
  // Opening the room has to switch shaking back on, as the check after the room loads shows.
  FLClient::currentClient().setShakeEnable(false);  // a game left shaking off
  ADCodeActivityViewController* room = openRoom("1001");
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->title(), "摇奖码房间");
  ASSERT_TRUE(room->adModel());
  EXPECT_EQ(room->adModel()->advid(), "1001");
  EXPECT_TRUE(FLClient::currentClient().shakeEnable());
  QDir().mkpath(TestEnv::outputDir() + "/detail");
  window->grab().toImage().save(TestEnv::outputDir() + "/detail/adcode_room.png");

  scriptShake(shakeReply("1", "0", "3"));
  // Counting from here shows that one shake notification makes one request, and that it carries
  // the room's advid.
  const int before = shakeRequests();
  NotificationCenter::defaultCenter().post(kFLNotificationShakeEvent);
  ASSERT_TRUE(waitFor([&] { return !room->shakeHost()->isInFlight("1001"); }));
  EXPECT_EQ(shakeRequests(), before + 1);
  EXPECT_EQ(lastShakeAdvid(), "1001");
  // Shake again from the result needs no shake of the phone.
  NotificationCenter::defaultCenter().post(FLLiteralNotifications::kShakeAgainAward);
  ASSERT_TRUE(waitFor([&] { return shakeRequests() == before + 2; }));
  ASSERT_TRUE(waitFor([&] { return !room->shakeHost()->isInFlight("1001"); }));
  // The award view from the second shake is closed before the room is covered.
  ShakeAwardView::destory();

  // Out of sight: no shakes.
  room->navigationController()->pushViewController(new BaseViewController, false);
  advance(0.5);
  NotificationCenter::defaultCenter().post(kFLNotificationShakeEvent);
  advance(0.2);
  EXPECT_EQ(shakeRequests(), before + 2);
}

// The room's card has no collect count: no empty pill over its picture.
TEST_F(ADCodeActivityTest, CardShowsNoEmptyCountPill) {
  ADCodeActivityViewController* room = openRoom("1001");
  ASSERT_NE(room, nullptr);
  Label* lab = room->adListItemView()->lab();
  EXPECT_TRUE(lab->text().isEmpty());
  EXPECT_FALSE(Touch::isVisibleToUser(lab));
}

TEST_F(ADCodeActivityTest, WonPositionOutsideTheListPlaysNoGame) {
  ADCodeActivityViewController* room = openRoom("1002");
  ASSERT_NE(room, nullptr);
  scriptShake(shakeReply("2", "0", "9"));  // eight awards: position 9 is not there
  NotificationCenter::defaultCenter().post(kFLNotificationShakeEvent);
  // Waits for exactly one request and for it to finish; the extra second gives a game screen time
  // to open if one would.
  ASSERT_TRUE(
      waitFor([&] { return shakeRequests() == 1 && !room->shakeHost()->isInFlight("1002"); }));
  advance(1);
  EXPECT_EQ(room->shakeHost()->gameScreen(), nullptr);
}

TEST_F(ADCodeActivityTest, NextAdGoesBackToTheCodeEntry) {
  ADCodeActivityViewController* room = openRoom("1001");
  ASSERT_NE(room, nullptr);
  NavigationController* nav = room->navigationController();
  // The alert carries kReenterText; its first button takes the user back to the code entry.
  room->switchToNextAdv();
  ASSERT_FALSE(FLAlertView::alertsOnScreen().isEmpty());
  EXPECT_EQ(FLAlertView::alertsOnScreen().last()->msgLabel()->text(),
            ADCodeActivityViewController::kReenterText);
  tapAlert(0);
  advance(1);
  EXPECT_NE(qobject_cast<ADCodeViewController*>(nav->topViewController()), nullptr);
}

TEST_F(ADCodeActivityTest, WaveOpensTheDetailAndABadAdLeaves) {
  // The home screens are registered so that the wave can push the seller detail.
  HomeScreens::registerScreens(HomeShell::shared());
  ADCodeActivityViewController* room = openRoom("1001");
  ASSERT_NE(room, nullptr);
  NavigationController* nav = room->navigationController();
  // The detail opens in ad mode for the room's ad; its loads are left to finish before it is
  // popped.
  room->mushroomFlyed(3);
  advance(0.5);
  auto* detail = qobject_cast<SellerDetailViewController*>(nav->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->detailId(), "1001");
  EXPECT_TRUE(detail->isAdMode());
  ASSERT_TRUE(waitFor([&] { return detail->pendingLoads() == 0; }));
  nav->popToRootViewController(false);
  advance(0.5);

  // The sandbox does not know 9999: the room opens with a "提示" alert, and its first button pops
  // the room, leaving only the entry.
  ADCodeActivityViewController* bad = openRoom("9999");
  ASSERT_NE(bad, nullptr);
  ASSERT_FALSE(FLAlertView::alertsOnScreen().isEmpty());
  EXPECT_EQ(FLAlertView::alertsOnScreen().last()->titleLabel()->text(), "提示");
  NavigationController* badNav = bad->navigationController();
  tapAlert(0);
  advance(1);
  EXPECT_EQ(badNav->viewControllers().size(), 1);
}

}  // namespace
