#pragma once

#include "platform/ui/NavigationController.h"

// The plugin's navigation controller: its own bar colour, no shadow.
class VXNavigationController : public NavigationController {
  Q_OBJECT
 public:
  explicit VXNavigationController(ViewController* root);

 protected:
  void viewDidLoad() override;
};
