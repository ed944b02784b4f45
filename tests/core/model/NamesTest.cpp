#include <gtest/gtest.h>

#include <QString>

#include "core/model/FLNotificationNames.h"
#include "core/model/FLUserDefaultsKeys.h"

namespace {

// The constants are made from their own names; a posted name compares equal
// to the literal text, as QString and as char data.
TEST(AppWideNames, ValuesEqualTheirNames) {
  EXPECT_EQ(QString(kFLNotificationForUserLogin), QStringLiteral("kFLNotificationForUserLogin"));
  EXPECT_STREQ(kFLUserGuideStep_LeftMenu, "kFLUserGuideStep_LeftMenu");
  EXPECT_STREQ(SYSTEM_SELECTED_LOCATION_CityCode, "SYSTEM_SELECTED_LOCATION_CityCode");
  EXPECT_STREQ(kNotificationUserSellPrizeInfoUpdate, "kNotificationUserSellPrizeInfoUpdate");
  EXPECT_STREQ(FLLiteralDefaultsKeys::kBundle, "BUNDLE");
  EXPECT_STREQ(FLLiteralNotifications::kUpdateSellInfoList, "UpadateSellInfoList");
}

}  // namespace
