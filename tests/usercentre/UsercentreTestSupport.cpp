/*
 * Sets up the shared fixture for the account-screen tests. FakeSocialKit answers logins later, on
 * the main queue, with a code the test picks. UsercentreTest::SetUp points every shared service at
 * in-memory or sandbox objects and shows a window whose root screen present and pushOnWindow build
 * on, so it must run before any helper. The waiting helpers move forward only through the manual
 * animation clock, main-queue drains and Settle waits. TearDown closes alerts and the HUD, lets
 * the clock run past pending animations, then drops the server and the shared kit and user.
 */
#include "UsercentreTestSupport.h"
#include "payments/LostAnswerCheck.h"

#include <QDir>

#include "api/UserInfoAPI.h"
#include "api/UserInfoModel.h"
#include "core/net/FLEncrypt.h"
#include "core/net/ServerSettings.h"
#include "platform/MainQueue.h"
#include "platform/MainScreen.h"
#include "platform/NetworkActivity.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Settle.h"
#include "platform/ui/Storyboard.h"
#include "usercentre/UsercentreScreens.h"

// Records the platform and posts the answer to the main queue instead of calling back at once, so
// the completion runs only when a test drains the queue, as waitFor does. responseCode is read
// when the posted task runs, not when login is called, so a test can still change it before
// draining.
void FakeSocialKit::login(SocialPlatform platform, QObject*,
                          std::function<void(const SocialResponse&)> completion) {
  logins << platform;
  MainQueue::main().post([this, completion] { completion(SocialResponse{responseCode, {}}); });
}

void UsercentreTest::SetUp() {
  AppFilesTest::SetUp();
  // What an earlier test left awaiting its verdict.
  LostAnswerCheck::forgetPending();
  // With the manual clock, animations stand still until advance is called, which keeps the later
  // settle waits and screenshots repeatable.
  AnimationClock::useManualClock(true);
  // Both the screen size and the main-screen bounds are set, so layout sees a 375×667 screen
  // whatever the host display is.
  Screen::setMainScreenSize(QSizeF(375, 667));
  MainScreen::setBounds(QSizeF(375, 667));
  // The fixture keeps its own handle on the shared store so tests can inspect what sign-in saved.
  store = std::make_shared<InMemoryCredentialStore>();
  CredentialStore::setShared(store);
  UserInfoItem::resetSharedUser();
  // The sample settings are loaded before the base URL is overwritten, so keys and paths come from
  // the sample file while requests go to the sandbox.
  ServerSettings::shared().load(ServerSettings::sampleFile());
  server = std::make_unique<SandboxServer>();
  // Port 0 lets the server take any free port. The assertion ends SetUp before baseURL is read if
  // it could not listen.
  ASSERT_TRUE(server->start(0));
  ServerSettings::shared().setBaseURL(server->baseURL());
  // A screen has settled without the answers the sandbox keeps back.
  Settle::setAwaited([this] {
    const HttpServer& http = server->http();
    // Requests still out minus those the sandbox is holding or delaying on purpose, e.g. 3 in
    // flight with 1 held and 1 delayed leaves 1, so Settle keeps waiting.
    return NetworkActivity::inFlight() - http.connectionsHeld() - http.connectionsDelayed();
  });
  kit = std::make_shared<FakeSocialKit>();
  SocialKit::setShared(kit);
  // Each storyboard/identifier pair that could not be resolved is appended to missing as
  // "storyboard/id", so a test can check the list is empty.
  UsercentreScreens::registerScreens(
      [this](const QString& storyboard, const QString& id) { missing << storyboard + "/" + id; });
  window = std::make_unique<Window>();
  root = new ViewController;
  window->setRootViewController(root);
  window->makeKeyAndVisible();
  // A first tick so anything scheduled by showing the window falls due before the test body
  // starts.
  advance(0.1);
}

void UsercentreTest::TearDown() {
  for (FLAlertView* alert : FLAlertView::alertsOnScreen())
    alert->dispose();
  ProgressHUD::dismiss();
  window.reset();
  // Two seconds on the manual clock let any dismissal or fade still running finish.
  advance(2);
  // Cleared before the server is destroyed, because the awaited lambda reads server->http().
  Settle::setAwaited({});
  server.reset();
  SocialKit::setShared(nullptr);
  UserInfoItem::resetSharedUser();
  AppFilesTest::TearDown();
}

bool UsercentreTest::waitFor(const std::function<bool()>& done) {
  // Each poll first drains the main queue, so posted completions run before done is checked. The
  // result is sandboxWaitUntil's and is false if done never held.
  return sandboxWaitUntil([&] {
    MainQueue::main().drain();
    return done();
  });
}

bool UsercentreTest::settle() {
  return Settle::until([] { return !ProgressHUD::isVisible(); });
}

bool UsercentreTest::waitForAlert() {
  return Settle::until([] { return !FLAlertView::alertsOnScreen().isEmpty(); });
}

// Same as WalletScreenTest::open with the storyboard fixed to Login. A null from the storyboard
// returns null without presenting anything, and a navigation controller is unwrapped to its top
// screen.
ViewController* UsercentreTest::present(const QString& identifier) {
  ViewController* made = Storyboard::instantiate("Login", identifier);
  if (!made) return nullptr;
  root->presentViewController(made, false);
  Settle::settle();
  auto* nav = dynamic_cast<NavigationController*>(made);
  return nav ? nav->topViewController() : made;
}

NavigationController* UsercentreTest::pushOnWindow(ViewController* screen) {
  // A plain ViewController is the navigation root, so the given screen is pushed as the second on
  // the stack.
  auto* nav = new NavigationController(new ViewController);
  root->presentViewController(nav, false);
  // Settling between the present and the push lets the presentation finish before the push starts.
  Settle::settle();
  nav->pushViewController(screen, false);
  Settle::settle();
  return nav;
}

QString UsercentreTest::alertMessage() {
  const QList<FLAlertView*> alerts = FLAlertView::alertsOnScreen();
  // The newest alert is the last in the list. An empty string means none is up.
  return alerts.isEmpty() ? QString() : alerts.last()->msgLabel()->text();
}

void UsercentreTest::confirmAlert() {
  const QList<FLAlertView*> alerts = FLAlertView::alertsOnScreen();
  // In a void helper these assertions return early instead of indexing an empty list.
  ASSERT_FALSE(alerts.isEmpty());
  ASSERT_FALSE(alerts.last()->buttons().isEmpty());
  tap(alerts.last()->buttons().first());
  Settle::settle();
}

void UsercentreTest::signIn() {
  bool done = false, ok = false;
  // ResultStatus is stored into a bool, so any non-zero status counts as success.
  UserInfoModel::sharedModel().loginWithPhone("13800138000", "sandbox123",
                                              [&](const QString&, ResultStatus k) {
                                                done = true;
                                                ok = k;
                                              });
  ASSERT_TRUE(waitFor([&] { return done; }));
  ASSERT_TRUE(ok);
}

HttpRequest UsercentreTest::lastRequest(const QString& action) const {
  // Every user endpoint sits under the same prefix, so action is only the tail.
  const QString path = "/wlp/mouser_618/" + action;
  const auto& all = server->received();
  // Walks from the back so the newest matching request wins. A default HttpRequest comes back when
  // nothing matched.
  for (auto it = all.crbegin(); it != all.crend(); ++it)
    if (it->path == path) return *it;
  return HttpRequest{};
}

void UsercentreTest::script(const QString& action, const QVariantMap& reply) {
  server->script("/wlp/mouser_618/" + action, SandboxServer::json(reply));
}

QString UsercentreTest::encryptedObject(const QVariantMap& object, const QString& action) {
  // The object is serialised as compact JSON and DES-encrypted with the key the server settings
  // hold for ("user", action).
  const QString key = ServerSettings::shared().keyPair("user", action).desKey;
  return *FLEncrypt::desEncrypt(
      QString::fromUtf8(QJsonDocument::fromVariant(object).toJson(QJsonDocument::Compact)), key);
}

void UsercentreTest::render(const QString& name) {
  const QString dir = TestEnv::outputDir() + "/usercentre";
  // mkpath creates the folder if needed and also succeeds when it already exists. The settle
  // before grabbing keeps half-run animations out of the image.
  QDir().mkpath(dir);
  Settle::settle();
  EXPECT_TRUE(window->grab().toImage().save(dir + "/" + name + ".png"));
}
