#pragma once

#include <QColor>
#include <QPointer>

#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewController.h"
#include "platform/ui/ViewController.h"

// Following the theme colour: the screen's navigation bar, its background, or
// both repaint with the theme colour now and on every change while the flags
// ask for it. Shared by the two base screens.
class ThemeColorFollower {
 public:
  explicit ThemeColorFollower(ViewController* screen) : m_screen(screen) {}
  ~ThemeColorFollower();
  bool isNavigationBarColorUpdate() const { return m_bar; }
  bool isViewColorUpdate() const { return m_view; }
  void setNavigationBarShouldUpdateWithGlobalColor(bool update);
  void setViewShouldUpdateWithGlobalColor(bool update);
  void updateGlobalColor();
  void setNavigationBarColor(const QColor& color = QColor());

 private:
  void observe(bool on);
  QPointer<ViewController> m_screen;
  bool m_bar = false;
  bool m_view = false;
};

class BaseViewController : public ViewController, public ThemeColorFollower {
  Q_OBJECT
 public:
  BaseViewController() : ThemeColorFollower(this) {}
};

class BaseTableViewController : public TableViewController, public ThemeColorFollower {
  Q_OBJECT
 public:
  BaseTableViewController() : ThemeColorFollower(this) {}

 protected:
  void viewWillAppear(bool animated) override;
};

// Gives every navigation bar of the app its flat look ("transparency_bar" as
// the bar's background and shadow) and its own bar an opaque one.
class BaseNavigationViewController : public NavigationController {
  Q_OBJECT
 public:
  explicit BaseNavigationViewController(ViewController* root = nullptr)
      : NavigationController(root) {}

 protected:
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
};
