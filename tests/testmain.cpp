#include <gtest/gtest.h>

#include <QApplication>

#include "TestEnv.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  QApplication::setApplicationName("fernlight-tests");
  QApplication::setApplicationVersion(FL_APP_VERSION);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new TestEnv);
  return RUN_ALL_TESTS();
}
