/*
 * Registers a plain home screen under ("HomeAD", "HomeADListNav"), wrapped in a navigation
 * controller, but only when nothing is registered under those names yet. The screen is a light
 * grey page with the home bar item and a centred grey notice.
 */
#include "core/app/PlaceholderScreens.h"

#include "core/ui/BaseViewController.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"

namespace {

// PLACEHOLDER for the home ad list.
class PlaceholderHomeViewController : public BaseViewController {
 protected:
  void viewDidLoad() override {
    setTitle(QString::fromUtf8("摇一摇"));
    setNavigationBarShouldUpdateWithGlobalColor(true);
    UIViewControllerFLNavBar::setHomeLeftBarItem(this);
    view()->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
    // The label is inset 20 points on each side of the view, and setNumberOfLines(0) lets it wrap.
    auto* label = new Label(QRectF(20, 200, view()->bounds().width() - 40, 60));
    label->setTextAlignment(Qt::AlignHCenter);
    label->setNumberOfLines(0);
    label->setTextColor(QColor(0x99, 0x99, 0x99));
    label->setText(QString::fromUtf8("首页广告（占位）"));
    view()->addSubview(label);
  }
};

}  // namespace

namespace PlaceholderScreens {

void registerPlaceholders() {
  // Checked first, so a screen already registered under these names is kept.
  if (!Storyboard::hasScreen("HomeAD", "HomeADListNav")) {
    Storyboard::registerScreen("HomeAD", "HomeADListNav", [] {
      return new BaseNavigationViewController(new PlaceholderHomeViewController);
    });
  }
}

}  // namespace PlaceholderScreens
