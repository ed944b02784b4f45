#include "payplugin/screens/VXNavigationController.h"

#include "payplugin/screens/VXColors.h"

VXNavigationController::VXNavigationController(ViewController* root) : NavigationController(root) {}

void VXNavigationController::viewDidLoad() {
  NavigationController::viewDidLoad();
  // The bar's own colour (the bundle's bar picture is this plain blue).
  navigationBar()->setBarTintColor(VXColors::barBlue());
  navigationBar()->setTitleColor(Qt::white);
  navigationBar()->setTintColor(Qt::white);
  navigationBar()->setTranslucent(false);
}
