#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QThreadPool>

#include "TestEnv.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  // For the tests that show a web view (the payment page): Chromium shares
  // OpenGL contexts with the widgets, set before the application exists, and
  // as root it starts only without its sandbox. Binaries without a web view
  // pay nothing for either.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
  QApplication app(argc, argv);
  QApplication::setApplicationName("fernlight-tests");
  QApplication::setApplicationVersion(FL_APP_VERSION);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new TestEnv);
  const int result = RUN_ALL_TESTS();
  // Work on the pool's threads (fonts, pictures) ends while the GUI it may
  // reach is still there, not during its teardown (a test binary may end
  // moments after its first window was made).
  QThreadPool::globalInstance()->waitForDone();
  return result;
}
