#pragma once

#include "core/ui/BaseViewController.h"

// A screen of its own for the collected ads with only its navigation bar:
// the side menu's button on the left and a home button on the right that
// closes it. The side menu's "我的收藏" opens the home screen in collection
// mode instead; this one is registered as "HomeAD"/"MyCollectViewController"
// (under a navigation bar), so --open-screen reaches it.
class MyCollectViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr char kStoryboard[] = "HomeAD";
  static constexpr char kIdentifier[] = "MyCollectViewController";

  void HomeButAction();

 protected:
  void viewDidLoad() override;
};
