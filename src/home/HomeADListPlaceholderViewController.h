#pragma once

#include "core/ui/BaseViewController.h"

// PLACEHOLDER until the home ad list is built: the drawer's root screen for
// the home entry, a plain page with the home title, the menu button and a
// note. HomeScreens registers it under ("HomeAD", "HomeADListNav") only while
// no real screen holds those names.
class HomeADListPlaceholderViewController : public BaseViewController {
  Q_OBJECT
 public:
  static const QString kTitle;  // "摇一摇"
  static const QString kNote;   // "首页广告（占位）"

 protected:
  void viewDidLoad() override;
};
