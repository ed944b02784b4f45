#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>

#include "HomeTestSupport.h"
#include "api/HomeADModel.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/ui/CountingViews.h"
#include "core/ui/UIColorHexBinary.h"
#include "home/ADCodeViewController.h"
#include "home/ADTypeChosePopView.h"
#include "home/AnnouncementView.h"
#include "home/HomeADCarousel.h"
#include "home/HomeADCollectionViewCell.h"
#include "home/HomeScreens.h"
#include "home/HomeTitleView.h"
#include "home/MyCollectView.h"
#include "home/SellerDetailViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

namespace {

class HomeADListTest : public HomeTest {
 protected:
  QStringList sentTypeIds() const {
    QStringList ids;
    for (const HttpRequest& request : sandbox.server.received())
      if (request.path.endsWith("queryAdvList.do"))
        ids << request.params.value("typeid").toString();
    return ids;
  }
  static void goToPage(HomeADListViewController* screen, int page) {
    HomeADCarousel* carousel = screen->adCollectionView();
    carousel->setContentOffset(QPointF(page * carousel->bounds().width(), 0));
    advance(0.3);
  }
};

}  // namespace

// The home entry's names give the real list under its navigation controller.
TEST_F(HomeADListTest, RegisteredUnderTheHomeNames) {
  HomeScreens::registerScreens();
  std::unique_ptr<ViewController> made(Storyboard::instantiate("HomeAD", "HomeADListNav"));
  auto* nav = dynamic_cast<NavigationController*>(made.get());
  ASSERT_NE(nav, nullptr);
  EXPECT_NE(dynamic_cast<HomeADListViewController*>(nav->topViewController()), nullptr);
}

// At launch (no menu choice yet) the list is in home mode: the home title,
// the scan button and every ad of the area, one card per page; the first
// card's colour becomes the theme colour.
TEST_F(HomeADListTest, HomeModeShowsTheSandboxAdsOnePerPage) {
  HomeADListViewController* screen = openHome();
  ASSERT_TRUE(waitForAds(screen));
  EXPECT_FALSE(screen->isCollectionMode());
  EXPECT_NE(dynamic_cast<HomeTitleView*>(screen->navigationItem()->titleView()), nullptr);
  EXPECT_EQ(dynamic_cast<MyCollectView*>(screen->navigationItem()->titleView()), nullptr);
  const int count = int(screen->adListArray().size());
  ASSERT_GE(count, 3);
  HomeADCarousel* carousel = screen->adCollectionView();
  EXPECT_TRUE(carousel->isPagingEnabled());
  EXPECT_EQ(carousel->contentSize().width(), carousel->bounds().width() * count);
  EXPECT_EQ(UIColorHexBinary::defineGlobalColor(),
            UIColorHexBinary::colorWithHexBinary(screen->adListArray().first().backgroundcolor()));
  // The list asked for everything at once with no type.
  EXPECT_EQ(sentTypeIds(), QStringList{""});
  // The first card, its count and collect state.
  HomeADCollectionViewCell* cell = carousel->cellForItem(0);
  ASSERT_NE(cell, nullptr);
  const HomeADListItem& first = screen->adListArray().first();
  EXPECT_EQ(cell->homeADListItemView()->lab()->text(), first.countAllCollect());
  EXPECT_TRUE(Touch::isVisibleToUser(cell->homeADListItemView()->lab()));
  EXPECT_EQ(cell->homeADListItemView()->collectLab()->text(),
            first.accountIsCollect() == "0" ? HomeADListViewController::kNotCollectedText
                                            : HomeADListViewController::kCollectedText);
  // Let the pictures come and the coins count up, then keep the picture.
  Settle::until([&] { return ImageLoader::shared().isCached(QUrl(first.imgpath())); });
  advance(2.5);
  EXPECT_EQ(cell->homeADListItemView()->coinCountLayer()->text(), first.points());
  // The counter in the plain 12-point system font.
  EXPECT_EQ(cell->homeADListItemView()->coinCountLayer()->font().pixelSize(), 12);
  EXPECT_FALSE(cell->homeADListItemView()->coinCountLayer()->font().bold());
  const QImage image = save("home_list.png");
  EXPECT_EQ(image.size(), QSize(375, 667));
}

// The card index follows the offset (rounded toward zero); the arrows and the
// theme colour follow the card; a reload brings the first card back without
// moving the wave through the cards passed on the way. Cards are reused.
TEST_F(HomeADListTest, CarouselIndexArrowsThemeAndReuse) {
  HomeADListViewController* screen = openHome();
  ASSERT_TRUE(waitForAds(screen, 3));
  const int count = int(screen->adListArray().size());
  EXPECT_FALSE(screen->arrowsRunLeftImageView()->isHidden());
  EXPECT_TRUE(screen->arrowsRunRightImageView()->isHidden());

  goToPage(screen, 1);
  EXPECT_EQ(screen->oldSelectedIndex(), 1);
  EXPECT_TRUE(screen->arrowsRunLeftImageView()->isHidden());
  EXPECT_TRUE(screen->arrowsRunRightImageView()->isHidden());
  EXPECT_EQ(UIColorHexBinary::defineGlobalColor(),
            UIColorHexBinary::colorWithHexBinary(screen->adListArray().at(1).backgroundcolor()));

  // Half a page further is still card 1.
  HomeADCarousel* carousel = screen->adCollectionView();
  carousel->setContentOffset(QPointF(1.5 * carousel->bounds().width(), 0));
  EXPECT_EQ(screen->oldSelectedIndex(), 1);

  for (int page = 2; page < count; ++page)
    goToPage(screen, page);
  EXPECT_EQ(screen->oldSelectedIndex(), count - 1);
  EXPECT_TRUE(screen->arrowsRunLeftImageView()->isHidden());
  EXPECT_FALSE(screen->arrowsRunRightImageView()->isHidden());
  EXPECT_EQ(screen->adBottomWave()->nowItemIndex(), count - 1);
  EXPECT_LE(carousel->cellCount(), 3);

  screen->updateADListData();
  ASSERT_TRUE(Settle::until([&] { return !screen->isLoading(); }));
  EXPECT_EQ(carousel->contentOffset().x(), 0);
  EXPECT_EQ(screen->oldSelectedIndex(), 0);
  EXPECT_EQ(screen->adBottomWave()->nowItemIndex(), 0);
}

// The chooser opens from the title with "全部" first; a type reloads the
// list with that type id and "全部" with the empty type.
TEST_F(HomeADListTest, ChooserReloadsTheListForTheChosenType) {
  HomeADListViewController* screen = openHome();
  ASSERT_TRUE(waitForAds(screen));
  auto* title = dynamic_cast<HomeTitleView*>(screen->navigationItem()->titleView());
  ASSERT_NE(title, nullptr);
  title->selectTitleButton();
  ADTypeChosePopView* chooser = screen->adTypeChosePopView();
  ASSERT_NE(chooser, nullptr);
  ASSERT_TRUE(Settle::until([&] { return chooser->btnArray().size() > 1; }));
  EXPECT_EQ(chooser->btnArray().first()->title(), ADTypeChosePopView::kAllTypesName);
  EXPECT_TRUE(chooser->btnArray().first()->isSelected());
  EXPECT_FALSE(title->titleTagImageView()->transform().isIdentity());
  save("home_chooser.png");
  // The fetched list is stored for the next time.
  EXPECT_TRUE(UserDefaults::standard().object(kUserDefaultsADTypeList).isValid());

  Button* second = chooser->btnArray().at(1);
  const QString typeId = QString::number(second->tag());
  second->sendActionsForControlEvents(Button::TouchUpInside);
  ASSERT_TRUE(Settle::until([&] { return !screen->isLoading(); }));
  EXPECT_EQ(screen->prizeTypeID(), typeId);
  EXPECT_EQ(sentTypeIds().last(), typeId);
  EXPECT_TRUE(title->titleTagImageView()->transform().isIdentity());
  for (const HomeADListItem& ad : screen->adListArray())
    EXPECT_EQ(ad.type(), typeId);

  screen->showADSort();
  advance(0.5);
  EXPECT_TRUE(chooser->btnArray().at(1)->isSelected());
  chooser->btnArray().first()->sendActionsForControlEvents(Button::TouchUpInside);
  ASSERT_TRUE(waitFor([&] { return !screen->isLoading(); }));
  EXPECT_EQ(sentTypeIds().last(), "");
}

// Collection mode: the collection title, the home button, the user's
// collected ads. Collecting flips the card and its count; a failed call
// shows its error, never the success mark, and changes nothing; once the
// session has ended, the cards are a guest's and collecting asks for a sign-in.
TEST_F(HomeADListTest, CollectSuccessAndFailureAndCollectionMode) {
  ASSERT_TRUE(signInSandbox());
  HomeADListViewController* screen = openHome();
  ASSERT_TRUE(waitForAds(screen));
  HomeADCollectionViewCell* cell = screen->adCollectionView()->cellForItem(0);
  ASSERT_NE(cell, nullptr);
  const HomeADListItem before = screen->adListArray().first();
  const bool wasCollected = before.accountIsCollect() != "0";
  cell->homeADListItemView()->collectBut()->sendActionsForControlEvents(Button::TouchUpInside);
  EXPECT_TRUE(screen->isLoading());
  ASSERT_TRUE(Settle::until([&] { return !screen->isLoading(); }));
  advance(0.25);  // the mark comes a moment after the reply
  EXPECT_EQ(ProgressHUD::mark(), ProgressHUD::Mark::Success);
  const HomeADListItem after = screen->adListArray().first();
  EXPECT_EQ(after.accountIsCollect(), wasCollected ? "0" : "1");
  const int delta = wasCollected ? -1 : 1;
  EXPECT_EQ(after.countAllCollect().toInt(), std::max(0, before.countAllCollect().toInt() + delta));
  EXPECT_EQ(cell->homeADListItemView()->collectLab()->text(),
            wasCollected ? HomeADListViewController::kNotCollectedText
                         : HomeADListViewController::kCollectedText);
  EXPECT_EQ(cell->homeADListItemView()->badge()->text(), after.countAllCollect());
  ProgressHUD::dismiss();
  advance(0.5);

  // The server refuses: the card stays as it is.
  sandbox.server.script("/wlp/mouserprize_618/collectAdv.do",
                        SandboxServer::failure(QStringLiteral("收藏失败")));
  cell->homeADListItemView()->collectBut()->sendActionsForControlEvents(Button::TouchUpInside);
  ASSERT_TRUE(Settle::until([&] { return !screen->isLoading(); }));
  advance(0.25);
  EXPECT_EQ(ProgressHUD::mark(), ProgressHUD::Mark::Error);
  EXPECT_EQ(screen->adListArray().first().accountIsCollect(), after.accountIsCollect());
  EXPECT_EQ(screen->adListArray().first().countAllCollect(), after.countAllCollect());
  ProgressHUD::dismiss();
  sandbox.server.clearScripts();

  // Signed out (a stale sign the server refuses ends the session): the home
  // shows a guest's cards, and collecting asks for a sign-in instead.
  int logins = 0;
  HomeShell::shared().judgeLogin = [&](ViewController*) {
    if (UserInfoItem::sharedUser().isLogin()) return true;
    ++logins;
    return false;
  };
  UserInfoItem::sharedUser().setSign("stale");
  cell->homeADListItemView()->collectBut()->sendActionsForControlEvents(Button::TouchUpInside);
  EXPECT_EQ(logins, 0);
  ASSERT_TRUE(waitFor([&] { return !UserInfoItem::sharedUser().isLogin(); }));
  // The list loaded again, for a guest.
  EXPECT_TRUE(Settle::until([&] {
    return !screen->adListArray().isEmpty() &&
           screen->adListArray().first().accountIsCollect() == "0";
  }));
  ProgressHUD::dismiss();
  cell = screen->adCollectionView()->cellForItem(0);
  ASSERT_NE(cell, nullptr);
  cell->homeADListItemView()->collectBut()->sendActionsForControlEvents(Button::TouchUpInside);
  EXPECT_EQ(logins, 1);
  EXPECT_FALSE(screen->isLoading());
}

TEST_F(HomeADListTest, CollectionModeListsTheCollectedAds) {
  ASSERT_TRUE(signInSandbox());
  bool collected = false;
  HomeADModel::sharedModel().queryCollectOrCancelAccountId(
      "", "2", "1001", [&](const QString&, ResultStatus status) { collected = status; });
  ASSERT_TRUE(waitFor([&] { return collected; }));
  clickValue = 1;
  HomeADListViewController* screen = openHome();
  ASSERT_TRUE(Settle::until([&] { return !screen->isLoading(); }));
  EXPECT_TRUE(screen->isCollectionMode());
  EXPECT_NE(dynamic_cast<MyCollectView*>(screen->navigationItem()->titleView()), nullptr);
  for (const HomeADListItem& ad : screen->adListArray())
    EXPECT_NE(ad.accountIsCollect(), "0");
  ASSERT_FALSE(screen->adListArray().isEmpty());
  EXPECT_EQ(screen->refreshBtn(), nullptr);
  Settle::until([&] {
    return ImageLoader::shared().isCached(QUrl(screen->adListArray().first().imgpath()));
  });
  advance(2.5);
  save("home_collection.png");
}

// The empty list shows the reload button; the scan button asks for sign-in
// and then opens the ad-code screen; a card's upward swipe and a wave flick
// present the ad's detail.
TEST_F(HomeADListTest, EmptyListScanAndDetail) {
  HomeScreens::registerScreens(HomeShell::shared());
  sandbox.server.script(
      "/wlp/moprize_618/queryAdvList.do",
      SandboxServer::json(QVariantMap{{"status", "0"}, {"data", QVariantList{}}}));
  HomeADListViewController* screen = openHome();
  ASSERT_TRUE(Settle::until([&] { return !screen->isLoading(); }));
  EXPECT_NE(screen->refreshBtn(), nullptr);
  EXPECT_TRUE(screen->arrowsRunLeftImageView()->isHidden());
  sandbox.server.clearScripts();
  screen->refreshBtn()->refreshAction();
  ASSERT_TRUE(waitForAds(screen));
  EXPECT_EQ(screen->refreshBtn(), nullptr);

  int logins = 0;
  HomeShell::shared().judgeLogin = [&](ViewController*) { return ++logins > 1; };
  screen->showScan();
  EXPECT_EQ(screen->navigationController()->topViewController(), screen);
  screen->showScan();
  advance(0.5);
  EXPECT_NE(
      qobject_cast<ADCodeViewController*>(screen->navigationController()->topViewController()),
      nullptr);
  screen->navigationController()->popToRootViewController(false);
  advance(0.5);
  screen->mushroomFlyed(int(screen->adListArray().size()));  // outside the list
  NavigationController* home = screen->navigationController();
  EXPECT_EQ(home->presentedViewController(), nullptr);
  screen->mushroomFlyed(0);
  advance(0.5);
  auto* nav = qobject_cast<NavigationController*>(home->presentedViewController());
  ASSERT_NE(nav, nullptr);
  auto* detail = qobject_cast<SellerDetailViewController*>(nav->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->detailId(), screen->adListArray().first().advid());
  EXPECT_TRUE(detail->isAdMode());
  EXPECT_TRUE(missing.isEmpty());
  ASSERT_TRUE(waitFor([&] { return detail->pendingLoads() == 0; }));
  home->dismissViewController(false);
  advance(0.5);
}

// The space bar on the list and the context menu's "摇一摇" reach the app's
// motion handler; the shake notification reaches the screen only while it is
// in sight.
TEST_F(HomeADListTest, ShakeStandInsReachTheMotionHandler) {
  int shakes = 0;
  HomeShell::shared().shake = [&] { ++shakes; };
  HomeADListViewController* screen = openHome();
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  QCoreApplication::sendEvent(screen->view(), &space);
  EXPECT_EQ(shakes, 1);
  ASSERT_FALSE(screen->view()->actions().isEmpty());
  EXPECT_EQ(screen->view()->actions().first()->text(), "摇一摇");
  screen->view()->actions().first()->trigger();
  EXPECT_EQ(shakes, 2);

  NotificationCenter::defaultCenter().post(kFLNotificationShakeEvent);
  EXPECT_EQ(screen->shakeEventCount(), 1);
  screen->beginAppearanceTransition(false, false);
  screen->endAppearanceTransition();
  NotificationCenter::defaultCenter().post(kFLNotificationShakeEvent);
  EXPECT_EQ(screen->shakeEventCount(), 1);
}

// An announcement moves the carousel down and shows the bar; the queue plays
// in order and the bar goes once the last has scrolled through.
TEST_F(HomeADListTest, AnnouncementBarComesAndGoes) {
  HomeADListViewController* screen = openHome();
  ASSERT_TRUE(waitForAds(screen));
  NotificationCenter::defaultCenter().post(kFLNotificationForAnnouncementCome, {{"other", "x"}});
  EXPECT_TRUE(screen->announcementView()->isHidden());
  NotificationCenter::defaultCenter().post(kFLNotificationForAnnouncementCome,
                                           {{"content", "本周六凌晨系统升级维护"}});
  advance(0.4);
  EXPECT_FALSE(screen->announcementView()->isHidden());
  EXPECT_EQ(screen->adCollectionView()->frame().y(), HomeADListViewController::kAnnouncementShift);
  advance(1);
  save("home_announcement_bar.png");
  screen->announcementView()->labelFinishedScroll(nullptr);
  advance(0.4);
  EXPECT_TRUE(screen->announcementView()->isHidden());
  EXPECT_EQ(screen->adCollectionView()->frame().y(), 0);
}

// Announcements queued on the home play one after the other, each on show
// for its whole scroll, and the bar goes after the last.
TEST_F(HomeADListTest, QueuedAnnouncementsEachPlayAWholeScroll) {
  HomeADListViewController* screen = openHome();
  ASSERT_TRUE(waitForAds(screen));
  const QStringList texts{"一号公告：本周六凌晨系统升级维护，届时暂停摇奖，请您提前安排好时间。",
                          "二号公告：新商家入驻，摇奖送好礼，快来看看吧！",
                          "三号公告：邀请好友注册，双方各得摇币奖励。"};
  for (const QString& text : texts)
    NotificationCenter::defaultCenter().post(kFLNotificationForAnnouncementCome,
                                             {{"content", text}});
  FLMarqueeLabel* label = screen->announcementView()->announcementLabel();
  QStringList shown;
  QList<double> onShow;
  for (double t = 0; t < 120; t += 0.05) {
    if (screen->announcementView()->isHidden() && t > 1) break;
    const QString now = label->text().section("   ", 0, 0);
    if (shown.isEmpty() || shown.last() != now) {
      shown << now;
      onShow << 0;
    }
    onShow.last() += 0.05;
    if (shown.size() == 1 && onShow.last() > 3 && onShow.last() < 3.06)
      save("home_announcement_scrolling.png");
    advance(0.05);
  }
  EXPECT_EQ(shown, texts);
  for (int i = 0; i < shown.size() && i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    const QString played = AnnouncementView::displayText(texts[i], label->textLabel()->font(),
                                                         label->bounds().width());
    const double width =
        TextMetrics::size(played, label->textLabel()->font(), QSizeF(), false).width();
    EXPECT_GE(onShow[i], width / AnnouncementView::kRate);
  }
  EXPECT_TRUE(screen->announcementView()->isHidden());
}

// Each return to the root re-enables shaking by the guide step and moves the
// guide on: page, menu, shake, detail, done.
TEST_F(HomeADListTest, RootShowEnablesShakesByGuideStep) {
  HomeADListViewController* screen = openHome();
  Q_UNUSED(screen);
  FLClient& client = FLClient::currentClient();
  struct Case {
    QString step, next;
    bool shakes;
  };
  for (const Case& c : {Case{kFLUserGuideStep_Page, kFLUserGuideStep_LeftMenu, true},
                        Case{kFLUserGuideStep_LeftMenu, kFLUserGuideStep_Shake, false},
                        Case{kFLUserGuideStep_Shake, kFLUserGuideStep_AdvDetail, true},
                        Case{kFLUserGuideStep_AdvDetail, "", false}, Case{"", "", true}}) {
    client.setUserGuidStepName(c.step);
    client.setShakeEnable(!c.shakes);
    NotificationCenter::defaultCenter().post(kFLNotificationForRootViewShow);
    EXPECT_EQ(client.shakeEnable(), c.shakes) << c.step.toStdString();
    EXPECT_EQ(client.userGuidStepName(), c.next) << c.step.toStdString();
  }
}

// A change of the user's area reloads the list.
TEST_F(HomeADListTest, AreaChangeReloads) {
  HomeADListViewController* screen = openHome();
  ASSERT_TRUE(waitForAds(screen));
  const qsizetype before = sentTypeIds().size();
  NotificationCenter::defaultCenter().post(kFLNotificationForUserAreaIDChanged);
  EXPECT_TRUE(screen->isLoading());
  ASSERT_TRUE(waitFor([&] { return !screen->isLoading(); }));
  EXPECT_EQ(sentTypeIds().size(), before + 1);
}

// The list is asked for when the screen is made, so the server answers while
// the views are built; the first load takes that answer (one request in all)
// only when it would have asked the same: a screen whose mode changed before
// its views were built lists what the new mode asks for.
TEST_F(HomeADListTest, FirstLoadTakesTheRequestSentAtMakingWhenItStillFits) {
  auto* early = new HomeADListViewController;
  ASSERT_TRUE(waitFor([&] { return sentTypeIds().size() == 1; }));
  window->setRootViewController(new BaseNavigationViewController(early));
  advance(0.1);
  ASSERT_TRUE(waitForAds(early));
  EXPECT_EQ(sentTypeIds(), QStringList{""});

  // The home on show lists again for the user who signed in.
  ASSERT_TRUE(signInSandbox());
  ASSERT_TRUE(waitFor([&] { return sentTypeIds().size() == 2 && !early->isLoading(); }));
  bool collected = false;
  HomeADModel::sharedModel().queryCollectOrCancelAccountId(
      "", "2", "1001", [&](const QString&, ResultStatus status) { collected = status; });
  ASSERT_TRUE(waitFor([&] { return collected; }));
  auto* changed = new HomeADListViewController;  // made in home mode, signed in
  ASSERT_TRUE(waitFor([&] { return sentTypeIds().size() == 3; }));
  clickValue = 1;
  window->setRootViewController(new BaseNavigationViewController(changed));
  advance(0.1);
  ASSERT_TRUE(Settle::until([&] { return !changed->isLoading(); }));
  EXPECT_TRUE(changed->isCollectionMode());
  ASSERT_FALSE(changed->adListArray().isEmpty());
  for (const HomeADListItem& ad : changed->adListArray())
    EXPECT_NE(ad.accountIsCollect(), "0");
  EXPECT_EQ(sentTypeIds().size(), 3);
}
