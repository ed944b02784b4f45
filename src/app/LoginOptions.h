#pragma once

class ViewController;

// The login gate of screens that need a signed-in user.
namespace LoginOptions {

// True when a user is signed in; otherwise presents the login screen
// (storyboard "Login", identifier "LoginNav") from `screen` and returns false.
bool judgeLoginWithRootViewController(ViewController* screen);

}  // namespace LoginOptions
