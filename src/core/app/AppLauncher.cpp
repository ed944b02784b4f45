#include "core/app/AppLauncher.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "core/app/AppLog.h"
#include "core/model/FLClient.h"
#include "core/net/GameClientModel.h"
#include "core/net/ServerSettings.h"
#include "platform/CredentialStore.h"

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
  m_window = std::make_unique<QWidget>();
  m_window->setWindowTitle(QStringLiteral("摇一摇"));
  m_window->resize(375, 667);
  auto* layout = new QVBoxLayout(m_window.get());
  auto* label = new QLabel(QStringLiteral("欢迎使用"), m_window.get());
  label->setAlignment(Qt::AlignCenter);
  layout->addWidget(label);
  m_window->show();
  scheduleScreenshot();
  return true;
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
