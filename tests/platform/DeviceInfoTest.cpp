/*
 * Checks that the device identifier is an uppercase UUID, made once and kept in the settings
 * folder's deviceid file, and remade when that file holds no UUID. Also checks that the system
 * description fields are never empty.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QUuid>

#include "TestEnv.h"
#include "platform/AppPaths.h"
#include "platform/DeviceInfo.h"

namespace {

using DeviceInfoTest = AppFilesTest;

// Asking again returns the same string, so later calls reuse the kept value instead of making a
// new UUID.
TEST_F(DeviceInfoTest, IdentifierIsMadeOnceAndKept) {
  const QString id = DeviceInfo::identifier();
  EXPECT_FALSE(QUuid::fromString(id).isNull());
  EXPECT_EQ(id, id.toUpper());
  EXPECT_EQ(DeviceInfo::identifier(), id);
  EXPECT_TRUE(QFile::exists(AppPaths::settings() + "/deviceid"));
}

// "garbage" does not parse as a UUID, so a fresh one is made, and the next call returns it
// unchanged.
TEST_F(DeviceInfoTest, DamagedIdentifierFileGetsANewIdentifier) {
  QFile file(AppPaths::settings() + "/deviceid");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("garbage");
  file.close();
  const QString id = DeviceInfo::identifier();
  EXPECT_FALSE(QUuid::fromString(id).isNull());
  EXPECT_EQ(DeviceInfo::identifier(), id);
}

TEST(DeviceInfo, DescribesTheSystem) {
  EXPECT_FALSE(DeviceInfo::systemVersion().isEmpty());
  EXPECT_FALSE(DeviceInfo::model().isEmpty());
  EXPECT_FALSE(DeviceInfo::localizedModel().isEmpty());
}

}  // namespace
