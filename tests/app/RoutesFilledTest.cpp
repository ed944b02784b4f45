#include <gtest/gtest.h>

#include "community/CommunityScreens.h"
#include "core/ui/Route.h"
#include "home/HomeScreens.h"
#include "payplugin/screens/PayPluginScreens.h"
#include "prizes/PrizeScreens.h"
#include "rooms/RoomsScreens.h"
#include "usercentre/UsercentreScreens.h"

// Once every area has registered its screens, no area is left with a route
// to a screen nobody provides.
TEST(RoutesFilledTest, EveryRouteIsFilledByItsArea) {
  HomeScreens::registerScreens();
  PayPluginScreens::registerScreens();
  CommunityScreens::registerScreens();
  UsercentreScreens::registerScreens();
  PrizeScreens::registerScreens();
  RoomsScreens::registerScreens();
  EXPECT_EQ(RouteRegistry::unfilled(), QStringList());
}
