#include "core/app/AppLauncher.h"

#include <QApplication>
#include <QTimer>

#include "core/app/AppLog.h"
#include "core/app/DrawerViewController.h"
#include "core/app/PlaceholderScreens.h"
#include "core/model/FLClient.h"
#include "core/net/GameClientModel.h"
#include "core/net/ServerSettings.h"
#include "core/ui/FLNavBar.h"
#include "platform/CredentialStore.h"
#include "platform/ProgressHud.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"

AppLauncher::AppLauncher() = default;
AppLauncher::~AppLauncher() = default;

bool AppLauncher::start(const QStringList& arguments) {
  // The server agreement (address, token positions, endpoint keys) is a
  // settings file: --settings PATH, FL_SETTINGS, or the sample beside the code.
  if (!ServerSettings::shared().loadForArguments(arguments))
    qCWarning(lcApp).noquote() << "server settings:" << ServerSettings::shared().error();
  GameClientModel::install();
  // The client state's first read starts the fetch of the server's feature switches.
  FLClient::currentClient();
  // The signed-in user's password lives in the platform keychain, never in our files.
  CredentialStore::setShared(CredentialStore::platformStore());
  // Models close the HUD through the platform hook; the kit's HUD answers it.
  ProgressHud::setDismissHandler([] { ProgressHUD::dismiss(); });
  buildWindow();
  scheduleScreenshot();
  return true;
}

void AppLauncher::buildWindow() {
  // The window is built around the side-menu container: the home list is the
  // root and the left menu is 250 points wide.
  PlaceholderScreens::registerPlaceholders();
  auto window = std::make_unique<Window>();
  window->setWindowTitle(QStringLiteral("摇一摇"));
  auto* drawer = new DrawerViewController;
  drawer->leftViewShowWidth = 250;
  drawer->setRootViewController(
      UIViewControllerFLNavBar::getControllerByStoryboardName("HomeAD", "HomeADListNav"));
  drawer->setLeftViewController(UIViewControllerFLNavBar::getControllerByStoryboardName(
      "LeftMenu", "LeftMenuViewController"));
  FLSideMenu::setCurrent(drawer);
  window->setRootViewController(drawer);
  window->makeKeyAndVisible();
  m_window = std::move(window);
}

void AppLauncher::scheduleScreenshot() {
  const QString path = qEnvironmentVariable("FL_SCREENSHOT");
  if (path.isEmpty()) return;
  bool ok = false;
  double delay = qEnvironmentVariable("FL_SCREENSHOT_DELAY").toDouble(&ok);
  if (!ok) delay = 3;
  QTimer::singleShot(int(delay * 1000), qApp, [this, path] {
    const bool saved = m_window->grab().save(path);
    qCInfo(lcApp) << (saved ? "screenshot saved to" : "could not save screenshot to") << path;
    QApplication::exit(saved ? 0 : 1);
  });
}
