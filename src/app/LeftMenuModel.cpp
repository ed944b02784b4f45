/*
 * Builds the two side-menu tables as fresh lists on every call. Each entry names its icon, title,
 * row height, screen and whether it needs a signed-in user. Row height depends on the screen
 * height, and two entries appear only when the client's feature switches allow them.
 * getDatasByType picks a table by number. Both singletons here are created on first use.
 */
#include "app/LeftMenuModel.h"

#include "core/model/FLClient.h"
#include "platform/ui/Screen.h"

namespace {

// Screens 568 tall or less count as small and get rows 10 points shorter: 45 instead of 55 in the
// default menu, and 40 instead of 50 in the user's menu.
bool smallScreen() {
  return Screen::height() <= 568;
}

// Reads a switch; false while the switches model is missing.
bool featureSwitch(bool (ClientFeatureSwitches::*read)() const) {
  const auto state = FLClient::currentClient().clientFunctionState();
  // read is a pointer to one of the switches model's const getters. It is applied only when the
  // state is present.
  return state && ((*state).*read)();
}

}  // namespace

LeftMenuModel& LeftMenuModel::instance() {
  static LeftMenuModel model;
  return model;
}

MenuClick& MenuClick::share() {
  static MenuClick click;
  return click;
}

QList<LeftMenuItem> LeftMenuModel::getDatasByDefaultMenus() const {
  using E = LeftMenuItem::Entry;
  const double h = smallScreen() ? 45 : 55;
  QList<LeftMenuItem> items;
  items << LeftMenuItem{E::Home, "celan_icon_9", "蕨光", h, "HomeADListNav", "HomeAD", false}
        << LeftMenuItem{E::BoAward, "celan_icon_10", "博奖", h, "BoAwardNav", "BoAward", true};
  // The game centre row sits third only while its switch is on. Otherwise exchange follows BoAward
  // directly.
  if (featureSwitch(&ClientFeatureSwitches::ddzforios))
    items << LeftMenuItem{E::GameCenter,   "celan_icon_11", "游戏中心", h,
                          "GameCenterNav", "GameCenter",    false};
  items << LeftMenuItem{E::ExchangeCenter,   "celan_icon_12",  "兑换", h,
                        "ExchangeCenterNav", "ExchangeCenter", true}
        << LeftMenuItem{E::Trades, "celan_icon_16", "交易", h, "TradesNav", "PrizeTrade", true}
        << LeftMenuItem{E::RankList, "celan_icon_13", "榜单", h, "RankListNav", "RankList", true}
        << LeftMenuItem{E::Task, "celan_icon_14", "任务", h, "TaskNav", "Task", true}
        << LeftMenuItem{E::AboutUs, "celan_icon_15", "关于", h, "AboutUsNav", "AboutUs", false};
  return items;
}

QList<LeftMenuItem> LeftMenuModel::getDatasByUserInfoMenus() const {
  using E = LeftMenuItem::Entry;
  const double h = smallScreen() ? 40 : 50;
  QList<LeftMenuItem> items;
  // The collection entry opens the same HomeAD storyboard and HomeADListNav ID as the default
  // menu's Home entry. A lookup by storyboard ID in this menu therefore finds the collection row.
  items << LeftMenuItem{E::RewardDetail,   "celan_icon_70", "我的奖金", h,
                        "RewardDetailNav", "RewardDetail",  true}
        << LeftMenuItem{E::BoAwardHistory,   "celan_icon_1",   "我的博奖", h,
                        "BoAwardHistoryNav", "BoAwardHistory", true}
        << LeftMenuItem{E::UserInfo, "celan_icon_8", "个人资料", h, "UserInfoNva", "UserInfo", true}
        << LeftMenuItem{E::MessageCenter,   "celan_icon_4",  "消息中心", h,
                        "MessageCenterNav", "MessageCenter", true}
        << LeftMenuItem{E::MerchantsSettledIn,   "celan_icon_2",       "商家入驻", h,
                        "MerchantsSettledInNav", "MerchantsSettledIn", true}
        << LeftMenuItem{E::Collection,   "celan-shoucang", "我的收藏", h,
                        "HomeADListNav", "HomeAD",         true}
        << LeftMenuItem{E::MyFriends,   "celan_icon_17", "我的好友", h,
                        "MyFriendsNav", "MyFriends",     true};
  // Added last and only under its switch, this entry opens the ExchangeCenter storyboard.
  if (featureSwitch(&ClientFeatureSwitches::iospointswall))
    items << LeftMenuItem{E::IntegralWall,     "celan_getcoin",  "免费赚摇币", h,
                          "WPIntegralWallNav", "ExchangeCenter", true};
  return items;
}

QList<LeftMenuItem> LeftMenuModel::getDatasByType(int type) const {
  // Example: type 0 gives seven or eight default rows depending on the game switch, type 1 gives
  // seven or eight user rows depending on the points-wall switch, and type 2 gives an empty list.
  if (type == 0) return getDatasByDefaultMenus();
  if (type == 1) return getDatasByUserInfoMenus();
  return {};
}
