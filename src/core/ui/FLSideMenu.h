#pragma once

// Which side of the side-menu container is showing.
enum class SideMode { Left = 0, Right = 1, None = 2 };

// What screens may ask of the side-menu container that is the window's root
// (the menu buttons open it, the menu closes it). The container registers
// itself; current() is nullptr before there is one.
class FLSideMenu {
 public:
  virtual ~FLSideMenu();
  virtual void showLeftViewController(bool animated) = 0;
  virtual void hideSideViewController(bool animated) = 0;
  virtual SideMode sideMode() const = 0;

  static FLSideMenu* current();
  static void setCurrent(FLSideMenu* menu);
};
