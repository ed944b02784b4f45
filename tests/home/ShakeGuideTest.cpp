#include <gtest/gtest.h>

#include <QAction>

#include "ShakeTestSupport.h"
#include "core/model/FLNotificationNames.h"
#include "home/AlertViewController.h"
#include "home/HomeADCarousel.h"
#include "home/HomeScreens.h"
#include "home/SellerDetailViewController.h"
#include "home/TipLoginGIFView.h"
#include "home/TipSeeMerchantGIFView.h"
#include "home/TipShakeGIFView.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"

namespace {

template <class T>
T* tipOnScreen() {
  if (Window* front = Application::frontWindow())
    for (View* v : front->subviews())
      if (auto* tip = dynamic_cast<T*>(v); tip && !tip->isHidden()) return tip;
  return nullptr;
}

class ShakeGuideTest : public ShakeTest {
 protected:
  void SetUp() override {
    ShakeTest::SetUp();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(&observer, kFLNotificationForGIFViewShow,
                       [this](const Notification&) { tipEvents << "show"; });
    center.addObserver(&observer, kFLNotificationForGIFViewDismiss,
                       [this](const Notification&) { tipEvents << "dismiss"; });
  }
  void TearDown() override {
    NotificationCenter::defaultCenter().removeObserver(&observer);
    ShakeTest::TearDown();
  }
  QObject observer;
  QStringList tipEvents;
};

// Each appearance of the home list turns shaking on or keeps it off, shows
// the step's tip and moves the step on.
TEST_F(ShakeGuideTest, GuideStepTable) {
  HomeADListViewController* screen = openHome();
  ASSERT_TRUE(waitForAds(screen));
  enum class Tip { None, Login, Shake, Merchant };
  struct Case {
    QString step;
    bool shaking;
    Tip tip;
    QString next;
  };
  const QList<Case> cases{
      {"", true, Tip::None, ""},
      {kFLUserGuideStep_Page, true, Tip::None, kFLUserGuideStep_LeftMenu},
      {kFLUserGuideStep_LeftMenu, false, Tip::Login, kFLUserGuideStep_Shake},
      {kFLUserGuideStep_Shake, true, Tip::Shake, kFLUserGuideStep_AdvDetail},
      {kFLUserGuideStep_AdvDetail, false, Tip::Merchant, ""},
      {"kSomethingElse", false, Tip::None, "kSomethingElse"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step.toStdString());
    FLClient& client = FLClient::currentClient();
    client.setUserGuidStepName(c.step);
    client.setShakeEnable(!c.shaking);
    NotificationCenter::defaultCenter().post(kFLNotificationForRootViewShow);
    EXPECT_EQ(client.shakeEnable(), c.shaking);
    EXPECT_EQ(client.userGuidStepName(), c.next);
    EXPECT_EQ(tipOnScreen<TipLoginGIFView>() != nullptr, c.tip == Tip::Login);
    EXPECT_EQ(tipOnScreen<TipShakeGIFView>() != nullptr, c.tip == Tip::Shake);
    EXPECT_EQ(tipOnScreen<TipSeeMerchantGIFView>() != nullptr, c.tip == Tip::Merchant);
    for (TipGIFView* tip : {static_cast<TipGIFView*>(tipOnScreen<TipLoginGIFView>()),
                            static_cast<TipGIFView*>(tipOnScreen<TipShakeGIFView>()),
                            static_cast<TipGIFView*>(tipOnScreen<TipSeeMerchantGIFView>())})
      if (tip) tip->dismissnow();
    advance(0.5);
    // The see-the-advertiser tip turns shaking on when it goes.
    if (c.tip == Tip::Merchant) {
      EXPECT_TRUE(client.shakeEnable());
    }
  }
}

// Tips hide the arrow hints while shown and bring back the one that fits the
// card; each tip says it went before it says it shows.
TEST_F(ShakeGuideTest, TipsAndArrows) {
  HomeADListViewController* screen = openHome();
  ASSERT_TRUE(waitForAds(screen, 3));
  EXPECT_FALSE(screen->arrowsRunLeftImageView()->isHidden());
  TipShakeGIFView* tip = TipShakeGIFView::defaultNibView();
  tip->show();
  EXPECT_EQ(tipEvents, (QStringList{"dismiss", "show"}));
  EXPECT_TRUE(screen->arrowsRunLeftImageView()->isHidden());
  EXPECT_TRUE(screen->arrowsRunRightImageView()->isHidden());
  // Taps do nothing; the shake takes it away at once.
  Touch::tap(tip);
  advance(0.5);
  EXPECT_FALSE(tip->isHidden());
  NotificationCenter::defaultCenter().post(kFLNotificationShakeEvent);
  EXPECT_EQ(tipEvents.last(), "dismiss");
  EXPECT_FALSE(screen->arrowsRunLeftImageView()->isHidden());
  EXPECT_TRUE(screen->arrowsRunRightImageView()->isHidden());
  advance(0.1);

  // On a middle card nothing comes back.
  screen->adCollectionView()->setContentOffset(
      QPointF(screen->adCollectionView()->bounds().width(), 0));
  advance(0.1);
  TipShakeGIFView::defaultNibView()->show();
  NotificationCenter::defaultCenter().post(kFLNotificationShakeEvent);
  EXPECT_TRUE(screen->arrowsRunLeftImageView()->isHidden());
  EXPECT_TRUE(screen->arrowsRunRightImageView()->isHidden());
}

// The sign-in tip runs its block on a tap and fades; the see-the-advertiser
// tip goes only after a drag of more than 60 points up.
TEST_F(ShakeGuideTest, TipGestures) {
  int taps = 0;
  TipLoginGIFView* login = TipLoginGIFView::defaultNibView();
  login->setTip([&] { ++taps; });
  login->show();
  advance(0.4);
  Touch::tap(login);
  EXPECT_EQ(taps, 1);
  advance(0.4);
  EXPECT_EQ(tipOnScreen<TipLoginGIFView>(), nullptr);

  for (double drag : {50.0, 61.0}) {
    SCOPED_TRACE(drag);
    int slides = 0;
    QPointer<TipSeeMerchantGIFView> tip = TipSeeMerchantGIFView::defaultNibView();
    tip->setSlideCoin([&] { ++slides; });
    tip->show();
    advance(0.4);
    Touch::pan(tip, QPointF(180, 500), QPointF(180, 500 - drag));
    advance(0.5);
    EXPECT_EQ(slides, drag > 60 ? 1 : 0);
    EXPECT_EQ(tipOnScreen<TipSeeMerchantGIFView>() != nullptr, drag <= 60);
    if (tip) tip->dismissnow();
    advance(0.1);
  }
}

// The see-the-advertiser tip through the home list opens the detail of the
// card in view.
TEST_F(ShakeGuideTest, MerchantTipOpensTheDetail) {
  HomeScreens::registerScreens(HomeShell::shared());
  HomeADListViewController* screen = openHome();
  ASSERT_TRUE(waitForAds(screen));
  FLClient::currentClient().setUserGuidStepName(kFLUserGuideStep_AdvDetail);
  NotificationCenter::defaultCenter().post(kFLNotificationForRootViewShow);
  TipSeeMerchantGIFView* tip = tipOnScreen<TipSeeMerchantGIFView>();
  ASSERT_NE(tip, nullptr);
  advance(0.4);
  Touch::pan(tip, QPointF(180, 500), QPointF(180, 400));
  advance(0.5);
  EXPECT_TRUE(missing.isEmpty());
  auto* nav = qobject_cast<NavigationController*>(
      screen->navigationController()->presentedViewController());
  ASSERT_NE(nav, nullptr);
  auto* detail = qobject_cast<SellerDetailViewController*>(nav->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->detailId(), screen->adListArray().first().advid());
  ASSERT_TRUE(waitFor([&] { return detail->pendingLoads() == 0; }));
}

// A tip shows only over the list while the list is in view, goes when the
// list leaves the window, and one tip is up at a time.
TEST_F(ShakeGuideTest, TipsBelongToTheListInView) {
  HomeADListViewController* screen = openHome();
  ASSERT_TRUE(waitForAds(screen));
  FLClient& client = FLClient::currentClient();
  client.setUserGuidStepName(kFLUserGuideStep_Shake);
  NavigationController* nav = screen->navigationController();
  // Another screen over the list: the root-shown is not the list's.
  nav->pushViewController(new ViewController, false);
  advance(0.1);
  NotificationCenter::defaultCenter().post(kFLNotificationForRootViewShow);
  advance(0.4);
  EXPECT_EQ(TipGIFView::shownTip(), nullptr);
  EXPECT_EQ(client.userGuidStepName(), kFLUserGuideStep_Shake);
  // The list in view again: its tip.
  nav->popViewController(false);
  advance(0.1);
  NotificationCenter::defaultCenter().post(kFLNotificationForRootViewShow);
  advance(0.4);
  EXPECT_NE(tipOnScreen<TipShakeGIFView>(), nullptr);
  EXPECT_EQ(client.userGuidStepName(), kFLUserGuideStep_AdvDetail);
  // The list leaves the window: the tip goes with it.
  nav->pushViewController(new ViewController, false);
  advance(0.4);
  EXPECT_EQ(tipOnScreen<TipShakeGIFView>(), nullptr);
  EXPECT_EQ(TipGIFView::shownTip(), nullptr);

  // One at a time: a tip shown takes away the one that was up.
  TipLoginGIFView* first = TipLoginGIFView::defaultNibView();
  first->show();
  TipShakeGIFView* second = TipShakeGIFView::defaultNibView();
  second->show();
  advance(0.4);
  EXPECT_EQ(tipOnScreen<TipLoginGIFView>(), nullptr);
  EXPECT_EQ(TipGIFView::shownTip(), second);
  // Taken away twice (its fade ending after a removal): one dismissal told.
  tipEvents.clear();
  second->dismissnow();
  second->dismissnow();
  EXPECT_EQ(tipEvents, QStringList{"dismiss"});
}

// The rules: a half-white panel of (W - 40) x 220, centred, with the title
// and the five rules.
TEST_F(ShakeGuideTest, RulesPopup) {
  for (QSizeF size : {QSizeF(375, 667), QSizeF(320, 568)}) {
    Screen::setMainScreenSize(size);
    window = std::make_unique<Window>();
    window->makeKeyAndVisible();
    HomeADListViewController* screen = openHome();
    if (size.width() == 375) {
      // The rules button in the navigation bar, where a tap on its point lands.
      Button* button = screen->rulesButton();
      ASSERT_NE(button, nullptr);
      const QPointF at = button->convertPoint(button->bounds().center(), window.get());
      View* hit = window->hitTest(at);
      ASSERT_NE(hit, nullptr);
      EXPECT_TRUE(hit->isDescendantOfView(button));
      EXPECT_EQ(button->title(), "规则");
      ASSERT_TRUE(Touch::tap(window.get(), at));
    } else {
      // The same in the list's context menu.
      for (QAction* action : screen->view()->actions())
        if (action->text() == "摇奖规则") action->trigger();
    }
    advance(1);
    auto* rules =
        dynamic_cast<AlertViewController*>(window->rootViewController()->popupViewController());
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->view()->bounds().size(), QSizeF(size.width() - 40, 220));
    const QRectF onScreen = rules->view()->convertRect(rules->view()->bounds(), nullptr);
    EXPECT_NEAR(onScreen.center().x(), size.width() / 2, 1);
    EXPECT_EQ(rules->titleView()->text(), "摇奖规则详细说明");
    EXPECT_EQ(rules->rulesLabel()->text().count('\n'), 4);
    EXPECT_TRUE(rules->rulesLabel()->text().startsWith("1、蕨光灯软件的注册用户每日"));
    if (size.width() == 375) saveShake("rules.png");
    // A tap on the dimmed background fades it out.
    ASSERT_TRUE(Touch::tap(window.get(), QPointF(5, size.height() - 5)));
    advance(1);
    EXPECT_EQ(window->rootViewController()->popupViewController(), nullptr);
    window.reset();
    advance(1);
  }
  Screen::setMainScreenSize(QSizeF(375, 667));
}

}  // namespace
