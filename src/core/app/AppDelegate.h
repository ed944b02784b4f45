#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "core/app/DrawerViewController.h"

class AppraiseOptions;
class BootAdOptions;
class UserInfoUpdateOption;

// The shell's part of the launch: the sign-in checks, the user-info updater,
// the menu's brief peek after the boot ad, the boot ad itself, the new-user
// guide and the rating prompt. The objects it makes live as long as the app.
//
// Main thread only.
class AppDelegate : public QObject {
  Q_OBJECT
 public:
  static constexpr double kMenuPeekSeconds = 2.5;

  AppDelegate();
  ~AppDelegate() override;

  // Registers the shell's screens (after any placeholders, which they replace).
  static void registerScreens();

  // Before the window: the phone-bound check, the boot ad's closing observer,
  // the user-info updater and the silent sign-in (signed out with a stored
  // phone and password only).
  void launchBeforeWindow();
  // After the window is built around `container`: the boot ad, the guide and
  // the rating prompt.
  void launchAfterWindow(DrawerViewController* container);

  void bindPhone();
  void showLeftViewWhenLaunch();
  void loginForStatistication();
  void loadBootAdvertising();
  void showGuide();

  DrawerViewController* sideViewController() const { return m_sideViewController; }
  BootAdOptions* bootAdOptions() const { return m_bootAdOptions.get(); }
  UserInfoUpdateOption* userInfoUpdate() const { return m_userInfoUpdate.get(); }
  AppraiseOptions* appraiseOptions() const { return m_appraise.get(); }

 private:
  QPointer<DrawerViewController> m_sideViewController;
  std::unique_ptr<UserInfoUpdateOption> m_userInfoUpdate;
  std::unique_ptr<BootAdOptions> m_bootAdOptions;
  std::unique_ptr<AppraiseOptions> m_appraise;
};
