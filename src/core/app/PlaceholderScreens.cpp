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
    auto* label = new Label(QRectF(20, 200, view()->bounds().width() - 40, 60));
    label->setTextAlignment(Qt::AlignHCenter);
    label->setNumberOfLines(0);
    label->setTextColor(QColor(0x99, 0x99, 0x99));
    label->setText(QString::fromUtf8("首页广告（占位）"));
    view()->addSubview(label);
  }
};

// PLACEHOLDER for the left menu.
class PlaceholderLeftMenuViewController : public ViewController {
 protected:
  void viewDidLoad() override {
    view()->setBackgroundColor(QColor(0x2b, 0x2b, 0x2b));
    const QStringList entries = {QString::fromUtf8("首页"), QString::fromUtf8("我的奖品"),
                                 QString::fromUtf8("我的收藏"), QString::fromUtf8("设置")};
    for (int i = 0; i < entries.size(); ++i) {
      auto* label = new Label(QRectF(30, 140 + i * 50, 200, 40));
      label->setTextColor(Qt::white);
      label->setText(entries[i]);
      view()->addSubview(label);
    }
    auto* note = new Label(QRectF(30, 100, 200, 24));
    note->setFont(Fonts::system(12));
    note->setTextColor(QColor(0x99, 0x99, 0x99));
    note->setText(QString::fromUtf8("左侧菜单（占位）"));
    view()->addSubview(note);
  }
};

}  // namespace

namespace PlaceholderScreens {

void registerPlaceholders() {
  if (!Storyboard::hasScreen("HomeAD", "HomeADListNav")) {
    Storyboard::registerScreen("HomeAD", "HomeADListNav", [] {
      return new BaseNavigationViewController(new PlaceholderHomeViewController);
    });
  }
  if (!Storyboard::hasScreen("LeftMenu", "LeftMenuViewController")) {
    Storyboard::registerScreen("LeftMenu", "LeftMenuViewController",
                               [] { return new PlaceholderLeftMenuViewController; });
  }
}

}  // namespace PlaceholderScreens
