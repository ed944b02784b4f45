/*
 * Keeps one shared manager that swaps the drawer container's root screen for a menu entry's screen
 * and then closes the side menu. Entries reach it either through setSelectedRootVC or through
 * kFLNotificationForChangedHomeRootVC, whose user info holds the entry as the map built by
 * itemToVariant. The constructor subscribes to that notification. setSideViewController must be
 * called before any swap can take effect, because without a container the new screen is discarded.
 */
#include "app/HomeRootVCManagers.h"

#include "app/AppLog.h"
#include "app/DrawerViewController.h"
#include "core/model/FLNotificationNames.h"
#include "core/ui/FLAlertView.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Storyboard.h"

// Built on the first call and not deleted anywhere here, so the observer registered by the
// constructor stays in place for the rest of the run.
HomeRootVCManagers& HomeRootVCManagers::sharedManagers() {
  static HomeRootVCManagers* managers = new HomeRootVCManagers;
  return *managers;
}

HomeRootVCManagers::HomeRootVCManagers() {
  NotificationCenter::defaultCenter().addObserver(
      this, kFLNotificationForChangedHomeRootVC,
      [this](const Notification& n) { rootCVChanged(n.userInfo); });
}

void HomeRootVCManagers::setSideViewController(DrawerViewController* container) {
  m_container = container;
}

bool HomeRootVCManagers::setSelectedRootVC(const LeftMenuItem& item, bool reset) {
  bool replaced = false;
  if (reset) {
    if (ViewController* screen = Storyboard::instantiate(item.storyboardName, item.storyboardID)) {
      if (m_container) {
        m_container->setRootViewController(screen);
        replaced = true;
      } else {
        qCWarning(lcApp) << "no side-menu container to show" << item.storyboardID;
        // No container will take the new screen, so it is deleted instead of being left without an
        // owner.
        delete screen;
      }
    } else {
      LeftMenuMissingScreen::report(item.storyboardName, item.storyboardID);
    }
  }
  // This runs whether or not a new root was set, including when reset is false, so reselecting an
  // entry only closes the menu.
  if (m_container) m_container->hideSideViewController(true);
  return replaced;
}

void HomeRootVCManagers::rootCVChanged(const QVariantMap& userInfo) {
  // An empty user info is ignored. Any other user info always rebuilds the root, even for the
  // screen already shown.
  if (userInfo.isEmpty()) return;
  setSelectedRootVC(itemFromVariant(userInfo.value(FLUserInfoKeys::kSelectedItem)), true);
}

QVariantMap HomeRootVCManagers::itemToVariant(const LeftMenuItem& item) {
  return {{"entry", int(item.entry)},          {"iconName", item.iconName},
          {"itemTitle", item.itemTitle},       {"itemHeight", item.itemHeight},
          {"storyboardID", item.storyboardID}, {"storyboardName", item.storyboardName},
          {"mustLogin", item.mustLogin}};
}

LeftMenuItem HomeRootVCManagers::itemFromVariant(const QVariant& value) {
  const QVariantMap map = value.toMap();
  // An entry number outside the enumeration (or none) is an entry we do not know.
  const int entry = map.value("entry").toInt();
  // Example: entry 3 gives GameCenter. Entry 0, 17, a negative number or a missing key (read as 0)
  // all give None.
  const bool known =
      entry > int(LeftMenuItem::Entry::None) && entry <= int(LeftMenuItem::Entry::IntegralWall);
  return LeftMenuItem{known ? LeftMenuItem::Entry(entry) : LeftMenuItem::Entry::None,
                      map.value("iconName").toString(),
                      map.value("itemTitle").toString(),
                      map.value("itemHeight").toDouble(),
                      map.value("storyboardID").toString(),
                      map.value("storyboardName").toString(),
                      map.value("mustLogin").toBool()};
}

void LeftMenuMissingScreen::report(const QString& storyboardName, const QString& storyboardID) {
  qCWarning(lcApp).noquote() << "screen not available:" << storyboardName << "/" << storyboardID;
  FLAlertView::showAlertTitle(QString(), QStringLiteral("抱歉，页面暂不存在！"),
                              {QStringLiteral("确定")});
}
