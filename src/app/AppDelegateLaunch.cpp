// The launch steps and system events of AppDelegate beyond the shell's own:
// keyboard, HUD style, push, share and analytics, the ad types, the
// announcement, the shake and links handed to the app.
#include <QCoreApplication>

#include "api/AnnouncementModel.h"
#include "api/HomeADModel.h"
#include "app/AppDelegate.h"
#include "app/AppLaunchServices.h"
#include "app/AppLog.h"
#include "community/NotifViewController.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "home/ADTypeChosePopView.h"
#include "home/TipGIFView.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHud.h"
#include "platform/UserDefaults.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"

namespace {

const QString kCreateTimeKey = QStringLiteral("createtime");
const QString kDetailKey = QStringLiteral("detail");
const QString kAlipayPrefix = QStringLiteral("com.ali.fernlight");

}  // namespace

void AppDelegate::autoKeyBoard() {
  // Desktop windows do not hide text fields behind a keyboard; the kit's text
  // fields end editing on a touch outside them already.
  recordStep("autoKeyBoard");
}

void AppDelegate::setHUDStyle() {
  recordStep("hudStyle");
  ProgressHUD::setBackgroundColor(Qt::black);
  ProgressHUD::setForegroundColor(Qt::white);
  // Blocks touches to the screen behind without dimming it.
  ProgressHUD::setDefaultMaskType(ProgressHUD::MaskType::Clear);
}

void AppDelegate::setUpPush() {
  recordStep("push");
  const AppLaunchServices& services = AppLaunchServices::shared();
  if (services.setUpPush)
    services.setUpPush({});
  else
    qCDebug(lcApp) << "no push service linked";
}

void AppDelegate::setUpShareAndAnalytics() {
  recordStep("shareAndAnalytics");
  const AppLaunchServices& services = AppLaunchServices::shared();
  if (services.initShare) services.initShare();
  if (services.startAnalytics) services.startAnalytics(QCoreApplication::applicationVersion());
  if (!services.initShare && !services.startAnalytics)
    qCDebug(lcApp) << "no share or analytics service linked";
}

void AppDelegate::fetchADTypeList() {
  recordStep("fetchADTypeList");
  HomeADModel::sharedModel().queryAdvType(
      [](const QList<HomeADTypeItem>& types, const QString& msg, bool ok) {
        if (ok)
          ADTypeChosePopView::storeTypeList(types);
        else
          qCInfo(lcApp).noquote() << "ad types not fetched; the stored list stays:" << msg;
      });
}

void AppDelegate::queryNotify() {
  recordStep("queryNotify");
  QPointer<AppDelegate> self(this);
  AnnouncementModel::queryNotify(
      [self](const std::optional<Announcement>& announcement, const QString&, ResultStatus status) {
        if (!status) {
          ProgressHud::dismiss();
          return;
        }
        if (announcement && storeAnnouncement(*announcement) && self) self->notificationView();
      });
}

bool AppDelegate::storeAnnouncement(const Announcement& announcement) {
  UserDefaults& defaults = UserDefaults::standard();
  const bool seen = defaults.string(kCreateTimeKey) == announcement.createtime;
  if (seen) qCDebug(lcApp) << "announcement already shown";
  defaults.set(kCreateTimeKey, announcement.createtime);
  defaults.set(kDetailKey, announcement.detail);
  defaults.synchronize();
  return !seen;
}

namespace {
// The guide tip on the front window nearest the top, if one is up.
TipGIFView* topGuideTip() {
  Window* front = Application::frontWindow();
  if (!front) return nullptr;
  const QList<View*> views = front->subviews();
  for (auto it = views.rbegin(); it != views.rend(); ++it)
    if (auto* tip = qobject_cast<TipGIFView*>(*it); tip && !tip->isHidden()) return tip;
  return nullptr;
}
}  // namespace

void AppDelegate::notificationView() {
  if (!m_sideViewController) return;
  m_notifView = &NotifViewController::sharedManager();
  // A guide tip already up (a first launch shows the sign-in tip at once,
  // under the guide) would cover the card over the root screen and take the
  // taps meant for its cross. The card then comes on a layer of its own just
  // above the tip: over the tip, still under whatever came after it.
  if (TipGIFView* tip = topGuideTip()) {
    auto* layer = new ViewController;
    layer->setParent(this);
    View* layerView = layer->view();
    layerView->setFrame(tip->frame());
    layerView->setBackgroundColor(Qt::transparent);
    layerView->setWindowLevel(tip->windowLevel());
    tip->superview()->insertSubviewAbove(layerView, tip);
    QPointer<ViewController> gone(layer);
    layer->presentPopupViewController(
        m_notifView, PopupTransition::Fade,
        [gone] {
          if (!gone) return;
          gone->view()->dispose();
          gone->deleteLater();
        },
        PopupOwnership::Caller);
    return;
  }
  // Closing the card puts the root screen in view again: a guide tip that
  // waited for it comes now.
  m_sideViewController->presentPopupViewController(
      m_notifView, PopupTransition::Fade,
      [] { NotificationCenter::defaultCenter().post(kFLNotificationForRootViewShow); },
      PopupOwnership::Caller);
}

void AppDelegate::motionBegan() {
  const FLClient& client = FLClient::currentClient();
  if (!client.shakeEnable() || !client.bootAdvClosed()) {
    qCDebug(lcApp) << "shake ignored: shaking off or boot ad on screen";
    return;
  }
  NotificationCenter::defaultCenter().post(kFLNotificationShakeEvent);
}

void AppDelegate::applicationDidEnterBackground() {
  // Kept as a number only: Qt 6.4 has no application icon badge
  // (QGuiApplication::setBadgeNumber came with Qt 6.5).
  m_iconBadgeNumber = 0;
}

void AppDelegate::applicationDidBecomeActive() {
  if (AppLaunchServices::shared().shareDidBecomeActive)
    AppLaunchServices::shared().shareDidBecomeActive();
}

AppDelegate::UrlRoute AppDelegate::routeForURL(const QString& absoluteURL) {
  return absoluteURL.startsWith(kAlipayPrefix) ? UrlRoute::Alipay : UrlRoute::Share;
}

bool AppDelegate::openURL(const QUrl& url) {
  const QString text = url.toString();
  if (text.isEmpty()) return true;
  const AppLaunchServices& services = AppLaunchServices::shared();
  if (routeForURL(text) == UrlRoute::Alipay) {
    if (services.handleAlipayURL) services.handleAlipayURL(url);
    return true;
  }
  return services.handleShareURL ? services.handleShareURL(url) : false;
}
