#pragma once

#include <QList>
#include <QString>

// One entry of the side menu.
struct LeftMenuItem {
  // Which entry this is; the menu acts on it, never on the title shown.
  enum class Entry {
    None,  // an entry the menu does not know (from an old notification)
    Home,
    BoAward,
    GameCenter,
    ExchangeCenter,
    Trades,
    RankList,
    Task,
    AboutUs,
    RewardDetail,
    BoAwardHistory,
    UserInfo,
    MessageCenter,
    MerchantsSettledIn,
    Collection,
    MyFriends,
    IntegralWall,
  };

  Entry entry = Entry::None;
  QString iconName;        // image name of the entry's icon
  QString itemTitle;       // the title shown
  double itemHeight = 0;   // row height in points
  QString storyboardID;    // identifier of the entry's screen ("" for none)
  QString storyboardName;  // the storyboard that holds it
  bool mustLogin = false;  // a guest gets the login screen instead
};

// The menu tables. Every call builds fresh lists: the server's feature
// switches and the screen height are read at that moment.
class LeftMenuModel {
 public:
  static LeftMenuModel& instance();

  // The default menu, whose entries replace the root screen.
  QList<LeftMenuItem> getDatasByDefaultMenus() const;
  // The signed-in user's menu ("我的"), whose entries open over the menu.
  QList<LeftMenuItem> getDatasByUserInfoMenus() const;
  // 0 the default menu, 1 the user's menu, anything else nothing.
  QList<LeftMenuItem> getDatasByType(int type) const;

 private:
  LeftMenuModel() = default;
};

// Which of the two home-list entries was chosen last: 0 none yet, 1 the
// collection (the home list shows the collected ads), 2 the ad list.
class MenuClick {
 public:
  static MenuClick& share();
  int clickValue = 0;
};
