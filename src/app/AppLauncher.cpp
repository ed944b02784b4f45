#include "app/AppLauncher.h"

#include <QApplication>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include "app/AppDelegate.h"
#include "app/AppLaunchServices.h"
#include "app/AppLog.h"
#include "app/DrawerViewController.h"
#include "app/GuideView.h"
#include "app/HomeRootVCManagers.h"
#include "app/LeftMenuModel.h"
#include "app/LoginOptions.h"
#include "app/ShakeSensor.h"
#include "community/CommunityScreens.h"
#include "community/CommunityServices.h"
#include "community/ContactsAccess.h"
#include "community/UserShareView.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/net/GameClientModel.h"
#include "core/net/ServerSettings.h"
#include "core/net/SessionEndingReplies.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/Routes.h"
#include "home/HomeScreens.h"
#include "home/ShakeShareService.h"
#include "payments/LostAnswerCheck.h"
#include "payplugin/screens/PayPluginScreens.h"
#include "platform/AlipayService.h"
#include "platform/AppPaths.h"
#include "platform/CredentialStore.h"
#include "platform/NotificationCenter.h"
#include "platform/PrivateFile.h"
#include "platform/ProgressHud.h"
#include "platform/SocialKit.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "prizes/PrizeScreens.h"
#include "rooms/RoomsScreens.h"
#include "sharing/AboutShare.h"
#include "usercentre/PaymentTryout.h"
#include "usercentre/SettingViewController.h"
#include "usercentre/UsercentreScreens.h"

namespace {

// How long after the first frame the accelerometer is set up.
constexpr int kShakeSensorDelayMs = 250;

// The shake result shares through the community area's picker, kit and
// share reward.
void installShakeSharing() {
  ShakeShareService& share = ShakeShareService::shared();
  share.isQQInstalled = [] { return SocialKit::shared().isQQInstalled(); };
  share.isQZoneInstalled = [] { return SocialKit::shared().isQZoneInstalled(); };
  share.showPicker = [](ShakeShareService::PickerHint hint, ShakeShareService::PickBlock picked) {
    UserShareView* picker = UserShareView::getUserShareView(
        [picked](const QString& key) { picked(key.isNull() ? QString() : key); });
    if (hint == ShakeShareService::PickerHint::ExtraShake) picker->ShowTheSendTip();
    if (!Application::addViewToFront(picker)) picked(QString());
  };
  share.shareToPlat = [](const QStringList& platforms, const QString& text, const Image& image,
                         const QString& title, const QString& url, ViewController* presenter,
                         ShakeShareService::DoneBlock done) {
    AboutShare::shareToPlat(platforms, text, image.pixmap().toImage(), title, url, presenter,
                            std::move(done));
  };
  share.shareToApp = [](const QString& advid) { AboutShare::shareToApp(advid); };
}

// A reply that ended the session signs the user out whatever asked; the user
// reads the server's message once: in the alert, unless the screen that asked
// already shows it (or its alert waits behind a payment's outcome).
void installSessionEndedNotice() {
  SessionEndingReplies::setSignedOutNotice([](const QString& msg) {
    for (FLAlertView* alert : FLAlertView::alertsOnScreen() + FLAlertView::alertsWaiting())
      if (alert->msgLabel()->text() == msg) return;
    if (ProgressHUD::isVisible() && ProgressHUD::status() == msg) return;
    FLAlertView::showAlertTitle(QStringLiteral("提示"), msg, {QStringLiteral("确定")});
  });
}

// Runs `work` `delayMs` after `window` is first exposed, that is once its
// first frame has been painted (counted from now when it already was, or has
// no native window yet to watch): set-up that frame does not need stays off
// its way.
void afterFirstFrame(QWidget* window, int delayMs, std::function<void()> work) {
  QWindow* native = window->windowHandle();
  if (!native || native->isExposed()) {
    QTimer::singleShot(delayMs, window, std::move(work));
    return;
  }
  class Watcher : public QObject {
   public:
    Watcher(QWindow* native, QWidget* window, int delayMs, std::function<void()> work)
        : QObject(native),
          m_native(native),
          m_window(window),
          m_delayMs(delayMs),
          m_work(std::move(work)) {}
    bool eventFilter(QObject*, QEvent* event) override {
      // The exposure is painted while this event is handled; the work runs
      // on a later turn.
      if (event->type() == QEvent::Expose && m_native->isExposed() && m_work) {
        QTimer::singleShot(m_delayMs, m_window, std::move(m_work));
        m_work = nullptr;
        deleteLater();
      }
      return false;
    }

   private:
    QWindow* m_native;
    QWidget* m_window;
    int m_delayMs;
    std::function<void()> m_work;
  };
  native->installEventFilter(new Watcher(native, window, delayMs, std::move(work)));
}

}  // namespace

AppLauncher::AppLauncher() = default;
AppLauncher::~AppLauncher() = default;

bool AppLauncher::start(const QStringList& arguments) {
  // A write killed before its rename leaves a temporary file beside its
  // target; such leftovers of earlier runs go before anything reads the files.
  for (const QString& folder : {AppPaths::documents(), AppPaths::caches(), AppPaths::settings()})
    PrivateFile::removeStaleTemporaries(folder);
  // The signed-in user's password lives in the platform keychain, never in our
  // files. The store is in place before anything reads the signed-in user (the
  // first request does, for its sign), so that the record read at start gets
  // its password; the keychain's own libraries load only when it is first
  // asked (see KeychainModule).
  AppLaunchServices& launch = AppLaunchServices::shared();
  CredentialStore::setShared(launch.credentialStore ? launch.credentialStore()
                                                    : CredentialStore::platformStore());
  // The server agreement (address, token positions, endpoint keys) is a
  // settings file: --settings PATH, FL_SETTINGS, or the sample beside the code.
  if (!ServerSettings::shared().loadForArguments(arguments))
    qCWarning(lcApp).noquote() << "server settings:" << ServerSettings::shared().error();
  GameClientModel::install();
  // The client state's first read starts the fetch of the server's feature switches.
  FLClient::currentClient();
  // Models close the HUD through the platform hook; the kit's HUD answers it.
  ProgressHud::setDismissHandler([] { ProgressHUD::dismiss(); });
  // The desktop social kit says in the HUD that a platform cannot be reached here.
  DesktopSocialKit::setNoticeHandler(
      [](const QString& text) { ProgressHUD::showErrorWithStatus(text); });
  // Links from the server, phone numbers and the store page open through one
  // opener that accepts only web and phone links.
  FLClient::setUrlOpener([](const QUrl& url) { return UrlOpener::open(url); });
  FLClient::setRatingHandler([] { return openStorePage(); });
  // The payment app (main() installs the desktop one, a web view on the
  // payment page): its return links carry the outcome, posted for the screen that paid.
  AppLaunchServices::shared().handleAlipayURL = [](const QUrl& url) {
    AlipayService::processOrderWithPaymentResult(url, [](const QVariantMap& result) {
      NotificationCenter::defaultCenter().post(kFLNotificationForAliResult, result);
    });
    return true;
  };
  // Push, sharing and the share kit's links: the community area's set-up,
  // with the desktop push client and share sheet.
  CommunityServices::installDesktopKits();
  installShakeSharing();
  installSessionEndedNotice();
  // A hook set before the launch (tests) stays.
  if (!launch.setUpPush) launch.setUpPush = &CommunityServices::setUpPush;
  if (!launch.initShare) launch.initShare = &AboutShare::initAboutShare;
  if (!launch.startAnalytics) launch.startAnalytics = &CommunityServices::startAnalytics;
  if (!launch.shareDidBecomeActive)
    launch.shareDidBecomeActive = &AboutShare::applicationDidBecomeActive;
  if (!launch.handleShareURL)
    launch.handleShareURL = [](const QUrl& url) { return AboutShare::openURL(url, {}, {}); };
  m_delegate = std::make_unique<AppDelegate>();
  m_delegate->launchBeforeWindow();
  buildWindow();
  m_delegate->launchAfterWindow(m_drawer);
  // Development aids: "--open-screen STORYBOARD/IDENTIFIER" starts on that
  // screen, "--open-menu" with the side menu open.
  const QString screen = openScreenArgument(arguments);
  if (!screen.isNull()) openScreen(screen);
  if (arguments.contains(QStringLiteral("--open-menu")) && m_drawer)
    m_drawer->showLeftViewController(false);
  // "--try-payment app|card" pays a sandbox order by either road.
  PaymentTryout::startFromArguments(arguments, m_drawer);
  scheduleScreenshot();
  return true;
}

void AppLauncher::buildWindow() {
  // The window is built around the side-menu container: the home list is the
  // root and the left menu is 250 points wide.
  AppDelegate::recordStep("initializeControllers");
  AppDelegate::registerScreens();
  HomeShell shell;
  shell.menuClickValue = [] { return MenuClick::share().clickValue; };
  shell.judgeLogin = [](ViewController* screen) {
    return LoginOptions::judgeLoginWithRootViewController(screen);
  };
  shell.reportMissingScreen = [](const QString& storyboard, const QString& identifier) {
    LeftMenuMissingScreen::report(storyboard, identifier);
  };
  AppDelegate* delegate = m_delegate.get();
  shell.shake = [delegate] { delegate->motionBegan(); };
  HomeScreens::registerScreens(shell);
  PayPluginScreens::registerScreens();
  CommunityScreens::registerScreens();
  ContactsAccess::installDesktopSource();
  UsercentreScreens::registerScreens(&LeftMenuMissingScreen::report);
  // The settings show the new-user guide again through the shell's guide.
  SettingViewController::setGuideShower([] { (new GuideView)->show(); });
  PrizeScreens::registerScreens(&LeftMenuMissingScreen::report);
  RoomsScreens::registerScreens();
  RouteRegistry::setMissingHandler([](const QString&, const QString& screen) {
    const qsizetype slash = screen.indexOf(u'/');
    LeftMenuMissingScreen::report(screen.left(slash), screen.mid(slash + 1));
  });
  // Writes whose result was not known when the app last ended are judged
  // again, now that every area has said how its writes are judged and told.
  LostAnswerCheck::start();
  // Every area has filled the routes it owns; one left empty is a build fault.
  if (const QStringList unfilled = RouteRegistry::unfilled(); !unfilled.isEmpty())
    qFatal("routes nobody filled: %s", qPrintable(unfilled.join(", ")));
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
  m_drawer = drawer;
  m_window = std::move(window);
  installShakeSources();
}

void AppLauncher::installShakeSources() {
  // The phone is shaken on the desktop with Ctrl+Shift+S anywhere in the
  // window (the home list also takes the space bar and its context menu), and
  // by the accelerometer where the machine has one.
  AppDelegate* delegate = m_delegate.get();
  auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")), m_window.get());
  shortcut->setContext(Qt::ApplicationShortcut);
  QObject::connect(shortcut, &QShortcut::activated, m_window.get(),
                   [] { HomeShell::shared().shakeNow(); });
  // The accelerometer (Qt Sensors, its backend plugins and D-Bus: about 3 ms)
  // is set up a moment after the first frame is painted, not on its way to it
  // nor to the next: that first frame shows the shell before its data came,
  // and the replies asked for at start (the home list among them) arrive
  // while it is painted; set up at once, the sensor would go before them.
  afterFirstFrame(m_window.get(), kShakeSensorDelayMs, [this] {
    m_shakeSensor = std::make_unique<ShakeSensor>([] { HomeShell::shared().shakeNow(); });
  });
  // Leaving the foreground clears the badge.
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, m_window.get(),
                   [delegate](Qt::ApplicationState state) {
                     if (state == Qt::ApplicationActive)
                       delegate->applicationDidBecomeActive();
                     else if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended)
                       delegate->applicationDidEnterBackground();
                   });
}

QString AppLauncher::openScreenArgument(const QStringList& arguments) {
  const QString flag = QStringLiteral("--open-screen");
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments.at(i);
    if (arg == flag) return i + 1 < arguments.size() ? arguments.at(i + 1) : QStringLiteral("");
    if (arg.startsWith(flag + QLatin1Char('='))) return arg.mid(flag.size() + 1);
  }
  return QString();
}

bool AppLauncher::openScreen(const QString& storyboardAndIdentifier) {
  // Through the same path as a menu entry: a registered screen becomes the
  // root, anything else gets the missing-screen message.
  const qsizetype slash = storyboardAndIdentifier.indexOf(QLatin1Char('/'));
  LeftMenuItem item;
  item.storyboardName = slash < 0 ? storyboardAndIdentifier : storyboardAndIdentifier.left(slash);
  item.storyboardID = slash < 0 ? QString() : storyboardAndIdentifier.mid(slash + 1);
  qCInfo(lcApp).noquote() << "opening screen" << item.storyboardName << "/" << item.storyboardID;
  return HomeRootVCManagers::sharedManagers().setSelectedRootVC(item, true);
}

bool AppLauncher::openStorePage() {
  // The store's rating page is a deployment setting ("store_url" of the
  // settings file); FL_STORE_URL overrides it.
  QString url = qEnvironmentVariable("FL_STORE_URL");
  if (url.isEmpty()) url = ServerSettings::shared().storeURL();
  if (url.isEmpty()) {
    qCWarning(lcApp) << "no store page set (store_url in the settings file, or FL_STORE_URL)";
    return false;
  }
  return UrlOpener::open(QUrl(url));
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
