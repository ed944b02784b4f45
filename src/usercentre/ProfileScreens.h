#pragma once

// The profile screens, registered with the storyboard registry (the account
// area's registerScreens() calls this):
//   ("UserInfo", "UserInfoNva")                   the profile in its navigation
//   ("UserInfo", "UserInfoViewController")        the profile
//   ("UserInfo", "PerfectUserInfoViewController") profile completion
//   ("Setting", "SettingNav")                     the settings in their navigation
namespace ProfileScreens {

void registerScreens();

}  // namespace ProfileScreens
