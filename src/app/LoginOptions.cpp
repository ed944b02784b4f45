/*
 * Gates screens on sign-in: a signed-in user passes at once; otherwise the login screen is
 * presented from `screen`, or reported missing, and false tells the caller to stop.
 */
#include "app/LoginOptions.h"

#include "app/HomeRootVCManagers.h"
#include "core/model/UserInfoItem.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"

bool LoginOptions::judgeLoginWithRootViewController(ViewController* screen) {
  if (UserInfoItem::sharedUser().isLogin()) return true;
  if (ViewController* login = Storyboard::instantiate("Login", "LoginNav"))
    screen->presentViewController(login, true);
  else
    LeftMenuMissingScreen::report("Login", "LoginNav");
  return false;
}
