#pragma once

#include <QJsonDocument>
#include <QStringList>
#include <memory>
#include <optional>

#include "TestEnv.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/FLAlertView.h"
#include "platform/CredentialStore.h"
#include "platform/SocialKit.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "server/SandboxServer.h"

// A social kit whose answers the test sets.
class FakeSocialKit : public SocialKit {
 public:
  bool qqInstalled = false;
  int responseCode = kSuccessCode;
  std::optional<SocialAccount> stored;
  QList<SocialPlatform> logins;

  bool isQQInstalled() const override { return qqInstalled; }
  void login(SocialPlatform platform, QObject*,
             std::function<void(const SocialResponse&)> completion) override;
  std::optional<SocialAccount> account(SocialPlatform) const override { return stored; }
};

// Empty app files, the manual clocks, an in-memory credential store, a
// signed-out user, the sandbox on a free port, the account screens
// registered (missing screens recorded) and a phone-sized window whose root
// screen presents what a test opens.
class UsercentreTest : public AppFilesTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static void advance(double seconds) { AnimationClock::advance(seconds); }
  // Runs the event loop (and what falls due now) until `done`.
  static bool waitFor(const std::function<bool()>& done);
  // Waits until the HUD has gone (the request behind it finished and its
  // completion closed it) and the screen has settled. While the request is
  // out the clock stands still: the network layer's silence timer runs on it.
  static bool settle();
  // Waits until an alert is up and the screen has settled (its fade-in over).
  static bool waitForAlert();
  // Presents ("Login", identifier) from the root screen, once the screen has
  // settled; its top screen.
  ViewController* present(const QString& identifier);
  ViewController* presented() const { return root->presentedViewController(); }
  NavigationController* presentedNav() const {
    return dynamic_cast<NavigationController*>(presented());
  }
  // A navigation on the window with `screen` pushed over a plain root, once
  // the screen has settled.
  NavigationController* pushOnWindow(ViewController* screen);

  static QString alertMessage();
  // Presses the newest alert's first button; returns once the screen has
  // settled.
  static void confirmAlert();
  static void tap(Button* button) { button->sendActionsForControlEvents(Button::TouchUpInside); }
  // Signs in through the model with the sample account.
  void signIn();
  // The last request the sandbox received for "/wlp/mouser_618/" + action.
  HttpRequest lastRequest(const QString& action) const;
  void script(const QString& action, const QVariantMap& reply);
  // A sign-in reply's "data" for an endpoint.
  static QString encryptedObject(const QVariantMap& object, const QString& action);
  // Saves the window under build/screens/usercentre/ once it has settled.
  void render(const QString& name);

  std::unique_ptr<SandboxServer> server;
  std::shared_ptr<InMemoryCredentialStore> store;
  std::shared_ptr<FakeSocialKit> kit;
  std::unique_ptr<Window> window;
  ViewController* root = nullptr;
  QStringList missing;
};
