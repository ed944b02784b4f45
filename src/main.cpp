#include <QApplication>

#include "core/app/AppLauncher.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("fernlight");
  QApplication::setOrganizationName("fernlight");
  QApplication::setApplicationVersion(FL_APP_VERSION);
  AppLauncher launcher;
  if (!launcher.start(app.arguments())) return 1;
  return app.exec();
}
