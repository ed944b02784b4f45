/*
 * Checks that the community menu entries open registered storyboard screens. AllSwitchesOn turns
 * on both switches it names and skips getInitData. The test installs it, walks menu types 0 and 1,
 * and checks each entry of the seven for a registered screen. It resets the client's switch state
 * before comparing how many entries were found.
 */
#include <gtest/gtest.h>

#include "TestEnv.h"
#include "app/LeftMenuModel.h"
#include "community/CommunityScreens.h"
#include "core/model/FLClient.h"
#include "platform/ui/Storyboard.h"

namespace {

class AllSwitchesOn : public ClientFeatureSwitches {
 public:
  AllSwitchesOn() {
    m_iospointswall = true;
    m_ddzforios = true;
  }
  void getInitData() override {}
};

}  // namespace

// The seven menu entries of this area open registered screens; the prize
// screens open the friends list by its own name.
TEST(CommunityScreensTest, MenuEntriesHaveTheirScreens) {
  CommunityScreens::registerScreens();
  FLClient::currentClient().setClientFunctionState(std::make_shared<AllSwitchesOn>());
  using E = LeftMenuItem::Entry;
  const QList<E> ours{E::RankList,  E::Task,    E::GameCenter,        E::IntegralWall,
                      E::MyFriends, E::AboutUs, E::MerchantsSettledIn};
  QList<E> found;
  for (int type : {0, 1}) {
    for (const LeftMenuItem& item : LeftMenuModel::instance().getDatasByType(type)) {
      if (!ours.contains(item.entry)) continue;
      found << item.entry;
      EXPECT_TRUE(Storyboard::hasScreen(item.storyboardName, item.storyboardID))
          << item.itemTitle.toStdString();
    }
  }
  FLClient::currentClient().setClientFunctionState(nullptr);
  EXPECT_EQ(found.size(), ours.size());
  EXPECT_TRUE(Storyboard::hasScreen("MyFriends", "MyFriendsViewController"));
  // The timeline screen is reached from About, not from the menu, so its registration is checked
  // by name.
  EXPECT_TRUE(Storyboard::hasScreen("AboutUs", "BigThingsViewController"));
}
