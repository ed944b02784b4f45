#include <gtest/gtest.h>

#include "platform/MediaModule.h"
#include "platform/WebModule.h"

// The modules loaded on first use are found where the build put them and hand
// out their parts.
TEST(AppModuleTest, TheWebAndMediaModulesLoad) {
  ASSERT_TRUE(WebModule::shared());
  EXPECT_EQ(WebModule::shared(), WebModule::shared());
  EXPECT_TRUE(MediaModule::shared());
  EXPECT_EQ(MediaModule::shared(), MediaModule::shared());
}
