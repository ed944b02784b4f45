/*
 * Registers factories for the account area's screens with the storyboard registry, keyed by
 * storyboard and identifier. It also fills the routes that other areas call to present login,
 * registration and prize-time phone binding. registerScreens stores the missing-screen handler
 * first, then registers the wallet screens, its own screens and the profile screens, and fills the
 * routes last. push and openPerfectUserInfo create registered screens on demand. When a navigation
 * or a screen is absent, openPerfectUserInfo falls back to reportMissing, which logs a warning and
 * passes the names to the stored handler.
 */
#include "usercentre/UsercentreScreens.h"

#include "core/ui/BaseViewController.h"
#include "core/ui/Routes.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "usercentre/BindingPhoneViewController.h"
#include "usercentre/ClauseViewController.h"
#include "usercentre/EditPasswordViewController.h"
#include "usercentre/ForgetPassWordViewController.h"
#include "usercentre/LoginViewController.h"
#include "usercentre/ProfileScreens.h"
#include "usercentre/RegisterForTaiWanViewController.h"
#include "usercentre/RegisterViewController.h"
#include "usercentre/UserCentreLog.h"
#include "usercentre/WalletScreens.h"

namespace {

// The handler is a function-local static, so it is constructed on first use whatever the
// initialisation order across files. It stays empty until registerScreens stores one.
UsercentreScreens::MissingScreenHandler& missingHandler() {
  static UsercentreScreens::MissingScreenHandler handler;
  return handler;
}

// The navigations the storyboard names and the routes both hand out.
ViewController* loginNav() {
  // Each call builds a new navigation with a new root. The storyboard entry and the route
  // therefore never share an instance.
  return new BaseNavigationViewController(new LoginViewController);
}
ViewController* registerNav() {
  return new BaseNavigationViewController(new RegisterViewController);
}
// Binding as a navigation's root, opened from the profile or a prize.
ViewController* bindingNav() {
  auto* binding = new BindingPhoneViewController;
  // The origin is set on the screen before it becomes the navigation's root.
  binding->setComeFromType(BindingPhoneViewController::kFromProfileOrPrize);
  return new BaseNavigationViewController(binding);
}

// The account screens other areas open.
void fillRoutes() {
  // Each route presents its navigation modally and animated on the calling screen. The
  // AccountInputs argument is not used.
  Routes::signIn.fill(
      [](ViewController& from, AccountInputs) { from.presentViewController(loginNav(), true); });
  Routes::signUp.fill(
      [](ViewController& from, AccountInputs) { from.presentViewController(registerNav(), true); });
  Routes::bindPhoneForPrize.fill(
      [](ViewController& from, AccountInputs) { from.presentViewController(bindingNav(), true); });
}

}  // namespace

namespace UsercentreScreens {

void registerScreens(MissingScreenHandler missing) {
  // The handler is stored before any registration. An empty handler leaves reportMissing with only
  // its warning.
  missingHandler() = std::move(missing);
  WalletScreens::registerScreens();
  Storyboard::registerScreen("Login", "LoginNav", loginNav);
  Storyboard::registerScreen("Login", "RegisterNav", registerNav);
  // RegisterViewController is also registered without a navigation, for pushing onto one that
  // already exists.
  Storyboard::registerScreen("Login", "RegisterViewController",
                             [] { return new RegisterViewController; });
  Storyboard::registerScreen("Login", "RegisterForTaiWanViewController",
                             [] { return new RegisterForTaiWanViewController; });
  Storyboard::registerScreen("Login", "ForgetPassWordNav", [] {
    return new BaseNavigationViewController(new ForgetPassWordViewController);
  });
  Storyboard::registerScreen("Login", "BindingPhoneViewController",
                             [] { return new BindingPhoneViewController; });
  Storyboard::registerScreen("Login", "BindingPhoneNav", bindingNav);
  Storyboard::registerScreen("Login", "ClauseViewController",
                             [] { return new ClauseViewController; });
  Storyboard::registerScreen("UserInfo", "EditPasswordViewController",
                             [] { return new EditPasswordViewController; });
  ProfileScreens::registerScreens();
  fillRoutes();
}

bool push(ViewController* from, const QString& storyboard, const QString& identifier) {
  // A null `from`, or one with no navigation, gives false, as does an identifier the registry does
  // not know. hasScreen is checked before instantiate is asked.
  NavigationController* nav = from ? from->navigationController() : nullptr;
  if (!nav || !Storyboard::hasScreen(storyboard, identifier)) return false;
  ViewController* screen = Storyboard::instantiate(storyboard, identifier);
  // A factory that still returns null also gives false, and nothing is pushed.
  if (!screen) return false;
  nav->pushViewController(screen, true);
  return true;
}

void openPerfectUserInfo(ViewController* from) {
  // Example: while ("UserInfo", "PerfectUserInfoViewController") is not registered, this logs the
  // warning and hands those two strings to the handler.
  if (!push(from, kPerfectUserInfoStoryboard, kPerfectUserInfoIdentifier))
    reportMissing(kPerfectUserInfoStoryboard, kPerfectUserInfoIdentifier);
}

void reportMissing(const QString& storyboard, const QString& identifier) {
  // The warning is always logged. The handler runs after it only when registerScreens was given
  // one.
  qCWarning(lcUserCentre).noquote() << "screen not available:" << storyboard << "/" << identifier;
  if (missingHandler()) missingHandler()(storyboard, identifier);
}

}  // namespace UsercentreScreens
