/*
 * Runs the app delegate's launch in two phases and logs each named step through recordStep, which
 * also passes it to an optional process-wide recorder. launchBeforeWindow registers the boot ad's
 * closing observer before launchAfterWindow creates and shows that ad. The side container stored
 * once the window exists is what that observer's menu peek opens. Until the container is stored,
 * the peek does nothing. The destructor removes the observer.
 */
#include "app/AppDelegate.h"

#include "api/UserInfoModel.h"
#include "app/AppLog.h"
#include "app/AppraiseOptions.h"
#include "app/BootAdvertising.h"
#include "app/DrawerViewController.h"
#include "app/GuideView.h"
#include "app/HomeRootVCManagers.h"
#include "app/LeftMenuViewController.h"
#include "app/UserInfoUpdateOption.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/model/UserInfoItem.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

namespace {
// A function-local static, so every static call sees the same recorder. It stays empty until
// setLaunchRecorder runs, and recordStep then only logs.
std::function<void(const QString&)>& launchRecorder() {
  static std::function<void(const QString&)> recorder;
  return recorder;
}
}  // namespace

AppDelegate::AppDelegate() = default;

// Removes the root-ad observer, whose callback captures this raw pointer.
AppDelegate::~AppDelegate() {
  NotificationCenter::defaultCenter().removeObserver(this);
}

void AppDelegate::registerScreens() {
  LeftMenuViewController::registerScreen();
}

void AppDelegate::setLaunchRecorder(std::function<void(const QString&)> recorder) {
  launchRecorder() = std::move(recorder);
}

void AppDelegate::recordStep(const QString& step) {
  qCDebug(lcApp).noquote() << "launch step" << step;
  if (launchRecorder()) launchRecorder()(step);
}

void AppDelegate::launchBeforeWindow() {
  recordStep("bindPhone");
  bindPhone();
  recordStep("observeRootADClosed");
  NotificationCenter::defaultCenter().addObserver(
      this, kFLNotificationForRootADClosed,
      [this](const Notification&) { showLeftViewWhenLaunch(); });
  autoKeyBoard();
  recordStep("userInfoUpdate");
  m_userInfoUpdate = std::make_unique<UserInfoUpdateOption>();
  recordStep("loginForStatistication");
  loginForStatistication();
}

void AppDelegate::launchAfterWindow(DrawerViewController* container) {
  m_sideViewController = container;
  // The same container also goes to the shared root-screen manager.
  HomeRootVCManagers::sharedManagers().setSideViewController(container);
  recordStep("loadBootAdvertising");
  loadBootAdvertising();
  recordStep("showGuide");
  showGuide();
  setHUDStyle();
  setUpPush();
  setUpShareAndAnalytics();
  fetchADTypeList();
  recordStep("prepareAppraise");
  m_appraise = std::make_unique<AppraiseOptions>();
  m_appraise->prepareAppraise();
  queryNotify();
}

void AppDelegate::bindPhone() {
  // "1" or "0" as text; absent reads as not bound.
  const bool bound = UserDefaults::standard().string(kUserDefaultsBindPhone) == QLatin1String("1");
  if (UserInfoItem::sharedUser().isLogin() && !bound) {
    qCInfo(lcApp) << "signed-in account has no bound phone: signing out";
    UserInfoItem::sharedUser().logout();
  }
}

void AppDelegate::loginForStatistication() {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  if (user.isLogin()) return;
  // Only with something to sign in with: a signed-out launch usually has
  // neither (signing out empties both), and an empty login is a wasted
  // request the server can only refuse.
  if (user.phoneaccount().isEmpty() || user.password().isEmpty()) return;
  UserInfoModel::sharedModel().loginWithPhone(user.phoneaccount(), user.password(),
                                              [](const QString&, ResultStatus) {});
}

void AppDelegate::showLeftViewWhenLaunch() {
  // A non-empty guide step name skips the peek entirely.
  if (!FLClient::currentClient().userGuidStepName().isEmpty()) return;
  if (!m_sideViewController) return;
  m_sideViewController->showLeftViewController(false);
  // The delayed hide checks both the delegate and the container through QPointer when the timer
  // fires, kMenuPeekSeconds (2.5 s) later.
  QPointer<AppDelegate> self(this);
  MainQueue::main().postAfter(kMenuPeekSeconds, [self] {
    if (!self || !self->m_sideViewController) return;
    // If the menu was already closed within those 2.5 s, nothing is hidden.
    if (self->m_sideViewController->sideMode() == SideMode::None) return;
    self->m_sideViewController->hideSideViewController(true);
  });
}

void AppDelegate::loadBootAdvertising() {
  // Replacing the unique_ptr destroys any previous boot-ad options object.
  m_bootAdOptions = std::make_unique<BootAdOptions>();
  m_bootAdOptions->show();
}

void AppDelegate::showGuide() {
  if (!FLClient::currentClient().needNewUserGuid()) return;
  (new GuideView)->show();
}
