#pragma once

#include <QUrl>

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

#include "app/DrawerViewController.h"
#include "community/NotifViewController.h"

struct Announcement;
class AppraiseOptions;
class BootAdOptions;
class UserInfoUpdateOption;
class ViewController;

// The shell's part of the launch: the sign-in checks, the user-info updater,
// the menu's brief peek after the boot ad, the boot ad itself, the new-user
// guide, the HUD style, the push, share and analytics hand-overs, the ad-type
// list, the rating prompt and the announcement. The objects it makes live as
// long as the app. It also turns system events into app behaviour: a shake
// (motionBegan) becomes the shake notification, links go to their kits.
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

  // Each launch step reports its name here, in the order it runs (tests).
  static void setLaunchRecorder(std::function<void(const QString& step)> recorder);
  static void recordStep(const QString& step);

  void bindPhone();
  void showLeftViewWhenLaunch();
  void loginForStatistication();
  void loadBootAdvertising();
  void showGuide();
  void autoKeyBoard();
  void setHUDStyle();
  void setUpPush();
  void setUpShareAndAnalytics();
  void fetchADTypeList();
  void queryNotify();
  // Stores the announcement's "createtime" and "detail" and answers whether
  // the pop-up is due (a creation time other than the stored one).
  static bool storeAnnouncement(const Announcement& announcement);
  void notificationView();

  // The shake: posts kFLNotificationShakeEvent only while shaking is enabled
  // and the boot ad has closed. Every stand-in for shaking the phone calls it.
  void motionBegan();
  // Going to the background clears the app's badge (the window's alert).
  void applicationDidEnterBackground();
  void applicationDidBecomeActive();
  int iconBadgeNumber() const { return m_iconBadgeNumber; }
  void setIconBadgeNumber(int number) { m_iconBadgeNumber = number; }

  // Where a link handed to the app goes: the payment kit's return links begin
  // with "com.ali.fernlight" (a prefix, not a scheme), any other to the share kit.
  enum class UrlRoute { Alipay, Share };
  static UrlRoute routeForURL(const QString& absoluteURL);
  // Hands the link to its kit; an empty link is accepted and does nothing.
  static bool openURL(const QUrl& url);

  DrawerViewController* sideViewController() const { return m_sideViewController; }
  BootAdOptions* bootAdOptions() const { return m_bootAdOptions.get(); }
  UserInfoUpdateOption* userInfoUpdate() const { return m_userInfoUpdate.get(); }
  AppraiseOptions* appraiseOptions() const { return m_appraise.get(); }
  NotifViewController* notifView() const { return m_notifView; }

 private:
  QPointer<DrawerViewController> m_sideViewController;
  std::unique_ptr<UserInfoUpdateOption> m_userInfoUpdate;
  std::unique_ptr<BootAdOptions> m_bootAdOptions;
  std::unique_ptr<AppraiseOptions> m_appraise;
  QPointer<NotifViewController> m_notifView;
  int m_iconBadgeNumber = 0;
};
