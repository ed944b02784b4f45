/*
 * Checks the two side-menu lists that the shared LeftMenuModel builds: a default list of seven
 * entries, which gains the game centre as its third row when the first switch is on, and a user
 * list of seven, which gains the offer wall at its end when the second switch is on. The model
 * reads the switches on each call, so a test sets them and then asks for the list again. Row
 * heights are checked against the main screen size. Each item's entry must come back unchanged
 * from the map form that HomeRootVCManagers uses for the root-change notification.
 */
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "app/HomeRootVCManagers.h"
#include "app/LeftMenuModel.h"

namespace {

// Keeps the model's order, so comparing the result with a QStringList checks order as well as
// titles.
QStringList titles(const QList<LeftMenuItem>& items) {
  QStringList out;
  for (const LeftMenuItem& item : items)
    out << item.itemTitle;
  return out;
}

class LeftMenuModelTest : public ShellTest {};

}  // namespace

TEST_F(LeftMenuModelTest, DefaultMenuByGameCentreSwitch) {
  const QStringList without{"蕨光", "博奖", "兑换", "交易", "榜单", "任务", "关于"};
  EXPECT_EQ(titles(LeftMenuModel::instance().getDatasByDefaultMenus()), without);
  // Only the first flag is on here, so the default menu grows from seven rows to eight.
  switches->set(true, false);
  const QList<LeftMenuItem> items = LeftMenuModel::instance().getDatasByDefaultMenus();
  ASSERT_EQ(items.size(), 8);
  EXPECT_EQ(items[2].itemTitle, "游戏中心");
  EXPECT_EQ(items[2].storyboardName, "GameCenter");
  EXPECT_EQ(items[2].storyboardID, "GameCenterNav");
  EXPECT_EQ(items[2].iconName, "celan_icon_11");
  EXPECT_FALSE(items[2].mustLogin);
  // Only the home list, the game centre and "about" are open to guests.
  for (const LeftMenuItem& item : items)
    EXPECT_EQ(item.mustLogin, !QStringList({"蕨光", "游戏中心", "关于"}).contains(item.itemTitle))
        << item.itemTitle.toStdString();
  // With the game centre inserted at index 2, the trade entry moves from index 3 to index 4.
  EXPECT_EQ(items[4].storyboardName, "PrizeTrade");
  EXPECT_EQ(items[4].storyboardID, "TradesNav");
  EXPECT_EQ(items[4].iconName, "celan_icon_16");
}

TEST_F(LeftMenuModelTest, UserMenuByOfferWallSwitch) {
  const QStringList base{"我的奖金", "我的博奖", "个人资料", "消息中心",
                         "商家入驻", "我的收藏", "我的好友"};
  EXPECT_EQ(titles(LeftMenuModel::instance().getDatasByUserInfoMenus()), base);
  switches->set(false, true);
  const QList<LeftMenuItem> items = LeftMenuModel::instance().getDatasByUserInfoMenus();
  ASSERT_EQ(items.size(), 8);
  EXPECT_EQ(items.last().itemTitle, "免费赚摇币");
  EXPECT_EQ(items.last().storyboardName, "ExchangeCenter");
  EXPECT_EQ(items.last().storyboardID, "WPIntegralWallNav");
  for (const LeftMenuItem& item : items)
    EXPECT_TRUE(item.mustLogin);
  // The collection row, at index 5, leads to the home list's navigation rather than a screen of
  // its own.
  EXPECT_EQ(items[5].iconName, "celan-shoucang");
  EXPECT_EQ(items[5].storyboardID, "HomeADListNav");
  EXPECT_EQ(items[2].storyboardID, "UserInfoNva");
}

TEST_F(LeftMenuModelTest, RowHeightsFollowTheScreenHeight) {
  struct Case {
    QSizeF screen;
    double defaultHeight;
    double userHeight;
  };
  // Heights 480 and 568 both give 45 and 40; 667 gives 55 and 50. Type 0 rows take the first
  // height and type 1 rows the second.
  const Case cases[] = {{{320, 480}, 45, 40}, {{320, 568}, 45, 40}, {{375, 667}, 55, 50}};
  for (const Case& c : cases) {
    Screen::setMainScreenSize(c.screen);
    for (const LeftMenuItem& item : LeftMenuModel::instance().getDatasByType(0))
      EXPECT_EQ(item.itemHeight, c.defaultHeight) << c.screen.height();
    for (const LeftMenuItem& item : LeftMenuModel::instance().getDatasByType(1))
      EXPECT_EQ(item.itemHeight, c.userHeight) << c.screen.height();
  }
  // Any type other than 0 and 1 yields an empty list, not a fallback menu.
  EXPECT_TRUE(LeftMenuModel::instance().getDatasByType(2).isEmpty());
  EXPECT_TRUE(LeftMenuModel::instance().getDatasByType(-1).isEmpty());
}

TEST_F(LeftMenuModelTest, WithoutSwitchesModelBothOptionalEntriesAreMissing) {
  // With no switch state and no factory to make one, both optional entries are left out, so each
  // menu keeps its seven base rows.
  FLClient::currentClient().setClientFunctionState(nullptr);
  FLClient::setClientFunctionStateFactory({});
  EXPECT_EQ(LeftMenuModel::instance().getDatasByDefaultMenus().size(), 7);
  EXPECT_EQ(LeftMenuModel::instance().getDatasByUserInfoMenus().size(), 7);
}

// The menu acts on each entry's identifier: every row of both menus names its
// own entry, and the titles can change without changing what a row does.
TEST_F(LeftMenuModelTest, EveryEntryHasItsOwnIdentifier) {
  using E = LeftMenuItem::Entry;
  switches->set(true, true);
  struct Case {
    const char* name;
    QList<LeftMenuItem> items;
    QList<E> entries;
  };
  const Case cases[] = {
      {"default menu",
       LeftMenuModel::instance().getDatasByDefaultMenus(),
       {E::Home, E::BoAward, E::GameCenter, E::ExchangeCenter, E::Trades, E::RankList, E::Task,
        E::AboutUs}},
      {"user menu",
       LeftMenuModel::instance().getDatasByUserInfoMenus(),
       {E::RewardDetail, E::BoAwardHistory, E::UserInfo, E::MessageCenter, E::MerchantsSettledIn,
        E::Collection, E::MyFriends, E::IntegralWall}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QList<E> entries;
    for (const LeftMenuItem& item : c.items)
      entries << item.entry;
    EXPECT_EQ(entries, c.entries);
  }
}

// The entry travels with the item through the root-change notification; a
// number the app does not know becomes no entry.
TEST_F(LeftMenuModelTest, EntrySurvivesTheNotificationForm) {
  // Index 5 of the user menu is "我的收藏", the collection entry.
  const LeftMenuItem collect = LeftMenuModel::instance().getDatasByUserInfoMenus()[5];
  const LeftMenuItem back =
      HomeRootVCManagers::itemFromVariant(HomeRootVCManagers::itemToVariant(collect));
  EXPECT_EQ(back.entry, LeftMenuItem::Entry::Collection);
  EXPECT_EQ(back.itemTitle, collect.itemTitle);
  EXPECT_EQ(back.storyboardID, collect.storyboardID);
  // Numbers outside the known entries, and 0 as well, come back as Entry::None rather than as some
  // other entry.
  for (int bad : {-1, 0, 999}) {
    QVariantMap map = HomeRootVCManagers::itemToVariant(collect);
    map.insert("entry", bad);
    EXPECT_EQ(HomeRootVCManagers::itemFromVariant(map).entry, LeftMenuItem::Entry::None) << bad;
  }
}
