/*
 * Registers the profile screens with the storyboard registry. Each is keyed by storyboard and
 * identifier and built fresh by a factory whenever it is requested. The two navigation entries
 * wrap a new root controller in a BaseNavigationViewController.
 */
#include "usercentre/ProfileScreens.h"

#include "core/ui/BaseViewController.h"
#include "platform/ui/Storyboard.h"
#include "usercentre/PerfectUserInfoViewController.h"
#include "usercentre/SettingViewController.h"
#include "usercentre/UserInfoViewController.h"
#include "usercentre/UsercentreScreens.h"

namespace ProfileScreens {

void registerScreens() {
  Storyboard::registerScreen("UserInfo", "UserInfoNva", [] {
    return new BaseNavigationViewController(new UserInfoViewController);
  });
  Storyboard::registerScreen("UserInfo", "UserInfoViewController",
                             [] { return new UserInfoViewController; });
  // The completion screen's keys come from UsercentreScreens constants, not literals.
  Storyboard::registerScreen(UsercentreScreens::kPerfectUserInfoStoryboard,
                             UsercentreScreens::kPerfectUserInfoIdentifier,
                             [] { return new PerfectUserInfoViewController; });
  Storyboard::registerScreen("Setting", "SettingNav", [] {
    return new BaseNavigationViewController(new SettingViewController);
  });
}

}  // namespace ProfileScreens
