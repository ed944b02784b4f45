#pragma once

#include <QString>
#include <functional>

class ViewController;

// The screens of the account area, registered with the storyboard registry.
// The app calls registerScreens() once at start:
//   ("Login", "LoginNav")                 the login navigation (root: login)
//   ("Login", "RegisterNav")              a navigation rooted at registration
//   ("Login", "RegisterViewController")   registration, pushed from login
//   ("Login", "RegisterForTaiWanViewController")
//   ("Login", "ForgetPassWordNav")        password recovery navigation
//   ("Login", "BindingPhoneViewController") phone binding (set comeFromType)
//   ("Login", "BindingPhoneNav")          binding as a navigation's root (comeFromType 1)
//   ("Login", "ClauseViewController")     user agreement / privacy policy
//   ("UserInfo", "EditPasswordViewController") the password change
// and fills the account routes other areas open (Routes::signIn, signUp,
// bindPhoneForPrize, phoneRecharge, lotteryTickets).
namespace UsercentreScreens {

// Says that a screen does not exist yet (the shell's missing-page message).
using MissingScreenHandler = std::function<void(const QString& storyboard, const QString& id)>;

void registerScreens(MissingScreenHandler missing = {});

// Profile completion, where a registration ends (the profile area's screen).
inline const QString kPerfectUserInfoStoryboard = QStringLiteral("UserInfo");
inline const QString kPerfectUserInfoIdentifier = QStringLiteral("PerfectUserInfoViewController");

// Pushes the registered screen on `from`'s navigation; false when either is missing.
bool push(ViewController* from, const QString& storyboard, const QString& identifier);
// Pushes profile completion, or reports it missing.
void openPerfectUserInfo(ViewController* from);
void reportMissing(const QString& storyboard, const QString& identifier);

}  // namespace UsercentreScreens
