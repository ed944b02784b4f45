#include <QApplication>
#include <QThreadPool>

#include "app/AppLauncher.h"
#include "payments/AlipayPageSettings.h"
#include "platform/payapp/AlipayDesktopService.h"
#include "platform/ui/StallWatch.h"

int main(int argc, char** argv) {
  // Web pages (Chromium, loaded with the first page shown) share OpenGL
  // contexts with the widgets: the attribute has to be set before the
  // application exists.
  // (Run as root, Chromium needs QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox;
  // scripts/run sets it, the app never turns the sandbox off by itself.)
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName("fernlight");
  QApplication::setOrganizationName("fernlight");
  QApplication::setApplicationVersion(FL_APP_VERSION);
  // The payment app: on the desktop the payment page of the settings in a
  // window of its own.
  AlipayService::setShared(std::make_unique<AlipayDesktopService>(alipayPageSettings));
  // Debug and test builds log the UI thread and animations standing still
  // (nothing in a release build).
  StallWatch stalls;
  AppLauncher launcher;
  if (!launcher.start(app.arguments())) return 1;
  const int code = app.exec();
  // Work on the pool's threads (fonts, pictures) ends while the GUI it may
  // reach is still there, not during its teardown.
  QThreadPool::globalInstance()->waitForDone();
  AlipayService::setShared(nullptr);
  return code;
}
