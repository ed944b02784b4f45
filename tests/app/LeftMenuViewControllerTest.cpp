#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "app/DrawerViewController.h"
#include "app/HomeRootVCManagers.h"
#include "app/LeftMenuCell.h"
#include "app/LeftMenuUserInfoCell.h"
#include "app/LeftMenuViewController.h"
#include "community/CommunityScreens.h"
#include "community/FeedBackTableViewController.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "home/HomeScreens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "rooms/BoAwardHistoryViewController.h"
#include "rooms/RoomsScreens.h"
#include "usercentre/LoginViewController.h"
#include "usercentre/UsercentreScreens.h"

namespace {

// A stand-in screen for a menu entry; it knows which entry made it.
class EntryScreen : public ViewController {
 public:
  explicit EntryScreen(QString id) : identifier(std::move(id)) {}
  QString identifier;
};

QStringList titles(const QList<LeftMenuItem>& items) {
  QStringList out;
  for (const LeftMenuItem& item : items)
    out << item.itemTitle;
  return out;
}

class LeftMenuTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Screens that exist in this test; the others are still to come.
    // The home list is the shell's placeholder here (other tests need it).
    HomeScreens::registerScreens();
    for (const auto& [board, id] : {std::pair{"AboutUs", "AboutUsNav"},
                                    {"BoAward", "BoAwardNav"},
                                    {"UserInfo", "UserInfoNva"}})
      Storyboard::registerScreen(board, id, [id = QString(id)] { return new EntryScreen(id); });
    MenuClick::share().clickValue = 0;
  }
  void TearDown() override {
    drawer = nullptr;
    ShellTest::TearDown();
  }
  // The container with a home screen in front and the menu behind, on the window.
  LeftMenuViewController* makeMenu() {
    drawer = new DrawerViewController;
    menu = new LeftMenuViewController;
    drawer->setRootViewController(Storyboard::instantiate("HomeAD", "HomeADListNav"));
    drawer->setLeftViewController(menu);
    drawer->leftViewShowWidth = 250;
    window->setRootViewController(drawer);
    HomeRootVCManagers::sharedManagers().setSideViewController(drawer);
    menu->view();
    advance(0.5);
    return menu;
  }
  QString rootId() const {
    ViewController* root = drawer->rootViewController();
    if (auto* screen = dynamic_cast<EntryScreen*>(root)) return screen->identifier;
    return dynamic_cast<NavigationController*>(root) ? "HomeADListNav" : QString();
  }
  // Screens open over the whole container.
  QString presentedId() const {
    auto* screen = dynamic_cast<EntryScreen*>(drawer->presentedViewController());
    return screen ? screen->identifier : QString();
  }
  void select(int row) {
    menu->didSelectRow(menu->menuTableView(), {0, row});
    advance(1);
  }
  int rowOf(const QString& title) const { return int(titles(menu->menuDatas()).indexOf(title)); }
  void jump(int type, const QString& id) {
    NotificationCenter::defaultCenter().post(
        kFLNotificationChangeToMenu,
        {{FLUserInfoKeys::kMenuTypeIdentify, type}, {FLUserInfoKeys::kMenuStoryboardid, id}});
    advance(1);
  }
  LeftMenuCell* defaultCell(int row) const {
    return dynamic_cast<LeftMenuCell*>(menu->menuTableView()->cellForRow({0, row}));
  }
  LeftMenuUserInfoCell* userCell(const QString& title) const {
    return dynamic_cast<LeftMenuUserInfoCell*>(
        menu->menuTableView()->cellForRow({0, rowOf(title)}));
  }

  DrawerViewController* drawer = nullptr;
  LeftMenuViewController* menu = nullptr;
};

}  // namespace

TEST_F(LeftMenuTest, SignedOutMenuAndItsSwitchOnSignInAndOut) {
  makeMenu();
  EXPECT_EQ(menu->menuType(), 0);
  EXPECT_EQ(menu->menuDatas().size(), 7);
  ASSERT_TRUE(menu->notLoginHeaderView());
  EXPECT_EQ(menu->notLoginHeaderView()->superview(), menu->tableHeaderView());
  EXPECT_FALSE(menu->loginHeaderView());

  // The switches arrive: the next build of the menu lists the game centre.
  switches->set(true, true);
  EXPECT_EQ(menu->menuDatas().size(), 7);
  signIn("小蕨");
  EXPECT_EQ(menu->menuType(), 0);
  EXPECT_EQ(menu->menuDatas().size(), 8);
  ASSERT_TRUE(menu->loginHeaderView());
  EXPECT_EQ(menu->loginHeaderView()->superview(), menu->tableHeaderView());
  EXPECT_EQ(menu->notLoginHeaderView()->superview(), nullptr);
  EXPECT_EQ(menu->loginHeaderView()->nickNameLabel()->text(), "小蕨");
  EXPECT_EQ(menu->loginHeaderView()->pointCountLabel()->text(), "1280");
  EXPECT_EQ(menu->loginHeaderView()->logLabel()->text(), "我的");

  // The header's switch shows the user's menu, and back.
  menu->loginHeaderView()->leftContentChangeTouched();
  EXPECT_EQ(menu->menuType(), 1);
  EXPECT_EQ(menu->menuDatas().size(), 8);  // with the offer wall
  EXPECT_EQ(menu->loginHeaderView()->logLabel()->text(), "菜单");
  EXPECT_EQ(menu->menuTableView()->numberOfRows(0), 8);

  // Signing out always ends in the default menu with the guest header.
  UserInfoItem::sharedUser().logout();
  EXPECT_EQ(menu->menuType(), 0);
  EXPECT_EQ(menu->notLoginHeaderView()->superview(), menu->tableHeaderView());
  EXPECT_EQ(menu->loginHeaderView()->superview(), nullptr);
  EXPECT_EQ(titles(menu->menuDatas()).first(), "蕨光");

  // The header off screen goes with the menu.
  QPointer<View> offScreen(menu->loginHeaderView());
  QPointer<ViewController> gone(menu);
  drawer->setLeftViewController(nullptr);
  menu = nullptr;
  advance(0);
  EXPECT_TRUE(gone.isNull());
  EXPECT_TRUE(offScreen.isNull());
}

TEST_F(LeftMenuTest, DefaultEntriesReplaceTheRootOrOnlyCloseTheMenu) {
  signIn();
  makeMenu();
  drawer->showLeftViewController(false);
  advance(1);
  // The selected entry only closes the menu; the root stays.
  ViewController* home = drawer->rootViewController();
  select(rowOf("蕨光"));
  EXPECT_EQ(drawer->rootViewController(), home);
  EXPECT_EQ(drawer->sideMode(), SideMode::None);
  EXPECT_EQ(MenuClick::share().clickValue, 2);

  // Another entry replaces the root and moves the highlight.
  drawer->showLeftViewController(false);
  select(rowOf("关于"));
  EXPECT_EQ(rootId(), "AboutUsNav");
  EXPECT_EQ(menu->selectedItem(), rowOf("关于"));
  EXPECT_EQ(drawer->sideMode(), SideMode::None);
  EXPECT_TRUE(defaultCell(rowOf("关于"))->isShowAnimate());
  EXPECT_FALSE(defaultCell(0)->isShowAnimate());

  // A screen still to come (an entry whose screen no area has registered in
  // this process): the root stays, the menu closes, the user is told.
  QString toCome;
  for (const LeftMenuItem& item : LeftMenuModel::instance().getDatasByDefaultMenus())
    if (!Storyboard::hasScreen(item.storyboardName, item.storyboardID)) toCome = item.itemTitle;
  if (toCome.isEmpty()) return;
  drawer->showLeftViewController(false);
  select(rowOf(toCome));
  EXPECT_EQ(rootId(), "AboutUsNav");
  EXPECT_EQ(drawer->sideMode(), SideMode::None);
  EXPECT_EQ(alertMessage(), "抱歉，页面暂不存在！");
}

TEST_F(LeftMenuTest, CollectionEntryKeepsTheHighlightWhereItWas) {
  signIn();
  makeMenu();
  menu->changeLeftContent();
  select(rowOf("我的收藏"));
  EXPECT_EQ(MenuClick::share().clickValue, 1);
  EXPECT_EQ(rootId(), "HomeADListNav");
  EXPECT_NE(drawer->rootViewController(), nullptr);
  EXPECT_EQ(menu->selectedItem(), 0);
  EXPECT_EQ(drawer->presentedViewController(), nullptr);

  // Back in the default menu, "蕨光" is still the selected entry: it only closes.
  menu->changeLeftContent();
  ViewController* collected = drawer->rootViewController();
  select(rowOf("蕨光"));
  EXPECT_EQ(drawer->rootViewController(), collected);
  EXPECT_EQ(MenuClick::share().clickValue, 2);
}

TEST_F(LeftMenuTest, UserEntriesOpenOverTheMenu) {
  signIn();
  makeMenu();
  ViewController* home = drawer->rootViewController();
  menu->changeLeftContent();
  select(rowOf("个人资料"));
  EXPECT_EQ(presentedId(), "UserInfoNva");
  EXPECT_EQ(drawer->rootViewController(), home);
  drawer->dismissViewController(false);
  advance(1);
  // "我的博奖" presents the room history's navigation.
  RoomsScreens::registerScreens();
  select(rowOf("我的博奖"));
  auto* history = dynamic_cast<NavigationController*>(drawer->presentedViewController());
  ASSERT_NE(history, nullptr);
  EXPECT_NE(dynamic_cast<BoAwardHistoryViewController*>(history->topViewController()), nullptr);
  for (FLAlertView* alert : FLAlertView::alertsOnScreen())
    alert->dispose();  // its load has no server here
  drawer->dismissViewController(false);
  advance(1);
}

TEST_F(LeftMenuTest, GuestsGetTheLoginGateForEntriesThatNeedIt) {
  makeMenu();
  ViewController* home = drawer->rootViewController();
  // Without the account screens (registered once per process) the gate says
  // so and nothing opens.
  if (!Storyboard::hasScreen("Login", "LoginNav")) {
    select(rowOf("博奖"));
    EXPECT_EQ(drawer->rootViewController(), home);
    EXPECT_EQ(alertMessage(), "抱歉，页面暂不存在！");
    for (FLAlertView* alert : FLAlertView::alertsOnScreen())
      alert->dispose();
  }
  // With them, the gate presents the login navigation and the entry waits.
  UsercentreScreens::registerScreens(&LeftMenuMissingScreen::report);
  select(rowOf("博奖"));
  EXPECT_EQ(drawer->rootViewController(), home);
  auto* login = dynamic_cast<NavigationController*>(drawer->presentedViewController());
  ASSERT_NE(login, nullptr);
  EXPECT_NE(dynamic_cast<LoginViewController*>(login->topViewController()), nullptr);
  EXPECT_TRUE(alertMessage().isNull());
  drawer->dismissViewController(false);
  advance(1);
  // "关于" needs no sign-in.
  select(rowOf("关于"));
  EXPECT_EQ(rootId(), "AboutUsNav");
  EXPECT_TRUE(alertMessage().isNull());
}

TEST_F(LeftMenuTest, JumpByNotification) {
  signIn();
  makeMenu();
  // To an entry of the other menu: the menu switches and opens it.
  jump(1, "UserInfoNva");
  EXPECT_EQ(menu->menuType(), 1);
  EXPECT_EQ(presentedId(), "UserInfoNva");
  drawer->dismissViewController(false);
  advance(1);

  jump(0, "AboutUsNav");
  EXPECT_EQ(menu->menuType(), 0);
  EXPECT_EQ(rootId(), "AboutUsNav");
  EXPECT_TRUE(alertMessage().isNull());

  // The trade market's jump to the prize pool: in neither menu.
  jump(1, "PrizePoolNav");
  EXPECT_EQ(menu->menuType(), 1);
  EXPECT_EQ(alertMessage(), "抱歉，页面暂不存在！");
}

TEST_F(LeftMenuTest, ChangedHomeRootNotification) {
  signIn();
  makeMenu();
  NotificationCenter::defaultCenter().post(kFLNotificationForChangedHomeRootVC);
  EXPECT_EQ(rootId(), "HomeADListNav");
  ViewController* before = drawer->rootViewController();
  LeftMenuItem about = LeftMenuModel::instance().getDatasByDefaultMenus().last();
  NotificationCenter::defaultCenter().post(
      kFLNotificationForChangedHomeRootVC,
      {{FLUserInfoKeys::kSelectedItem, HomeRootVCManagers::itemToVariant(about)}});
  advance(1);
  EXPECT_NE(drawer->rootViewController(), before);
  EXPECT_EQ(rootId(), "AboutUsNav");
}

TEST_F(LeftMenuTest, BadgeCountsAndBonus) {
  signIn();
  FLClient& client = FLClient::currentClient();
  client.setBoAwardRoomTipCount(3);
  client.setMessageCenterTipCount(0);
  client.setPrizePoolTipCount(0);
  UserInfoItem::sharedUser().setTotalbonus("");
  makeMenu();
  EXPECT_TRUE(menu->loginHeaderView()->prizeNewCountView()->isHidden());
  menu->changeLeftContent();

  EXPECT_EQ(userCell("我的奖金")->rirCoinNum()->text(), "0.0 元");
  EXPECT_FALSE(userCell("我的奖金")->rirCoinNum()->isHidden());
  EXPECT_EQ(userCell("我的博奖")->tipNumber()->text(), "3");
  EXPECT_FALSE(userCell("我的博奖")->tipBackground()->isHidden());
  EXPECT_TRUE(userCell("消息中心")->tipNumber()->isHidden());

  // A new message and a bonus refresh rebuild the user menu.
  client.setMessageCenterTipCount(5);
  EXPECT_EQ(userCell("消息中心")->tipNumber()->text(), "5");
  EXPECT_FALSE(userCell("消息中心")->tipNumber()->isHidden());
  UserInfoItem::sharedUser().setTotalbonus("8.8");
  NotificationCenter::defaultCenter().post(kFLNotificationForUserInfoUpdate);
  EXPECT_EQ(userCell("我的奖金")->rirCoinNum()->text(), "8.8 元");

  // The header's new-prize badge.
  client.setPrizePoolTipCount(3);
  EXPECT_FALSE(menu->loginHeaderView()->prizeNewCountView()->isHidden());
  EXPECT_EQ(menu->loginHeaderView()->prizeNewCountLabel()->text(), "3");
}

TEST_F(LeftMenuTest, LocationButtonFollowsTheChosenLocation) {
  FLClient::currentClient().addNewLocal("南山区", "150203");
  makeMenu();
  EXPECT_EQ(menu->localButton()->title(), "南山区");
  FLClient::currentClient().addNewLocal("福田区", "150201");
  EXPECT_EQ(menu->localButton()->title(), "福田区");
}

TEST_F(LeftMenuTest, LocationButtonReadsLocateWithoutLocations) {
  makeMenu();
  EXPECT_EQ(menu->localButton()->title(), "定位");
}

// The feedback button at the menu's foot presents the feedback form over the
// whole container; its back button takes it away again.
TEST_F(LeftMenuTest, FeedbackButtonPresentsTheFeedbackForm) {
  CommunityScreens::registerScreens();
  makeMenu();
  drawer->showLeftViewController(false);
  advance(1);
  ASSERT_TRUE(Touch::tap(menu->fkButton()));
  advance(1);
  EXPECT_TRUE(alertMessage().isNull());
  auto* nav = dynamic_cast<NavigationController*>(drawer->presentedViewController());
  ASSERT_NE(nav, nullptr);
  auto* form = dynamic_cast<FeedBackTableViewController*>(nav->topViewController());
  ASSERT_NE(form, nullptr);
  // What the user sees at the window's centre belongs to the form.
  View* hit = window->hitTest(window->bounds().center());
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit->isDescendantOfView(form->view()));
  window->grab().toImage().save(TestEnv::outputDir() + "/left_menu_feedback.png");
  ASSERT_TRUE(Touch::tap(form->retButton()));
  advance(1);
  EXPECT_EQ(drawer->presentedViewController(), nullptr);
}
