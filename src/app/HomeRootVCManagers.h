#pragma once

#include <QObject>
#include <QPointer>

#include "app/DrawerViewController.h"
#include "app/LeftMenuModel.h"

// Replaces the side-menu container's root screen with a menu entry's screen.
// It also answers kFLNotificationForChangedHomeRootVC ({"SelectedItem": entry}).
class HomeRootVCManagers : public QObject {
  Q_OBJECT
 public:
  static HomeRootVCManagers& sharedManagers();

  // The container whose root is replaced (the app sets it at launch).
  void setSideViewController(DrawerViewController* container);
  DrawerViewController* sideViewController() const { return m_container; }

  // With `reset`: instantiate the entry's screen and make it the root; a
  // screen that does not exist yet leaves the root as it is and says so.
  // Always closes the menu afterwards. Returns whether a new root was set.
  bool setSelectedRootVC(const LeftMenuItem& item, bool reset);

  // The notification's user info as a menu entry and back.
  static QVariantMap itemToVariant(const LeftMenuItem& item);
  static LeftMenuItem itemFromVariant(const QVariant& value);

 private:
  HomeRootVCManagers();
  void rootCVChanged(const QVariantMap& userInfo);

  QPointer<DrawerViewController> m_container;
};

// Shown when a menu entry's screen does not exist (yet): "抱歉，页面暂不存在！".
namespace LeftMenuMissingScreen {
void report(const QString& storyboardName, const QString& storyboardID);
}
