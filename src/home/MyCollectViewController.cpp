/*
 * Sets up the collection screen's navigation bar once the view loads: a 40 x 40 home button on the
 * right and the shared side-menu item on the left.
 */
#include "home/MyCollectViewController.h"

#include <QPointer>

#include "core/ui/FLNavBar.h"
#include "home/HomeLog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {
namespace st {
constexpr double kBarButtonSize = 40;
}  // namespace st
}  // namespace

void MyCollectViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  auto* home = new Button(QRectF(0, 0, st::kBarButtonSize, st::kBarButtonSize));
  home->setImage(Image::named("iconfont-icon01"));
  home->addAction([this](Button*) { HomeButAction(); });
  navigationItem()->setRightBarButtonItem(home);
  setNavigationBarShouldUpdateWithGlobalColor(true);
  UIViewControllerFLNavBar::setHomeLeftBarItem(this);
}

void MyCollectViewController::HomeButAction() {
  // Closes this screen with animation and logs the return once the dismissal completes.
  dismissViewController(true, [] { qCDebug(lcHome) << "返回主页"; });
}
