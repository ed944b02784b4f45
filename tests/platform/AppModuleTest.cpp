#include <gtest/gtest.h>

#include "platform/MediaModule.h"
#include "platform/WebModule.h"

// The modules loaded on first use are found where the build put them and hand
// out their parts.
TEST(AppModuleTest, TheWebAndMediaModulesLoad) {
  ASSERT_TRUE(WebModule::shared());
  EXPECT_EQ(WebModule::shared(), WebModule::shared());
  MediaModule* media = MediaModule::shared();
  ASSERT_TRUE(media);
  // A player can be made whether or not a sound device exists; only the
  // app's sound effects ask for one first.
  EXPECT_TRUE(media->createSoundPlayer(QUrl("qrc:/sounds/none.mp3")));
}
